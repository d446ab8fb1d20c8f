// Script commands added from outside the runner: game code and tests give a name, a
// parser for the words after it, and a step that runs once per frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace automation {

/// What a registered command says after its step in a frame.
enum class StepResult {
    Running,  ///< not finished: the frame goes on without the script, the step runs again next frame
    Done,     ///< finished: the next command runs in this same frame
    Failed,   ///< the run stops with "line N: reason"
};

/// One script line's command while it runs. Called once per frame, before the world's
/// step, until it returns Done or Failed; on Failed it says why in `reason`.
using CommandStep = std::function<StepResult(engine::World& world, std::string& reason)>;

/// Reads the words after the command's name (quotes already removed). Returns the line's
/// step, holding whatever state the line needs; or an empty function with a reason when
/// the words are wrong, which stops the script before its first frame with "line N: reason".
using CommandParser = std::function<CommandStep(const std::vector<std::string>& arguments, std::string& reason)>;

/// The extra commands a script may use, by name.
class CommandRegistry {
public:
    /// Adds a command. False, and nothing added, when the name is empty, holds a space,
    /// a quote or starts with '#', or is already taken by a built-in or an earlier command.
    bool add(const std::string& name, CommandParser parser);
    /// The command's parser, or nullptr.
    const CommandParser* find(const std::string& name) const;
    /// The registered names, sorted.
    std::vector<std::string> names() const;

private:
    std::map<std::string, CommandParser> commands_;
};

}  // namespace automation
