// The audio mirror on a recording device: what it tells a device, and only when it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "../core/test_world.h"
#include "platform/audio/audio_mirror.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

using namespace engine;

namespace {

// Keeps what it was told and counts the calls; mixes a voice's heard gain the way a
// device with a linear, clamped fade does.
class FakeDevice : public AudioDevice {
public:
    // What the device knows of one voice. The defaults stand for "not told yet", which lets a test
    // see that a flat voice was given no position.
    struct Voice {
        Handle buffer = 0;
        float gain = 1, pitch = 1;
        bool looping = false, spatial = false, playing = false;
        float reference = 0, maximum = 0;
        Vec3 position;
        double offset = 0;
    };
    std::map<Handle, Voice> voices;
    std::map<Handle, std::string> buffers;
    Vec3 listener, forward{0, 0, 1}, up{0, 1, 0};
    // calls counts every request that changes the device, while the queries stay uncounted; the
    // other two single out placements and listener updates.
    int calls = 0, positions = 0, listenerCalls = 0;
    // Creations left before the device refuses. Destroying a voice does not give one back.
    int freeVoices = 1000;

    Handle createBuffer(const AudioClip& clip) override {
        ++calls;
        // Keeps the clip's name and nothing else, so clips that a test wants to tell apart need
        // different names.
        buffers[next_] = clip.name;
        return next_++;
    }
    void destroyBuffer(Handle b) override {
        ++calls;
        buffers.erase(b);
    }
    Handle createVoice() override {
        ++calls;
        // Zero means no voice. Handles start at 1 and buffers and voices share one counter, so a
        // real handle is not 0 and the two kinds cannot be confused.
        if (freeVoices-- <= 0) return 0;
        voices[next_];
        return next_++;
    }
    void destroyVoice(Handle v) override {
        ++calls;
        voices.erase(v);
    }
    // at() throws for an unknown handle, here and in the other setters, so using a voice after its
    // destruction fails the test instead of quietly creating one.
    void setBuffer(Handle v, Handle b) override { ++calls, voices.at(v).buffer = b; }
    void setGain(Handle v, float g) override { ++calls, voices.at(v).gain = g; }
    void setPitch(Handle v, float p) override { ++calls, voices.at(v).pitch = p; }
    void setLooping(Handle v, bool l) override { ++calls, voices.at(v).looping = l; }
    void setSpatial(Handle v, bool s, float ref, float max) override {
        ++calls;
        Voice& x = voices.at(v);
        x.spatial = s;
        x.reference = ref;
        x.maximum = max;
    }
    void setPosition(Handle v, const Vec3& p) override {
        ++calls, ++positions;
        voices.at(v).position = p;
    }
    void play(Handle v, double offset) override {
        ++calls;
        voices.at(v).playing = true;
        voices.at(v).offset = offset;
    }
    void stop(Handle v) override { ++calls, voices.at(v).playing = false; }
    bool isPlaying(Handle v) const override { return voices.at(v).playing; }
    void setListener(const Vec3& p, const Vec3& f, const Vec3& u) override {
        ++calls, ++listenerCalls;
        listener = p;
        forward = f;
        up = u;
    }

    // Finds a voice through the name of its buffer's clip and returns null if there is none. If
    // several voices share the clip, the one with the lowest handle is returned.
    const Voice* voiceFor(const AudioClip& clip) const {
        for (const auto& [h, v] : voices) {
            auto b = buffers.find(v.buffer);
            if (b != buffers.end() && b->second == clip.name) return &v;
        }
        return nullptr;
    }
    /// What the listener hears of the voice playing `clip`.
    float heard(const AudioClip& clip) const {
        const Voice* v = voiceFor(clip);
        if (!v || !v->playing) return 0;
        if (!v->spatial) return v->gain;
        // Full gain up to the reference distance, then a straight fade to zero at the maximum.
        // With gain 0.5, reference 30 and maximum 300, a distance of 165 gives 0.5 * (1 - 135 /
        // 270) = 0.25. The clamp and the division need a maximum above the reference, which the
        // mirror has to guarantee.
        const float d = std::clamp(distance(v->position, listener), v->reference, v->maximum);
        return v->gain * (1 - (d - v->reference) / (v->maximum - v->reference));
    }

private:
    Handle next_ = 1;
};

// Makes a new clip on each call; the device's lookups rely on the name, not on the samples.
AudioClipPtr clipNamed(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->samples.assign(1000, 0.1f);
    return c;
}

// The device is declared before the mirror that uses it, so it is built first and destroyed last.
struct AudioMirrorTest : ::testing::Test {
    enginetest::TestWorld world;
    FakeDevice device;
    AudioMirror mirror{device};

    AudioSource* speaker(const std::string& name, Vec3 at, bool spatial) {
        SceneObject* o = world->createObject(name);
        o->setPosition(at);
        auto* s = o->addComponent<AudioSource>();
        s->clip = clipNamed(name);
        // Looping keeps the source playing however many frames a test steps.
        s->loop = true;
        s->spatial = spatial;
        s->play();
        return s;
    }
    Camera* camera(const std::string& name, Vec3 at, float depth) {
        SceneObject* o = world->createObject(name);
        o->setPosition(at);
        auto* c = o->addComponent<Camera>();
        c->depth = depth;
        return c;
    }
    void frame() {
        // The world moves first and the mirror then copies the result, so the device hears of a
        // change in the same frame.
        world->step(1 / 60.0f);
        mirror.sync(*world);
    }
};

}  // namespace

TEST_F(AudioMirrorTest, ANearVesselIsLouderThanAFarOneAndTheInterfaceIsHeardAsIs) {
    camera("camera", {0, 2, 0}, 0);
    AudioSource* near = speaker("near", {0, 0, 40}, true);
    AudioSource* far = speaker("far", {0, 0, 250}, true);
    AudioSource* beyond = speaker("beyond", {400, 0, 0}, true);
    AudioSource* click = speaker("click", {900, 0, 900}, false);
    // Same volume and range for the four, so what is heard differs through position and the
    // spatial flag alone.
    for (AudioSource* s : {near, far, beyond, click}) {
        s->volume = 0.5f;
        s->referenceDistance = 30;
        s->maxDistance = 300;
    }
    frame();
    // The camera is 2 up, so near is about 40.05 away and heard at 0.5 * (1 - 10.05 / 270), about
    // 0.48. Far is about 250 away and comes to about 0.09, less than a quarter of that.
    const float n = device.heard(*near->clip), f = device.heard(*far->clip);
    EXPECT_GT(n, 0.4f);
    EXPECT_GT(n, 4 * f);
    EXPECT_GT(f, 0.0f);
    EXPECT_EQ(device.heard(*beyond->clip), 0.0f) << "silent past its maximum distance";
    EXPECT_FLOAT_EQ(device.heard(*click->clip), 0.5f) << "not spatial: its own volume, wherever it is";
    EXPECT_EQ(device.voiceFor(*click->clip)->position, Vec3{}) << "a flat voice is never placed";

    // The far one sails up to the camera: the next frame places it there.
    far->object().setPosition({0, 0, 10});
    frame();
    // About 10.2 from the camera, inside the reference distance of 30, so the volume is no longer
    // reduced.
    EXPECT_FLOAT_EQ(device.heard(*far->clip), 0.5f);
}

TEST_F(AudioMirrorTest, ASteadyFrameTellsTheDeviceNothingAndAMoveOnlyThePosition) {
    camera("camera", {0, 2, 0}, 0);
    AudioSource* boat = speaker("boat", {10, 0, 40}, true);
    speaker("menu", {}, false);
    frame();
    // The calls needed to set everything up; the later frames are measured against this number.
    const int first = device.calls;
    EXPECT_GT(first, 0);
    // Two sources play but one is placed, because the menu sound is not spatial.
    EXPECT_EQ(device.positions, 1) << "placed once as it starts";
    EXPECT_EQ(device.listenerCalls, 1);
    frame();
    frame();
    EXPECT_EQ(device.calls, first) << "nothing changed, nothing told";

    boat->object().setPosition({10, 0, 60});
    frame();
    // One more call in total: the move must not resend gain, pitch or range.
    EXPECT_EQ(device.calls, first + 1);
    EXPECT_EQ(device.positions, 2);
    EXPECT_EQ(device.voiceFor(*boat->clip)->position, (Vec3{10, 0, 60}));

    // A parent's move carries the source along.
    SceneObject* deck = world->createObject("deck");
    boat->object().setParent(deck, false);
    // Lets any effect of the new parent settle before positions are counted.
    frame();
    deck->setPosition({0, 0, 100});
    const int before = device.positions;
    frame();
    EXPECT_EQ(device.positions, before + 1);
    // The boat sits at z 60 under a deck moved to 100, so its world position is 160. The mirror
    // has to compare world positions, since the boat's own local one did not change.
    EXPECT_NEAR(device.voiceFor(*boat->clip)->position.z, 160, 1e-4);

    // A source that is not heard is not followed; it is placed again when it plays.
    boat->stop();
    frame();
    const int stopped = device.positions;
    deck->setPosition({0, 0, 200});
    frame();
    // The deck moved to 200 while the boat was silent, and no placement was sent for it.
    EXPECT_EQ(device.positions, stopped);
    boat->play();
    frame();
    // Starting again must send the position afresh, or the voice would sound from the old place at
    // 160 instead of 60 + 200 = 260.
    EXPECT_EQ(device.positions, stopped + 1);
    EXPECT_NEAR(device.voiceFor(*boat->clip)->position.z, 260, 1e-4);
    EXPECT_TRUE(device.voiceFor(*boat->clip)->playing);
}

TEST_F(AudioMirrorTest, TheListenerFollowsTheCameraThatShows) {
    Camera* rig = camera("rig", {0, 5, 0}, 0);
    // Depth alone would pick the wrong camera here: the minimap (3) and the overlay (20) both lie
    // above the rig (0). The first is ruled out by its target texture, the second by clearing
    // depth only.
    Camera* minimap = camera("minimap", {0, 400, 0}, 3);
    minimap->targetTexture = std::make_shared<Texture>("minimap", 16, 16);
    Camera* overlay = camera("overlay", {50, 50, 50}, 20);
    overlay->clear = Camera::Clear::DepthOnly;
    frame();
    EXPECT_EQ(mirror.listenerCamera(), rig) << "not a texture's camera nor an overlay over the view";
    EXPECT_EQ(device.listener, (Vec3{0, 5, 0}));

    // A quarter turn about y takes the forward direction from +z to +x and leaves up as it was.
    rig->object().setEulerAngles({0, 90, 0});
    frame();
    EXPECT_NEAR(device.forward.x, 1, 1e-5) << "turned to +x";
    EXPECT_NEAR(device.forward.z, 0, 1e-5);
    EXPECT_NEAR(device.up.y, 1, 1e-5);

    // Depth 10 puts it above the rig, and it draws to the screen with the default clear, so it
    // takes the listener although the overlay's depth is higher.
    Camera* map = camera("map", {0, 300, 0}, 10);  // the pause map, over the vessel's view
    frame();
    EXPECT_EQ(mirror.listenerCamera(), map);
    EXPECT_EQ(device.listener, (Vec3{0, 300, 0}));
    map->object().setActive(false);
    frame();
    EXPECT_EQ(mirror.listenerCamera(), rig) << "back to the vessel's view";
    EXPECT_EQ(device.listener, (Vec3{0, 5, 0}));

    const int told = device.listenerCalls;
    frame();
    EXPECT_EQ(device.listenerCalls, told) << "a camera that holds still is told once";
    // The rig is now off, the map inactive and the minimap bound to its texture, which leaves the
    // overlay as the fallback.
    rig->setEnabled(false);
    frame();
    EXPECT_EQ(mirror.listenerCamera(), overlay) << "with nothing else drawn, the overlay shows";
    world->destroy(&overlay->object());
    frame();
    frame();
    EXPECT_EQ(mirror.listenerCamera(), nullptr);
    // This is the overlay's position, the last one told before it was destroyed.
    EXPECT_EQ(device.listener, (Vec3{50, 50, 50})) << "without a camera the listener stays put";
}

TEST_F(AudioMirrorTest, OddDistancesReachTheDeviceInRangeAndSwitchingSpatialIsTold) {
    // The distances set on the source, then those the device must receive. The reference is held
    // between the minimum and one below the cap, and the maximum between reference + 1 and the
    // cap: 200 and 100 become 200 and 201. NaN is treated like a value that is too small. The
    // range therefore keeps a width above zero for the device's fade.
    struct Case {
        float reference, maximum;
        float wantReference, wantMaximum;
    } cases[] = {
        {30, 300, 30, 300},
        {0, 0, AudioSource::kMinReferenceDistance, AudioSource::kMinReferenceDistance + 1},
        {-5, 1e9f, AudioSource::kMinReferenceDistance, AudioSource::kMaxMaxDistance},
        {std::nanf(""), std::nanf(""), AudioSource::kMinReferenceDistance, AudioSource::kMinReferenceDistance + 1},
        {200, 100, 200, 201},
        {1e9f, 1e9f, AudioSource::kMaxMaxDistance - 1, AudioSource::kMaxMaxDistance},
    };
    camera("camera", {}, 0);
    AudioSource* s = speaker("boat", {0, 0, 20}, true);
    // The same source is changed while it plays, so each case also shows that new distances reach
    // a voice that already exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        s->referenceDistance = c.reference;
        s->maxDistance = c.maximum;
        frame();
        const FakeDevice::Voice* v = device.voiceFor(*s->clip);
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->spatial);
        EXPECT_FLOAT_EQ(v->reference, c.wantReference);
        EXPECT_FLOAT_EQ(v->maximum, c.wantMaximum);
    }
    s->spatial = false;
    frame();
    EXPECT_FALSE(device.voiceFor(*s->clip)->spatial);
    s->spatial = true;
    // Moved in the same frame as it turns spatial again; a position remembered from before would
    // leave the voice at z 20.
    s->object().setPosition({0, 0, 70});
    frame();
    EXPECT_TRUE(device.voiceFor(*s->clip)->spatial);
    EXPECT_EQ(device.voiceFor(*s->clip)->position, (Vec3{0, 0, 70})) << "placed afresh when it turns spatial";
}

TEST_F(AudioMirrorTest, VoicesAndBuffersComeAndGoWithTheSourcesAndADeviceWithoutVoicesIsHarmless) {
    AudioSource* a = speaker("a", {}, true);
    AudioSource* b = speaker("b", {}, false);
    // Both sources now share one clip before the first sync, so the clip made for b does not reach
    // the device.
    b->clip = a->clip;
    frame();
    EXPECT_EQ(mirror.voiceCount(), 2u);
    EXPECT_EQ(mirror.bufferCount(), 1u) << "one buffer per clip";
    EXPECT_EQ(mirror.playingCount(), 2u);
    world->destroy(&a->object());
    frame();
    EXPECT_EQ(mirror.voiceCount(), 1u);
    EXPECT_EQ(device.voices.size(), 1u);
    // Without its clip the source no longer needs the buffer, and no other source uses it, so the
    // buffer must be released. The voice itself stays.
    b->clip = nullptr;
    frame();
    frame();
    EXPECT_EQ(mirror.bufferCount(), 0u);
    EXPECT_TRUE(device.buffers.empty());

    int lines = 0;
    // Counts the warning about missing voices. The sink refers to the local counter, so it is
    // taken off again before the test ends.
    log::setSink([&lines](LogLevel, const std::string& m) {
        if (m.find("no free source") != std::string::npos) ++lines;
    });
    // From here on createVoice returns 0, as a device with no voices left would.
    device.freeVoices = 0;
    speaker("c", {}, true);
    speaker("d", {}, true);
    frame();
    // A second frame would repeat the warning if it were logged on each failed attempt.
    frame();
    log::setSink(nullptr);
    // The one voice is b's, kept from before; the two new sources got none.
    EXPECT_EQ(mirror.voiceCount(), 1u) << "the ones without a voice stay silent";
    // Zero is accepted too: an earlier test in the same process may already have used up the
    // single warning.
    EXPECT_LE(lines, 1) << "said once per process";
}
