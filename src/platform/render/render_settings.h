// Scene-wide lighting and fog values the renderer reads.
// (Placeholder contract; the rendering work fills it in.)
#pragma once

namespace engine {

class RenderSettings {
public:
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 1.0f;
};

}  // namespace engine
