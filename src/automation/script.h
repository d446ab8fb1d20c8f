// Automation scripts: one command per line, read whole before anything runs.
#pragma once

#include <string>
#include <vector>

#include "automation/command_registry.h"

namespace automation {

/// What a script line asks for.
enum class CommandKind {
    WaitFrames,   ///< wait N
    WaitSeconds,  ///< wait Ns
    Click,        ///< click TEXT
    Hold,         ///< hold TEXT Ns
    Drag,         ///< drag TEXT DX DY
    Turn,         ///< turn TEXT DEGREES SECONDSs
    Type,         ///< type TEXT
    Key,          ///< key NAME down|up|press
    Select,       ///< select NAME INDEX
    Slider,       ///< slider NAME VALUE
    ExpectText,   ///< expect-text TEXT
    ExpectScene,  ///< expect-scene NAME
    Screenshot,   ///< screenshot FILE
    Quit,         ///< quit
    Registered,   ///< a command of a CommandRegistry; `text` holds its name
};

enum class KeyAction { Down, Up, Press };

/// One parsed command with its line number in the file (1-based).
struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    int line = 0;
    std::string text;    ///< widget text or name, typed text, key name, scene name or file
    long frames = 0;     ///< WaitFrames: frames, >= 0
    double seconds = 0;  ///< WaitSeconds, Hold, Turn: seconds, >= 0
    double dx = 0;       ///< Drag: pixels, right positive
    double dy = 0;       ///< Drag: pixels, down positive
    double degrees = 0;  ///< Turn: clockwise on screen, positive
    int index = 0;       ///< Select: option index, >= 0
    float value = 0;     ///< Slider: the value to set
    KeyAction keyAction = KeyAction::Press;
    CommandStep step;    ///< Registered: this line's step, made by the command's parser
};

/// A whole script, or the first error as "line N: reason".
struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses script text. Arguments are separated by spaces; a double-quoted
/// argument may hold spaces, \" and \\; a word starting with # outside quotes
/// starts a comment that runs to the end of the line.
ParsedScript parseScript(const std::string& text);
/// The same, where a line may also use a command of `commands` (after the built-ins).
ParsedScript parseScript(const std::string& text, const CommandRegistry& commands);

/// Splits one line into words (exposed for tests); false and a reason on a quoting fault.
bool splitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& reason);

/// The command's name as written in scripts ("expect-text"); "?" for Registered (see `text`).
const char* commandName(CommandKind kind);

/// True when `name` is one of the runner's own commands.
bool isBuiltInCommand(const std::string& name);

}  // namespace automation
