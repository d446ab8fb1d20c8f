// The sound bridge follows the audio sources on OpenAL Soft's null device,
// and a missing device gives silence and one log line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../platform/core/test_world.h"
#include "app/audio/openal_bridge.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synthesizer.h"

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
