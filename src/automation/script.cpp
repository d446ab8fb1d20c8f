/*
 * Turns script text into a list of commands, or into one error naming the first bad line.
 * parseScript() splits each line into words, looks the first up in kGrammar and then in the
 * registry, and lets readArguments() or readRegistered() fill the command. These report trouble
 * through a reason string, where empty means success, and parseScript() adds the line number.
 * Values are checked here as far as possible without a world; whether widgets exist is left to the
 * run.
 */
#include "automation/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <sstream>

#include "platform/ui/input.h"

namespace automation {
namespace {

// Counting the carriage return as space lets files with Windows line ends parse. The newline is
// absent because std::getline has already removed it.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Writes out only on success, as do the two parsers below.
bool parseNumber(const std::string& text, double& out) {
    // strtod skips leading space by itself, so a quoted " 5" has to be refused here.
    if (text.empty() || isSpace(text[0])) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Trailing characters as in "1.5x" leave end short of the terminator, and "1e999" sets ERANGE.
    if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return false;
    // strtod also reads hexadecimal and "infinity"; scripts mean plain decimals
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    out = v;
    return true;
}

// With digits only, "-3" and "+3" are refused, and strtol needs no check for trailing characters;
// only overflow remains to be caught.
bool parseWhole(const std::string& text, long& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

// "1.5s" -> 1.5
bool parseSeconds(const std::string& text, double& out) {
    // The shortest valid form has two characters, such as "2s"; a lone "s" has no number.
    if (text.size() < 2 || text.back() != 's') return false;
    double v = 0;
    if (!parseNumber(text.substr(0, text.size() - 1), v) || v < 0) return false;
    out = v;
    return true;
}

struct Grammar {
    const char* name;
    CommandKind kind;
    std::size_t arguments;
    const char* usage;
};

// A new command needs a row here, and a case in readArguments() if it has more than one argument
// or its text needs checking. WaitSeconds has no row: it shares the word "wait", and
// readArguments() picks between the two.
const Grammar kGrammar[] = {
    {"wait", CommandKind::WaitFrames, 1, "wait FRAMES or wait SECONDSs"},
    {"click", CommandKind::Click, 1, "click TEXT"},
    {"hold", CommandKind::Hold, 2, "hold TEXT SECONDSs"},
    {"drag", CommandKind::Drag, 3, "drag TEXT DX DY"},
    {"turn", CommandKind::Turn, 3, "turn TEXT DEGREES SECONDSs"},
    {"type", CommandKind::Type, 1, "type TEXT"},
    {"key", CommandKind::Key, 2, "key NAME down|up|press"},
    {"select", CommandKind::Select, 2, "select NAME INDEX"},
    {"slider", CommandKind::Slider, 2, "slider NAME VALUE"},
    {"expect-text", CommandKind::ExpectText, 1, "expect-text TEXT"},
    {"expect-scene", CommandKind::ExpectScene, 1, "expect-scene NAME"},
    {"screenshot", CommandKind::Screenshot, 1, "screenshot FILE"},
    {"quit", CommandKind::Quit, 0, "quit"},
};

// Fills `cmd` from the words after the command name; returns a reason on failure.
std::string readArguments(const Grammar& g, const std::vector<std::string>& args, ScriptCommand& cmd) {
    // The exact count is settled first, so the cases below can index args without further checks.
    if (args.size() != g.arguments)
        return std::string(g.name) + " takes " + std::to_string(g.arguments) + " argument" +
               (g.arguments == 1 ? "" : "s") + ", got " + std::to_string(args.size()) + " (usage: " + g.usage + ")";
    if (g.arguments > 0) cmd.text = args[0];
    switch (g.kind) {
        case CommandKind::WaitFrames: {
            // "30" is taken as frames. "1.5s" fails the digit test and is read as seconds, which
            // changes the kind; a bare "1.5" fits neither and is refused.
            if (parseWhole(args[0], cmd.frames)) return {};
            if (parseSeconds(args[0], cmd.seconds)) {
                cmd.kind = CommandKind::WaitSeconds;
                return {};
            }
            return "wait needs a whole number of frames or seconds like 1.5s, not '" + args[0] + "'";
        }
        case CommandKind::Hold:
            if (!parseSeconds(args[1], cmd.seconds))
                return "hold needs a duration in seconds like 2s, not '" + args[1] + "'";
            return {};
        case CommandKind::Drag:
            if (!parseNumber(args[1], cmd.dx) || !parseNumber(args[2], cmd.dy))
                return "drag needs two distances in pixels, not '" + args[1] + "' '" + args[2] + "'";
            return {};
        case CommandKind::Turn:
            if (!parseNumber(args[1], cmd.degrees))
                return "turn needs an angle in degrees, not '" + args[1] + "'";
            if (!parseSeconds(args[2], cmd.seconds))
                return "turn needs a time to hold in seconds like 2s, not '" + args[2] + "'";
            return {};
        case CommandKind::Key:
            // Checked while parsing, so a misspelt key stops the script before its first frame
            // instead of halfway through.
            if (!engine::Input::isKnownKey(args[0])) return "unknown key '" + args[0] + "'";
            if (args[1] == "down")
                cmd.keyAction = KeyAction::Down;
            else if (args[1] == "up")
                cmd.keyAction = KeyAction::Up;
            else if (args[1] == "press")
                cmd.keyAction = KeyAction::Press;
            else
                return "key needs down, up or press, not '" + args[1] + "'";
            return {};
        case CommandKind::Select: {
            long i = 0;
            // The upper limit keeps the value well within an int for the cast below.
            if (!parseWhole(args[1], i) || i > 1000000)
                return "select needs an option index (0, 1, ...), not '" + args[1] + "'";
            cmd.index = static_cast<int>(i);
            return {};
        }
        case CommandKind::Slider: {
            double v = 0;
            if (!parseNumber(args[1], v)) return "slider needs a number, not '" + args[1] + "'";
            // The slider's own range is known only in the live world, so it is checked when the
            // command runs.
            cmd.value = static_cast<float>(v);
            return {};
        }
        default:
            return {};
    }
}

// A registered command's parser: its step, or a reason. A parser that neither makes a
// step nor says why, or throws, still gives the line a reason.
CommandStep readRegistered(const CommandParser& parse, const std::string& name, const std::vector<std::string>& args,
                           std::string& reason) {
    CommandStep step;
    try {
        step = parse(args, reason);
    } catch (const std::exception& e) {
        reason = name + ": " + e.what();
        return {};
    }
    if (!step && reason.empty()) reason = name + ": the arguments were not accepted";
    // parseScript() takes a non-empty reason as failure, so text left over beside a valid step
    // would reject a good line.
    if (step) reason.clear();
    return step;
}

}  // namespace

// The line click "New game" # start gives the two words click and New game. A blank or comment
// line returns true with no words. On false, words may hold the part read so far.
bool splitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& reason) {
    words.clear();
    std::size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && isSpace(line[i])) ++i;
        if (i >= n) break;
        // Only a # at the start of a word opens a comment; in a#b it is an ordinary character.
        if (line[i] == '#') break;  // comment to the end of the line
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash. Before other characters
                // it stays as written, so "a\b" keeps its backslash.
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                reason = "unterminated quote";
                return false;
            }
            if (i < n && !isSpace(line[i])) {
                reason = "a closing quote must be followed by a space";
                return false;
            }
        } else {
            while (i < n && !isSpace(line[i])) {
                if (line[i] == '"') {
                    reason = "stray quote after '" + word + "': quote the whole argument";
                    return false;
                }
                word += line[i++];
            }
        }
        // Pushed even when empty, so a pair of quotes with nothing between them counts as an
        // argument.
        words.push_back(std::move(word));
    }
    return true;
}

ParsedScript parseScript(const std::string& text) { return parseScript(text, CommandRegistry()); }

ParsedScript parseScript(const std::string& text, const CommandRegistry& commands) {
    ParsedScript out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::vector<std::string> words;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        // Left in place, the mark would become part of the first word and make that command
        // unknown.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 byte order mark
        std::string reason;
        if (!splitScriptLine(line, words, reason)) {
            out.error = "line " + std::to_string(number) + ": " + reason;
            // Commands already read are dropped, so a script with an error never carries a part
            // that could be played.
            out.commands.clear();
            return out;
        }
        if (words.empty()) continue;
        const Grammar* g = nullptr;
        for (const Grammar& candidate : kGrammar)
            if (words[0] == candidate.name) g = &candidate;
        const CommandParser* registered = g ? nullptr : commands.find(words[0]);
        if (!g && !registered) {
            out.error = "line " + std::to_string(number) + ": unknown command '" + words[0] + "'";
            out.commands.clear();
            return out;
        }
        ScriptCommand cmd;
        cmd.line = number;
        std::vector<std::string> args(words.begin() + 1, words.end());
        if (g) {
            cmd.kind = g->kind;
            reason = readArguments(*g, args, cmd);
        } else {
            cmd.kind = CommandKind::Registered;
            // The name takes the place of an argument here, because runRegistered() puts it in its
            // failure messages.
            cmd.text = words[0];
            cmd.step = readRegistered(*registered, words[0], args, reason);
        }
        if (!reason.empty()) {
            out.error = "line " + std::to_string(number) + ": " + reason;
            out.commands.clear();
            return out;
        }
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

bool isBuiltInCommand(const std::string& name) {
    for (const Grammar& g : kGrammar)
        if (name == g.name) return true;
    return false;
}

// WaitSeconds is answered before the search because the table has no row for it. Registered has
// none either and gives "?"; its name is in the command's text.
const char* commandName(CommandKind kind) {
    if (kind == CommandKind::WaitSeconds) return "wait";
    for (const Grammar& g : kGrammar)
        if (g.kind == kind) return g.name;
    return "?";
}

}  // namespace automation
