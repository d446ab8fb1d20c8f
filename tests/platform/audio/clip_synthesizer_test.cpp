// The synthesized clips: lengths, levels and click-free loop seams.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/audio/clip_synthesizer.h"

using namespace engine;

namespace {

// The table holds functions rather than clips, so building it synthesizes nothing; a clip is asked
// for when a test calls make().
struct ClipCase {
    const char* label;
    AudioClipPtr (*make)();
    double seconds;
};

const ClipCase kClips[] = {
    {"diesel", &ClipSynthesizer::dieselDrone, 2.0},
    {"outboard", &ClipSynthesizer::outboardWhine, 1.0},
    {"horn", &ClipSynthesizer::shipHorn, 2.5},  // one blast, not a loop
    {"tune", &ClipSynthesizer::menuTune, 8.0},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ClipCase;
// failures then show the label instead of raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.label; }

class ClipTest : public ::testing::TestWithParam<ClipCase> {};
class LoopTest : public ::testing::TestWithParam<ClipCase> {};

}  // namespace

TEST_P(ClipTest, LengthLevelAndEnds) {
    const ClipCase& c = GetParam();
    AudioClipPtr clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->name.empty());
    EXPECT_EQ(clip->sampleRate, ClipSynthesizer::kSampleRate);
    EXPECT_NEAR(clip->length(), c.seconds, 0.001);

    double peak = 0, energy = 0;
    for (float s : clip->samples) {
        // Checked before the peak, because std::max(peak, NaN) keeps the old peak and would hide
        // the bad sample.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, static_cast<double>(std::abs(s)));
        energy += static_cast<double>(s) * s;
    }
    double rms = std::sqrt(energy / clip->samples.size());
    EXPECT_LE(peak, 1.0);
    EXPECT_GT(peak, 0.5) << "clip too quiet";
    // A single spike could satisfy the peak check; the root mean square needs sound over the whole
    // clip.
    EXPECT_GT(rms, 0.05) << "clip mostly silent";

    // Starting or stopping a clip away from zero is heard as a click.
    EXPECT_LT(std::abs(clip->samples.front()), 0.02f);
    EXPECT_LT(std::abs(clip->samples.back()), 0.02f);
    EXPECT_EQ(c.make(), clip) << "clips are made once and shared";
    EXPECT_EQ(ClipSynthesizer::named(clip->name), clip);
}

TEST_P(LoopTest, SeamIsNoSharperThanTheClipItself) {
    AudioClipPtr clip = GetParam().make();
    const auto& s = clip->samples;
    double largestStep = 0, typicalStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        double d = std::abs(s[i] - s[i - 1]);
        largestStep = std::max(largestStep, d);
        typicalStep += d;
    }
    typicalStep /= static_cast<double>(s.size() - 1);
    // In a loop the first sample follows the last, so the seam is one more step between
    // neighbours.
    double seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, largestStep);
    // One sharp step inside the clip would loosen the bound above, so the seam is also held to the
    // mean: a mean step of 0.01 allows 0.04.
    EXPECT_LE(seam, 4 * typicalStep) << "audible jump where the loop restarts";
}

// The label becomes the end of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
auto label = [](const auto& info) { return std::string(info.param.label); };
INSTANTIATE_TEST_SUITE_P(Synthesized, ClipTest, ::testing::ValuesIn(kClips), label);
INSTANTIATE_TEST_SUITE_P(Synthesized, LoopTest,
                         ::testing::Values(kClips[0], kClips[1], kClips[3]), label);

// The lookup goes by the clip's own name field; "diesel" is only this table's label.
TEST(ClipSynthesizer, UnknownNameGivesNoClip) { EXPECT_EQ(ClipSynthesizer::named("diesel"), nullptr); }
