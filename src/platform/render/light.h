// Light sources.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

/// The shape of the light a Light casts.
enum class LightType {
    Directional,  ///< the sun: shines along its object's +z everywhere
    Point,        ///< from its object's position in every direction, up to `range`
    Spot,         ///< a cone along its object's +z, up to `range` (searchlights)
};

/// How fine shadows of a light are drawn; the renderer maps it to its own settings.
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

/// A light on its object. Lights while enabled and its object is active in the hierarchy.
class Light : public ComponentOf<Light> {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;   ///< 0..8, multiplies the colour
    float range = 10.0f;      ///< world units, point and spot lights: no light beyond it
    float spotAngle = 30.0f;  ///< degrees, full opening of a spot cone, 1..179
    bool castShadows = false;
    /// Radius in world units, at intensity 1, of the glow drawn around the lamp itself, so a
    /// lamp reads as a lamp from afar whatever it lights; it grows with the intensity and is
    /// gone at 0. 0: no visible source (the sun, a lamp hidden in its fitting).
    float glow = 0.0f;
    /// Degrees: the glow is seen only from within this sector around the object's +z (a
    /// sidelight's screen, a searchlight seen from its beam); 360 from everywhere.
    float glowArc = 360.0f;
    /// The lamp hangs over the scene's water (RenderSettings::water): its glow is mirrored on
    /// the water as a streak toward the eye, and a spot's beam lays a pool where it meets it.
    bool overWater = false;
    ShadowResolution shadowResolution = ShadowResolution::Medium;

    /// Shadow resolution from a settings index 0..3; any other value leaves it as it is.
    void setShadowResolutionIndex(int index) {
        if (index >= 0 && index <= 3) shadowResolution = static_cast<ShadowResolution>(index);
    }
};

}  // namespace engine
