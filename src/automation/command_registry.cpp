/*
 * Keeps the table of extra commands that parseScript() consults for names outside the built-in
 * grammar.
 */
#include "automation/command_registry.h"

#include "automation/script.h"

namespace automation {

bool CommandRegistry::add(const std::string& name, CommandParser parser) {
    if (name.empty() || name[0] == '#' || !parser) return false;
    for (char c : name)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '"') return false;
    // Built-ins are looked up first, so a registered namesake would never run.
    if (isBuiltInCommand(name)) return false;
    // emplace leaves an existing entry untouched and reports false, so the first registration
    // wins.
    return commands_.emplace(name, std::move(parser)).second;
}

const CommandParser* CommandRegistry::find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(commands_.size());
    for (const auto& entry : commands_) out.push_back(entry.first);
    return out;
}

}  // namespace automation
