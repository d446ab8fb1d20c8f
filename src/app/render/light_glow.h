// The visible side of lamps: the glow around a lamp, its streak on the water, a beam's pool.
// Per-vertex GL lighting cannot show a lamp of a few units' range from afar (and only a
// handful of lights are drawn at once), so every lamp with a glow is drawn as well: a
// camera-facing additive sprite, and over water its mirror image as ripples would spread it.
#pragma once

#include "platform/core/math.h"

namespace app {

/// How strongly glows show at the scene's ambient intensity: fully at night (0.1), faintly
/// by day (1), when a lamp hardly shows against the sunlit scene.
float glowNightFactor(float ambientIntensity);

/// How much of a lamp's glow an eye sees from its direction `toEye` (from the lamp): 1 within
/// `arcDegrees` around the lamp's `forward`, falling to 0 over 10° past the edge, as a
/// sidelight's screen cuts it off (dead ahead both sidelights show). 360 or more: seen from
/// everywhere.
float glowSector(const engine::Vec3& forward, const engine::Vec3& toEye, float arcDegrees);

/// A lamp's glow as drawn at one distance.
struct GlowSprite {
    float radius = 0;      ///< world units at the lamp's distance
    float brightness = 0;  ///< 0..1, before the sector and night factors
};

/// The glow of a lamp of `glow` radius at intensity 1 and `intensity`, `distance` from the
/// eye, through a view of `pixelsPerUnit` pixels per world unit at distance 1 and `viewHeight`
/// pixels: its radius grows with the square root of the intensity and its brightness with the
/// intensity (full at 2); on screen it is never under 2 pixels (a far lamp stays a point of
/// light) nor over 6 % of the view height (the rasteriser pays per pixel, and a lamp beside
/// the eye would fill the view). Nothing for a lamp without intensity or glow.
GlowSprite glowSprite(float glow, float intensity, float distance, float pixelsPerUnit, float viewHeight);

/// A strip lying on the water, from its near end (row 0, toward the lamp) to its far end:
/// each row a left and a right point, the brightness there and the texture's v (0..1).
struct WaterStrip {
    static constexpr int kMaxRows = 5;
    int rows = 0;  ///< under 2: nothing to draw
    engine::Vec3 left[kMaxRows], right[kMaxRows];
    float brightness[kMaxRows] = {};
    float v[kMaxRows] = {};
    bool shown() const { return rows >= 2; }
};

/// The reflection of a lamp on rippled water: on a calm surface the lamp's mirror image lies
/// where the line from the eye to the image point (the lamp mirrored under the surface)
/// crosses it; ripples draw it out into a streak along the water toward the eye, longer the
/// farther that point is. `radius` is the lamp's glow radius (the streak's half width, at
/// least 0.25); `brightness` its glow's. Nothing for a lamp at or under the water, more than
/// 40 units over it, or an eye under it.
WaterStrip waterStreak(const engine::Vec3& lamp, const engine::Vec3& eye, float waterLevel, float radius, float brightness);

/// The light a spot lays on the water where its cone meets it: a trapezoid (in rows, so the texture does not
/// bend along a diagonal) from the cone's
/// near edge to its far edge (or where the light has fallen to a sixth, 0.45 × range), as wide
/// as the cone at each end, each end as bright as the light's falloff there. `direction` is
/// the beam's axis, `spotAngle` its full opening in degrees. Nothing when the cone misses the
/// water or the lamp is not over it.
WaterStrip beamPool(const engine::Vec3& position, const engine::Vec3& direction, float spotAngle, float range,
                   float brightness, float waterLevel);

}  // namespace app
