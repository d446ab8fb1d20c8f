// The sound bridge follows the audio sources on OpenAL Soft's null device,
// and a missing device gives silence and one log line.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "../platform/core/test_world.h"
#include "app/audio/openal_bridge.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synthesizer.h"
#include "platform/render/camera.h"
#include "voyage/enemy.h"

using namespace engine;

namespace {

class OpenAlBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft reads this once, at its first call in the process.
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ASSERT_TRUE(bridge.open()) << "the null device should always open";
    }
    enginetest::TestWorld world;
    app::OpenAlBridge bridge;
};

AudioSource* speaker(World& w, const std::string& name, AudioClipPtr clip, bool loop) {
    auto* s = w.createObject(name)->addComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
}

}  // namespace

TEST_F(OpenAlBridgeTest, MirrorsPlayStopAndTheLifeOfSources) {
    AudioSource* engineSound = speaker(*world, "motor", ClipSynthesizer::dieselDrone(), true);
    AudioSource* horn = speaker(*world, "buzina", ClipSynthesizer::shipHorn(), false);
    AudioSource* second = speaker(*world, "motor2", ClipSynthesizer::dieselDrone(), true);
    engineSound->pitch = 0.4f;
    engineSound->volume = 0.3f;
    engineSound->play();
    second->play();
    world->step(1 / 60.0f);
    bridge.sync(*world);
    EXPECT_EQ(bridge.sourceCount(), 3u);
    EXPECT_EQ(bridge.bufferCount(), 2u) << "one buffer per clip, shared by the sources that hold it";
    EXPECT_EQ(bridge.playingCount(), 2u);

    horn->play();
    engineSound->stop();
    bridge.sync(*world);
    EXPECT_EQ(bridge.playingCount(), 2u);

    second->object().setActive(false);
    bridge.sync(*world);
    EXPECT_EQ(bridge.playingCount(), 1u) << "a source on an inactive object falls silent";

    world->destroy(&horn->object());
    world->step(1 / 60.0f);
    bridge.sync(*world);
    EXPECT_EQ(bridge.sourceCount(), 2u) << "destroyed components lose their device source";
    EXPECT_EQ(bridge.playingCount(), 0u);
}

TEST_F(OpenAlBridgeTest, ClipChangeRebindsAndOddValuesAreHarmless) {
    AudioSource* s = speaker(*world, "motor", ClipSynthesizer::dieselDrone(), true);
    s->pitch = 0;       // held
    s->volume = 7;      // clamped
    s->play();
    bridge.sync(*world);
    EXPECT_EQ(bridge.playingCount(), 1u);
    s->clip = ClipSynthesizer::outboardWhine();
    s->pitch = 1.9f;
    bridge.sync(*world);
    EXPECT_EQ(bridge.playingCount(), 1u) << "a new clip on a playing source plays";
    EXPECT_EQ(bridge.bufferCount(), 2u);

    auto empty = std::make_shared<AudioClip>();
    s->clip = empty;
    s->play();
    bridge.sync(*world);
    EXPECT_EQ(bridge.playingCount(), 0u);
}

TEST_F(OpenAlBridgeTest, BuffersOfClipsNobodyHoldsAreFreed) {
    auto clip = std::make_shared<AudioClip>(*ClipSynthesizer::shipHorn());
    AudioSource* s = speaker(*world, "buzina", clip, false);
    s->play();
    bridge.sync(*world);
    EXPECT_EQ(bridge.bufferCount(), 1u);
    s->clip = nullptr;
    clip.reset();
    bridge.sync(*world);  // the mirror drops its hold on the clip here
    bridge.sync(*world);
    EXPECT_EQ(bridge.bufferCount(), 0u);
}

// A fresh process, since OpenAL Soft picks its driver once per process.
TEST(OpenAlBridgeWithoutDevice, RunsSilentlyAndSaysSoOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            int lines = 0;
            engine::log::setEcho(false);
            engine::log::setSink([&lines](LogLevel, const std::string& m) {
                if (m.find("no sound device") != std::string::npos) ++lines;
            });
            enginetest::TestWorld world;
            auto* s = world->createObject("motor")->addComponent<AudioSource>();
            s->clip = ClipSynthesizer::dieselDrone();
            s->play();
            for (int i = 0; i < 2; ++i) {
                app::OpenAlBridge bridge;
                bool opened = bridge.open();
                bridge.sync(*world);
                if (opened || bridge.active() || bridge.sourceCount() != 0) std::_Exit(10);
            }
            std::_Exit(lines);
        },
        ::testing::ExitedWithCode(1), "");
}

namespace {

// A stereo 16-bit WAV as OpenAL Soft's wave driver writes it: RMS of each channel over
// the last `seconds` of the file.
struct Loudness {
    double left = 0, right = 0;
    bool read = false;
};

Loudness loudnessOfTail(const std::string& path, double seconds) {
    Loudness out;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v = 0;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return out;
    int channels = 0, bits = 0, rate = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            channels = u16(at + 10);
            rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (channels != 2 || bits != 16 || rate <= 0) return out;
            // The header's size may lag what was written: the samples run to the end.
            const std::size_t first = at + 8, frames = (bytes.size() - first) / 4;
            const std::size_t take = std::min(frames, static_cast<std::size_t>(seconds * rate));
            double l = 0, r = 0;
            for (std::size_t i = frames - take; i < frames; ++i) {
                std::int16_t s[2];
                std::memcpy(s, bytes.data() + first + i * 4, 4);
                l += double(s[0]) * s[0];
                r += double(s[1]) * s[1];
            }
            if (take == 0) return out;
            out.left = std::sqrt(l / take) / 32768.0;
            out.right = std::sqrt(r / take) / 32768.0;
            out.read = true;
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

}  // namespace

// The real bridge on OpenAL Soft's wave driver, which writes what it mixes to a file: a
// competitor's engine 40 units ahead of the camera is louder than one 250 units ahead,
// one past its maximum distance is silent, and one to the camera's right is heard on the
// right (the world is left-handed, OpenAL right-handed). One process per recording, as
// OpenAL Soft reads its configuration once.
TEST(OpenAlBridgeOnTheWaveDriver, ANearCompetitorIsLouderThanAFarOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The recordings go to the parent's folder: a death test's child runs this test
    // again from the top, in a process of its own, and finds the folder in its environment.
    constexpr const char* kFolder = "TUCUNAVI_WAVE_TEST_DIR";
    std::optional<enginetest::TempDir> scratch;
    if (!std::getenv(kFolder)) {
        scratch.emplace();
        ::setenv(kFolder, scratch->str().c_str(), 1);
    }
    const std::string dir = std::getenv(kFolder);
    struct Case {
        const char* name;
        engine::Vec3 at;
    } cases[] = {{"near", {0, 0, 40}}, {"far", {0, 0, 250}}, {"beyond", {0, 0, 400}}, {"right", {40, 0, 0}}};
    std::map<std::string, Loudness> heard;
    for (const Case& c : cases) {
        const std::string wav = dir + "/" + c.name + ".wav";
        const std::string conf = dir + "/" + c.name + ".conf";
        std::ofstream(conf) << "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\n[wave]\nfile=" << wav << "\n";
        EXPECT_EXIT(
            {
                ::setenv("ALSOFT_DRIVERS", "wave", 1);
                ::setenv("ALSOFT_CONF", conf.c_str(), 1);
                enginetest::TestWorld world;
                world->createObject("camera")->addComponent<Camera>();
                SceneObject* barco = world->createObject("Rival");
                barco->setPosition(c.at);
                auto* s = barco->addComponent<AudioSource>();
                // As a competitor's engine is set up.
                s->clip = ClipSynthesizer::dieselDrone();
                s->loop = true;
                s->volume = 0.8f;
                s->pitch = 1.0f;
                s->spatial = true;
                s->referenceDistance = Enemy::kRoncoPerto;
                s->maxDistance = Enemy::kRoncoLonge;
                s->play();
                {
                    app::OpenAlBridge bridge;
                    if (!bridge.open()) std::_Exit(3);
                    for (int i = 0; i < 45; ++i) {
                        world->step(1 / 60.0f);
                        bridge.sync(*world);
                        std::this_thread::sleep_for(std::chrono::milliseconds(16));
                    }
                    if (bridge.playingCount() != 1) std::_Exit(4);
                }
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << c.name;
        heard[c.name] = loudnessOfTail(wav, 0.3);
        ASSERT_TRUE(heard[c.name].read) << c.name << ": no recording at " << wav;
    }
    ::unsetenv(kFolder);
    const Loudness near = heard["near"], far = heard["far"], beyond = heard["beyond"], right = heard["right"];
    std::printf("RMS left/right: near %.4f/%.4f, far %.4f/%.4f, beyond %.4f/%.4f, right %.4f/%.4f\n", near.left,
                near.right, far.left, far.right, beyond.left, beyond.right, right.left, right.right);
    EXPECT_GT(near.left + near.right, 0.02);
    EXPECT_GT(near.left + near.right, 3 * (far.left + far.right));
    EXPECT_GT(far.left + far.right, 0.0);
    EXPECT_LT(beyond.left + beyond.right, 1e-4) << "past its maximum distance";
    EXPECT_NEAR(near.left, near.right, 0.1 * near.left) << "straight ahead: both ears alike";
    EXPECT_GT(right.right, 2 * right.left) << "to the right is heard on the right";
}
