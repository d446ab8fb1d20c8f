// Plays a script against a world without a window or sound: what game tests use.
#pragma once

#include <cstdint>
#include <string>

#include "automation/automation_runner.h"

namespace engine {
class World;
}

namespace automation {

/// The frame time of a headless run, the same as `tucunavi --headless`.
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

/// How a headless run ended.
struct HeadlessResult {
    AutomationRunner::Status status = AutomationRunner::Status::Running;  ///< Running: the frame limit ended it
    std::string error;       ///< "line N: reason" when it failed
    std::int64_t frames = 0; ///< frames the world stepped
    /// The program's exit status for this end: 1 when the script failed, else 0.
    int exitStatus() const { return status == AutomationRunner::Status::Failed ? 1 : 0; }
};

/// Frames as the game's headless loop runs them: the runner ticks, then the world steps
/// by `frameSeconds`; until the script ends, fails or quits, or `frameLimit` frames ran.
HeadlessResult playHeadless(engine::World& world, AutomationRunner& runner, std::int64_t frameLimit,
                            float frameSeconds = kHeadlessFrameSeconds);

/// Parses `text` (with the extra `commands`, if any) and plays it; a script that does not
/// parse runs no frame and returns Failed with its "line N: reason".
HeadlessResult playHeadless(engine::World& world, const std::string& text, std::int64_t frameLimit,
                            const CommandRegistry* commands = nullptr);

}  // namespace automation
