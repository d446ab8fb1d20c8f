/*
 * Works out how lamps look at night: the glow's strength and size, and the strips of light they
 * lay on water. The functions share no state; each takes plain numbers and vectors and returns a
 * factor, a sprite or a strip. Input that gives nothing to draw returns the sprite or strip as
 * default-constructed.
 */
#include "app/render/light_glow.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Vec3;

namespace {

constexpr float kStreakLift = 0.05f;  // over the water, as the lit windows' streaks
constexpr float kMinPixels = 2.0f;
constexpr float kMaxViewFraction = 0.06f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Falls linearly with ambient light: 1 up to 0.2, 0.5 at 0.65, and never below 0.15, reached at
// 0.965.
float glowNightFactor(float ambientIntensity) {
    if (!std::isfinite(ambientIntensity)) return 1.0f;
    return std::clamp((1.1f - ambientIntensity) / 0.9f, 0.15f, 1.0f);
}

// Full strength within half the arc either side of forward, then a linear fade over 10 degrees. An
// arc of 100 gives 1 up to 50 degrees off axis, 0.5 at 55 and 0 from 60. A zero vector has no
// direction, so it counts as visible.
float glowSector(const Vec3& forward, const Vec3& toEye, float arcDegrees) {
    if (!(arcDegrees < 360.0f)) return 1.0f;  // also NaN: seen from everywhere
    const Vec3 f = forward.normalized(), e = toEye.normalized();
    if (f.lengthSquared() == 0 || e.lengthSquared() == 0) return 1.0f;
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(engine::dot(f, e), -1.0f, 1.0f)) * engine::kRad2Deg;
    const float edge = std::max(0.0f, arcDegrees) * 0.5f;
    return std::clamp((edge + 10.0f - angle) / 10.0f, 0.0f, 1.0f);
}

GlowSprite glowSprite(float glow, float intensity, float distance, float pixelsPerUnit, float viewHeight) {
    GlowSprite s;
    // Written as !(x > 0) so that NaN is rejected too.
    if (!(glow > 0) || !(intensity > 0) || !(pixelsPerUnit > 0) || !(viewHeight > 0)) return s;
    const float d = std::max(distance, 0.05f);
    float px = glow * std::sqrt(std::min(intensity, 8.0f)) * pixelsPerUnit / d;
    px = std::clamp(px, kMinPixels, kMaxViewFraction * viewHeight);
    // Back from limited pixels to world units, so a far lamp's sprite grows to stay visible: 1
    // pixel at distance 1000 with 1000 pixels per unit is raised to 2, giving radius 2.
    s.radius = px * d / pixelsPerUnit;
    s.brightness = std::clamp(intensity * 0.5f, 0.0f, 1.0f);
    return s;
}

WaterStrip waterStreak(const Vec3& lamp, const Vec3& eye, float waterLevel, float radius, float brightness) {
    WaterStrip s;
    const float h = lamp.y - waterLevel, eyeH = eye.y - waterLevel;
    if (!finite(lamp) || !finite(eye) || !(h > 0.05f) || h > 40.0f || !(eyeH > 0.01f) || !(brightness > 0)) return s;
    const Vec3 foot{lamp.x, waterLevel + kStreakLift, lamp.z};
    Vec3 toEye{eye.x - lamp.x, 0, eye.z - lamp.z};
    const float D = toEye.length();
    if (D < 1.0f) return s;  // straight under the eye: the image lies under the lamp's own glow
    toEye = toEye * (1.0f / D);
    // Where a calm surface would mirror the lamp, and the ripples' spread round it.
    const float r = D * h / (h + eyeH);
    // Distances from the lamp's foot towards the eye. Lamp 4 and eye 6 above the water, 50 apart:
    // the mirror point r is 20, and the streak runs from 8 to 32.5.
    const float s0 = r * 0.4f;
    const float s1 = std::min({D - 0.5f, r * 1.6f + 0.5f, s0 + 50.0f});
    if (s1 <= s0 + 0.1f) return s;
    const float w = std::max(0.25f, radius * 0.9f);
    const Vec3 side = Vec3{toEye.z, 0, -toEye.x} * w;
    s.rows = 2;
    const float at[2] = {s0, s1};
    for (int i = 0; i < 2; ++i) {
        const Vec3 c = foot + toEye * at[i];
        s.left[i] = c - side;
        s.right[i] = c + side;
        s.brightness[i] = brightness * 0.6f;
        s.v[i] = static_cast<float>(i);
    }
    return s;
}

WaterStrip beamPool(const Vec3& position, const Vec3& direction, float spotAngle, float range, float brightness,
                    float waterLevel) {
    WaterStrip s;
    const float h = position.y - waterLevel;
    const Vec3 dir = direction.normalized();
    if (!finite(position) || !finite(dir) || dir.lengthSquared() == 0 || !(h > 0.05f) || !(range > 0) ||
        !(brightness > 0))
        return s;
    Vec3 flat{dir.x, 0, dir.z};
    const float flatLength = flat.length();
    flat = flatLength > 1e-4f ? flat * (1.0f / flatLength) : Vec3::forward();
    const float pitch = std::atan2(-dir.y, flatLength);  // below the horizon
    const float half = std::clamp(std::isfinite(spotAngle) ? spotAngle : 30.0f, 1.0f, 179.0f) * 0.5f * engine::kDeg2Rad;
    // Angles below the horizon of the cone's steepest and shallowest edges; an edge at angle a
    // meets the water h / tan(a) ahead of the foot.
    const float nearAngle = pitch + half, farAngle = pitch - half;
    if (nearAngle <= 0.01f) return s;  // the whole cone looks over the horizon
    const float maxSlant = 0.45f * range;  // the light is down to a sixth there
    if (maxSlant <= h) return s;
    const float maxX = std::sqrt(maxSlant * maxSlant - h * h);
    // Past 90 degrees the cosine turns negative and the pool starts behind the foot. The angle
    // stays under 180, so the sine is positive.
    const float xNear = std::max(-maxX, h * std::cos(nearAngle) / std::sin(nearAngle));
    // A far edge at or above the horizon never meets the water, so the reach limit ends the pool.
    const float xFar = farAngle > 0.01f ? std::min(maxX, h * std::cos(farAngle) / std::sin(farAngle)) : maxX;
    if (xFar <= xNear + 0.1f) return s;
    const float spread = std::tan(std::min(half, 80.0f * engine::kDeg2Rad));
    const Vec3 foot{position.x, waterLevel + kStreakLift, position.z};
    const Vec3 side{flat.z, 0, -flat.x};
    s.rows = WaterStrip::kMaxRows;
    for (int i = 0; i < s.rows; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.rows - 1);
        const float x = xNear + (xFar - xNear) * t;
        const float slant = std::sqrt(x * x + h * h);
        // The cone widens with slant distance, not with distance along the water.
        const float w = std::min(slant * spread, maxX);
        const Vec3 c = foot + flat * x;
        s.left[i] = c - side * w;
        s.right[i] = c + side * w;
        s.brightness[i] = brightness / (1.0f + 25.0f * slant * slant / (range * range));
        s.v[i] = t;
    }
    return s;
}

}  // namespace app
