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
    ShadowResolution shadowResolution = ShadowResolution::Medium;

    /// Shadow resolution from a settings index 0..3; any other value leaves it as it is.
    void setShadowResolutionIndex(int index) {
        if (index >= 0 && index <= 3) shadowResolution = static_cast<ShadowResolution>(index);
    }
};

}  // namespace engine
