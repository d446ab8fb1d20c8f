// Playing state of audio sources in the headless loop.
#include <gtest/gtest.h>

#include "../core/test_world.h"
#include "platform/audio/audio_source.h"

using namespace engine;

namespace {

// One sample stands for a millisecond at this rate, so 1.0 s gives 1000 zeros and length() is
// exact; the cast drops any fraction of a sample.
AudioClipPtr silentClip(double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = "test";
    c->sampleRate = 1000;
    c->samples.assign(static_cast<std::size_t>(seconds * c->sampleRate), 0.0f);
    return c;
}

// gtest builds a new fixture for each test, so every test starts with its own world and a
// one-second clip that has not been played.
struct AudioSourceTest : ::testing::Test {
    enginetest::TestWorld world;
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
    void SetUp() override {
        object = world->createObject("speaker");
        source = object->addComponent<AudioSource>();
        source->clip = silentClip(1.0);
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world->step(dt);
    }
};

}  // namespace

TEST_F(AudioSourceTest, NonLoopingClipStopsByItselfAfterLengthOverPitch) {
    struct Case {
        float pitch;
        // The one-second clip lasts 1 / pitch seconds: 1.0 s, 0.5 s and 2.0 s. Each count stops
        // one frame short of that, since sums of 0.1f may fall on either side of the exact end.
        int framesStillPlaying;  // frames of 0.1 s
    } cases[] = {{1.0f, 9}, {2.0f, 4}, {0.5f, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        source->pitch = c.pitch;
        source->play();
        frames(c.framesStillPlaying);
        EXPECT_TRUE(source->isPlaying());
        // Two more frames pass the end clearly, as with pitch 2: 0.4 s still plays, 0.6 s has
        // stopped.
        frames(2);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->playbackTime(), 0.0);
    }
}

TEST_F(AudioSourceTest, ClipEndsInUnscaledTimeEvenWhenTheGameIsPaused) {
    world->setTimeScale(0);
    source->play();
    // 1.1 s of frame time outlasts the clip, although scaled time has not moved.
    frames(11);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWrapsItsPosition) {
    source->loop = true;
    source->play();
    frames(25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->playbackTime(), 0.0);
    EXPECT_LT(source->playbackTime(), 1.0);
    // 25 frames make 2.5 s, two full passes and half of a third; the tolerance absorbs the
    // rounding of the summed 0.1f steps.
    EXPECT_NEAR(source->playbackTime(), 0.5, 1e-3);
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsAndNoClipMeansSilence) {
    source->play();
    frames(5);
    std::uint64_t count = source->playCount();
    source->play();
    EXPECT_EQ(source->playbackTime(), 0.0);
    EXPECT_EQ(source->playCount(), count + 1);
    source->stop();
    EXPECT_FALSE(source->isPlaying());

    source->clip = nullptr;
    source->play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceOrInactiveObjectIsSilent) {
    source->loop = true;
    source->play();
    // Deactivating the object only suspends the loop, which plays again on reactivation; disabling
    // the component below ends it.
    object->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    object->setActive(true);
    EXPECT_TRUE(source->isPlaying());

    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    EXPECT_FALSE(source->isPlaying()) << "disabling stops the source for good";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtCreationAndCopiesStartSilent) {
    source->playOnAwake = true;
    frames(1);
    EXPECT_TRUE(source->isPlaying());

    SceneObject* tpl = world->createTemplate("template");
    auto* quiet = tpl->addComponent<AudioSource>();
    quiet->clip = source->clip;
    quiet->loop = true;
    // The template is told to play before it is copied, so a copy that inherited the playing state
    // along with clip and loop would fail the last check.
    quiet->play();
    SceneObject* copy = world->instantiate(*tpl);
    auto* copied = copy->getComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, source->clip);
    EXPECT_TRUE(copied->loop);
    EXPECT_FALSE(copied->isPlaying());
}
