// Plays an automation script against the live world, as a player would.
#pragma once

#include <cstddef>
#include <string>

#include "automation/script.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/dropdown.h"

namespace engine {
class World;
class Widget;
}

namespace automation {

/// Runs a parsed script one frame at a time. Pointer and keyboard actions are
/// fed through world.input(), so the widgets' real routing handles them.
class AutomationRunner {
public:
    enum class Status {
        Running,   ///< more commands to come
        Finished,  ///< ran past the last command
        Quit,      ///< a quit command ran
        Failed,    ///< a command failed; see error()
    };

    /// `canCapture`: a renderer serves screenshot requests (false in headless mode).
    AutomationRunner(ParsedScript script, bool canCapture);

    /// Call once per frame, before the world's step: runs commands until one
    /// has to wait for a frame to pass.
    Status tick(engine::World& world);

    Status status() const { return status_; }
    /// "line N: reason" once failed, else empty.
    const std::string& error() const { return error_; }
    /// Index of the command running now (== command count when done).
    std::size_t position() const { return index_; }

    /// Frames a drag takes from press to release.
    static constexpr int kDragFrames = 10;
    /// Largest step of a turn round a widget's centre, degrees per frame.
    static constexpr double kTurnStepDegrees = 5;

private:
    enum class Step { Done, Wait };
    Step run(engine::World& world, const ScriptCommand& cmd);
    Step fail(const ScriptCommand& cmd, const std::string& reason);
    void next();
    engine::Widget* target(engine::World& world, const ScriptCommand& cmd, std::string& reason) const;
    /// Sets from_ to the centre of the command's widget; false (the run failed) when it cannot be used.
    bool aim(engine::World& world, const ScriptCommand& cmd);
    static void press(engine::World& world, const engine::Vec2& at);
    Step click(engine::World& world, const engine::Vec2& at);
    Step runSelect(engine::World& world, const ScriptCommand& cmd);
    Step runRegistered(engine::World& world, const ScriptCommand& cmd);

    ParsedScript script_;
    bool canCapture_;
    Status status_ = Status::Running;
    std::string error_;
    std::size_t index_ = 0;

    // progress of the command running now
    int phase_ = 0;
    int clickPhase_ = 0;   ///< 0 press next, 1 release next, 2 clicked
    long count_ = 0;
    double until_ = 0;     ///< unscaled world time the command waits for
    engine::Vec2 from_;    ///< pointer start of a click, hold or drag; the centre of a turn
    double radius_ = 0;    ///< pixels from the centre a turn goes round at
    engine::Ref<engine::Dropdown> dropdown_;  ///< the one a select works on (its caption changes)
};

}  // namespace automation
