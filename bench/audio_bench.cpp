// Cost of the audio mirror's sync per frame in a voyage-sized scene: 5,000 inert objects,
// the vessels' camera, two flat sources (the player's engine and horn) and 20 competitors'
// spatial engines. Steady: nothing changed since the last frame; under way: every
// competitor moved, so each costs one position call; the device counts the calls.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/audio/audio_mirror.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

using namespace engine;

namespace {

// Stands in for a sound backend: apart from isPlaying, each override only adds to calls, so the
// time measured is the mirror's own. Scene builds the world with every source already playing, one
// sync runs before the count is taken, and the timed loop then syncs that same world with the
// rivals moved or left alone. What is reported is the growth in calls since that first sync,
// divided by the iterations.
struct CountingDevice : AudioDevice {
    std::uint64_t calls = 0;
    // Buffers and voices draw from one sequence starting at 1, so no two handles are equal and
    // zero is not handed out.
    Handle next = 1;
    Handle createBuffer(const AudioClip&) override { return ++calls, next++; }
    void destroyBuffer(Handle) override { ++calls; }
    Handle createVoice() override { return ++calls, next++; }
    void destroyVoice(Handle) override { ++calls; }
    void setBuffer(Handle, Handle) override { ++calls; }
    void setGain(Handle, float) override { ++calls; }
    void setPitch(Handle, float) override { ++calls; }
    void setLooping(Handle, bool) override { ++calls; }
    void setSpatial(Handle, bool, float, float) override { ++calls; }
    void setPosition(Handle, const Vec3&) override { ++calls; }
    void play(Handle, double) override { ++calls; }
    void stop(Handle) override { ++calls; }
    // A const query, left out of the count. Answering true keeps a voice from ever looking
    // finished.
    bool isPlaying(Handle) const override { return true; }
    void setListener(const Vec3&, const Vec3&, const Vec3&) override { ++calls; }
};

struct Scene {
    World w;
    std::vector<SceneObject*> rivals;
    explicit Scene(const std::string& dir)
        : w([&] {
              // The world takes its configuration in the initializer list, so the folder has to be
              // set before the body runs.
              WorldConfig c;
              c.dataDirectory = dir;
              return c;
          }()) {
        log::setEcho(false);
        auto clip = std::make_shared<AudioClip>();
        clip->samples.assign(44100, 0.1f);
        for (int i = 0; i < 5000; ++i) w.createObject("objeto" + std::to_string(i))->setPosition({i * 1.0f, 0, 0});
        SceneObject* player = w.createObject("Player");
        w.createObject("Camera", player)->addComponent<Camera>();
        for (const char* nome : {"Ronco do motor", "Buzina"}) {
            auto* s = w.createObject(nome, player)->addComponent<AudioSource>();
            s->clip = clip;
            s->loop = true;
            s->play();
        }
        for (int i = 0; i < 20; ++i) {
            SceneObject* o = w.createObject("Rival" + std::to_string(i));
            o->setPosition({i * 30.0f, 0, 100});
            auto* s = o->addComponent<AudioSource>();
            s->clip = clip;
            s->loop = true;
            s->spatial = true;
            s->play();
            // The world owns these objects; the pointers serve to move them between syncs.
            rivals.push_back(o);
        }
    }
};

void BM_AudioMirrorSync(benchmark::State& state) {
    const bool underWay = state.range(0) != 0;
    const std::string dir = (std::filesystem::temp_directory_path() / "tucunavi-audio-bench").string();
    Scene scene(dir);
    // Declared before the mirror, which receives it by reference, so it is destroyed after it.
    CountingDevice device;
    AudioMirror mirror(device);
    mirror.sync(scene.w);
    const std::uint64_t before = device.calls;
    for (auto _ : state) {
        if (underWay) {
            // The shift accumulates: Rival3 starts at (90, 0, 100) and is near z = 101 after ten
            // frames.
            for (SceneObject* o : scene.rivals) o->setPosition(o->position() + Vec3{0, 0, 0.1f});
        }
        mirror.sync(scene.w);
    }
    state.counters["device calls/frame"] =
        benchmark::Counter(static_cast<double>(device.calls - before) / static_cast<double>(state.iterations()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AudioMirrorSync)->Arg(0)->Arg(1)->ArgNames({"under_way"})->Unit(benchmark::kMicrosecond);

}  // namespace
