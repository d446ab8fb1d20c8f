// Scene-wide lighting, sky and fog values the renderer reads each frame.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Light;

/// Lighting of the scene as a whole; one per world (World::renderSettings()).
class RenderSettings {
public:
    float ambientIntensity = 1.0f;     ///< 0..8, multiplies ambientColor (day 1, night 0.1)
    float reflectionIntensity = 1.0f;  ///< 0..1, strength of specular highlights and sky tint
    Color ambientColor{0.42f, 0.45f, 0.5f, 1.0f};  ///< light reaching every surface
    bool fog = true;
    Color fogColor{0.72f, 0.8f, 0.86f, 1.0f};
    float fogStart = 0.35f;            ///< fraction of the camera's far clip where fog begins, 0..1
    Color skyColor{0.55f, 0.72f, 0.9f, 1.0f};  ///< clear colour of sky cameras
    /// The scene has open water at height `waterLevel`: lamps over water mirror on it.
    bool water = false;
    float waterLevel = 0.0f;
    Ref<Light> sun;                    ///< the main directional light (shadows); empty: the first directional light
};

}  // namespace engine
