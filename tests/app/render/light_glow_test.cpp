// The lamps' glows, streaks and pools as numbers: what the renderer draws over the picture.
#include "app/render/light_glow.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace app;
using engine::Vec3;

namespace {

constexpr float kPixelsPerUnit = 514.0f;  // 720 pixels high, 70° of view
constexpr float kView = 720.0f;

float pixels(const GlowSprite& g, float distance) { return g.radius * kPixelsPerUnit / distance; }

// The point of a strip's centre line nearest to `p`, measured across the line from a to b.
float offLine(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 d = Vec3{b.x - a.x, 0, b.z - a.z}.normalized();
    const Vec3 v{p.x - a.x, 0, p.z - a.z};
    return std::abs(v.x * d.z - v.z * d.x);
}

}  // namespace

// The competitors' lamps follow the setting 0..6 (intensity 0..3): off at 0, then larger and
// brighter; a lamp far off stays a point of light, one beside the eye does not fill the view.
TEST(LightGlow, SizeAndBrightnessFollowTheIntensity) {
    const GlowSprite off = glowSprite(0.3f, 0.0f, 40, kPixelsPerUnit, kView);
    EXPECT_EQ(off.radius, 0);
    EXPECT_EQ(off.brightness, 0);
    EXPECT_EQ(glowSprite(0.0f, 3.0f, 40, kPixelsPerUnit, kView).brightness, 0) << "a lamp without a glow";
    EXPECT_EQ(glowSprite(0.3f, std::nanf(""), 40, kPixelsPerUnit, kView).brightness, 0);
    GlowSprite before;
    for (int setting = 1; setting <= 6; ++setting) {
        SCOPED_TRACE(setting);
        const GlowSprite g = glowSprite(0.3f, setting * 0.5f, 40, kPixelsPerUnit, kView);
        EXPECT_GT(g.radius, before.radius);
        EXPECT_GE(g.brightness, before.brightness);
        EXPECT_GT(g.brightness, 0);
        EXPECT_LE(g.brightness, 1);
        before = g;
    }
    EXPECT_EQ(glowSprite(0.3f, 2.0f, 40, kPixelsPerUnit, kView).brightness, 1) << "full at the player's lamps' 2";

    struct Case {
        const char* where;
        float distance, minPixels, maxPixels;
    } cases[] = {
        {"across the river", 240, 2.0f, 2.01f},
        {"a vessel off the bow", 40, 3, 10},
        {"the lamp over the commander's head", 0.4f, 40, 0.06f * kView + 0.01f},
    };
    for (const Case& c : cases) {
        const float px = pixels(glowSprite(0.22f, 1.5f, c.distance, kPixelsPerUnit, kView), c.distance);
        EXPECT_GE(px, c.minPixels) << c.where;
        EXPECT_LE(px, c.maxPixels) << c.where;
    }
}

// A sidelight turned to the middle of its 112.5° sector shows from dead ahead to a little
// abaft the beam on its own side, not across the bow on the other side, nor from astern.
TEST(LightGlow, ASidelightShowsOnlyOnItsOwnSide) {
    const float h = 56.25f * engine::kDeg2Rad;
    const Vec3 port{-std::sin(h), 0, std::cos(h)};  // the port light's forward
    struct Case {
        const char* from;
        Vec3 toEye;
        float seen;
    } cases[] = {
        {"dead ahead", {0, 0, 1}, 1},
        {"on the port beam", {-1, 0, 0}, 1},
        {"from the port quarter, 22.5° abaft the beam", {-std::cos(0.39f), 0, -std::sin(0.39f)}, 1},
        {"from starboard", {1, 0, 0}, 0},
        {"from astern", {0, 0, -1}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(glowSector(port, c.toEye, 112.5f), c.seen, 0.02f) << c.from;
    EXPECT_EQ(glowSector(port, {0, 0, -1}, 360), 1) << "an all-round lamp";
    const float edge = glowSector(port, {-std::cos(0.49f), 0, -std::sin(0.49f)}, 112.5f);  // 28° abaft the beam
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 1) << "fades out past the edge of its sector";
}

TEST(LightGlow, GlowsShowFullyAtNightFaintlyByDay) {
    EXPECT_EQ(glowNightFactor(0.1f), 1);
    EXPECT_LT(glowNightFactor(1.0f), 0.3f);
    EXPECT_GT(glowNightFactor(1.0f), 0);
    EXPECT_GT(glowNightFactor(0.3f), glowNightFactor(0.6f));
}

// On rippled water a lamp's reflection runs along the line from under the lamp toward the
// eye, at the water, farther out for a higher lamp; none for lamps that cannot mirror.
TEST(LightGlow, AStreakRunsFromUnderTheLampTowardTheEye) {
    const Vec3 eye{0, 4, 0};
    const Vec3 lamp{30, 3, 40};  // 50 units away
    const WaterStrip s = waterStreak(lamp, eye, 0.0f, 0.3f, 1.0f);
    ASSERT_TRUE(s.shown());
    const Vec3 foot{lamp.x, 0, lamp.z};
    for (int i = 0; i < s.rows; ++i) {
        for (const Vec3& p : {s.left[i], s.right[i]}) {
            EXPECT_NEAR(p.y, 0.05f, 1e-4f) << "a hair over the water";
            EXPECT_LT(offLine(p, foot, eye), 0.5f) << "on the line to the eye";
            EXPECT_LT(engine::distance(Vec3{p.x, 0, p.z}, foot), 50) << "not past the eye";
        }
        EXPECT_GT(s.brightness[i], 0);
    }
    const float near0 = engine::distance(Vec3{s.left[0].x, 0, s.left[0].z}, foot);
    const float far0 = engine::distance(Vec3{s.left[1].x, 0, s.left[1].z}, foot);
    EXPECT_LT(near0, far0) << "row 0 toward the lamp";
    // Where a calm surface mirrors it (50 × 3 / 7 = 21.4 units from under the lamp) lies inside.
    EXPECT_LT(near0, 21.4f);
    EXPECT_GT(far0, 21.4f);
    const WaterStrip higher = waterStreak({30, 8, 40}, eye, 0.0f, 0.3f, 1.0f);
    ASSERT_TRUE(higher.shown());
    EXPECT_GT(engine::distance(Vec3{higher.left[0].x, 0, higher.left[0].z}, foot), near0);

    struct None {
        const char* why;
        Vec3 lamp, eye;
        float brightness;
    } none[] = {
        {"lamp under the water", {30, -1, 40}, eye, 1},
        {"lamp on the water", {30, 0.02f, 40}, eye, 1},
        {"lamp high over it", {30, 60, 40}, eye, 1},
        {"eye under the water", lamp, {0, -2, 0}, 1},
        {"eye straight over the lamp", lamp, {30, 10, 40}, 1},
        {"lamp off", lamp, eye, 0},
    };
    for (const None& c : none) EXPECT_FALSE(waterStreak(c.lamp, c.eye, 0.0f, 0.3f, c.brightness).shown()) << c.why;
}

// A searchlight 3 units over the river: the pool lies ahead on the water, from the cone's
// near edge out, widening with the distance, brightest near; nothing for a beam that misses.
TEST(LightGlow, ASpotsPoolLiesWhereItsBeamMeetsTheWater) {
    const Vec3 lamp{0, 3, 0};
    const float down = 10 * engine::kDeg2Rad;
    const WaterStrip s = beamPool(lamp, {0, -std::sin(down), std::cos(down)}, 28, 115, 1.0f, 0.0f);
    ASSERT_TRUE(s.shown());
    // The cone's lower edge (24° down) meets the water 3 / tan 24° = 6.7 units ahead.
    EXPECT_NEAR((s.left[0].z + s.right[0].z) * 0.5f, 6.7f, 0.1f);
    EXPECT_LE(s.left[s.rows - 1].z, 0.45f * 115 + 0.01f) << "no farther than where the light is down to a sixth";
    for (int i = 0; i < s.rows; ++i) {
        EXPECT_NEAR(s.left[i].y, 0.05f, 1e-4f);
        EXPECT_NEAR(s.left[i].x, -s.right[i].x, 1e-3f) << "symmetric about the beam";
        if (i > 0) {
            EXPECT_GT(s.left[i].z, s.left[i - 1].z);
            EXPECT_GT(s.right[i].x - s.left[i].x, s.right[i - 1].x - s.left[i - 1].x) << "widens";
            EXPECT_LT(s.brightness[i], s.brightness[i - 1]) << "falls off";
        }
    }
    // A level beam still lights the water where the lower half of its cone comes down.
    EXPECT_TRUE(beamPool(lamp, {0, 0, 1}, 28, 115, 1.0f, 0.0f).shown());
    // Straight down: a pool round the foot of the lamp.
    const WaterStrip below = beamPool(lamp, {0, -1, 0}, 60, 20, 1.0f, 0.0f);
    ASSERT_TRUE(below.shown());
    EXPECT_LT(below.left[0].z, 0);
    EXPECT_GT(below.left[below.rows - 1].z, 0);

    struct None {
        const char* why;
        Vec3 lamp, dir;
        float angle, range, brightness;
    } none[] = {
        {"beam over the horizon", lamp, {0, 0.5f, 1}, 28, 115, 1},
        {"too short to reach the water", lamp, {0, -1, 1}, 28, 6, 1},
        {"lamp under the water", {0, -1, 0}, {0, -1, 1}, 28, 115, 1},
        {"no direction", lamp, {0, 0, 0}, 28, 115, 1},
        {"off", lamp, {0, -1, 1}, 28, 115, 0},
    };
    for (const None& c : none) EXPECT_FALSE(beamPool(c.lamp, c.dir, c.angle, c.range, c.brightness, 0.0f).shown()) << c.why;
}
