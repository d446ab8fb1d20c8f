// Frame clock of the engine.
#pragma once

#include <cstdint>

namespace engine {

/// Times of the current frame. Scaled time stops at time scale 0; unscaled does not.
struct Time {
    float deltaTime = 0;           ///< seconds, scaled, this frame
    float unscaledDeltaTime = 0;   ///< seconds, real, this frame
    double time = 0;               ///< seconds of scaled time since start
    double unscaledTime = 0;       ///< seconds of real time since start
    float timeScale = 1;           ///< 0 stops scaled time, physics and scheduled calls
    float fixedDeltaTime = 0.02f;  ///< seconds of scaled time per physics step
    float maximumDeltaTime = 0.25f;  ///< a longer frame is clamped (avoids a spiral of physics steps)
    double fixedTime = 0;          ///< scaled time of the last physics step
    std::int64_t frameCount = 0;   ///< frames completed
};

}  // namespace engine
