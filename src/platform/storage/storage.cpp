/*
 * Works out which directories the game uses, trying sources in a fixed order and taking the first
 * usable one: an explicit override, the game's own environment variable, the desktop's XDG
 * settings, then a path under the home directory. The Storage constructor runs both resolvers once
 * and keeps the results, so a later change to the environment does not move an existing object's
 * directories. Resolving only reads; ensureDataDirectory is the step that creates something on
 * disk.
 */
#include "platform/storage/storage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/log.h"

namespace engine {

namespace {

// Folds an unset variable and one set to nothing into the same empty text, so callers test a
// single case.
std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The size check preserves the root: "/" stays "/", while "/data//" becomes "/data".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The XDG base-directory rules ignore relative values: they would move with the
// working directory.
bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

/// XDG_PICTURES_DIR from a user-dirs.dirs file, with $HOME expanded; empty when absent.
std::string picturesFromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    if (!in) return {};
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        // The match is anchored after the indentation, so the key must be the first thing on the
        // line.
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // Trailing blanks and a carriage return must go first, or the closing quote would not be
        // the last character and the quotes would stay.
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/me", "$HOME/Bilder" becomes "/home/me/Bilder".
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        else if (value.compare(0, 7, "${HOME}") == 0)
            value = home + value.substr(7);
        if (!isAbsolute(value)) continue;  // the file format allows only these two forms
        found = value;                     // the last assignment wins, as in the shell
    }
    // A pictures directory equal to the home directory means "disabled" to xdg-user-dirs.
    if (withoutTrailingSlashes(found) == withoutTrailingSlashes(home)) return {};
    return found;
}

}  // namespace

std::string homeDirectory() {
    std::string home = envOrEmpty("HOME");
    if (isAbsolute(home)) return withoutTrailingSlashes(home);
    // getpwuid returns null for a user without an entry, so the pointer is tested before its
    // fields.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && isAbsolute(pw->pw_dir))
        return withoutTrailingSlashes(pw->pw_dir);
    return "/tmp";
}

std::string resolveDataDirectory(const std::string& dataDirectoryOverride, const std::string& productName) {
    // The override and the game's variable name the final directory: no product folder is added
    // and a relative path is accepted, unlike XDG_DATA_HOME below.
    if (!dataDirectoryOverride.empty()) return withoutTrailingSlashes(dataDirectoryOverride);
    std::string fromEnv = envOrEmpty("TUCUNAVI_DATA_DIR");
    if (!fromEnv.empty()) return withoutTrailingSlashes(fromEnv);
    const std::string product = productName.empty() ? std::string("Tucunavi") : productName;
    std::string xdg = envOrEmpty("XDG_DATA_HOME");
    if (isAbsolute(xdg)) return withoutTrailingSlashes(xdg) + "/" + product;
    return homeDirectory() + "/.local/share/" + product;
}

std::string resolvePicturesDirectory(const std::string& picturesDirectoryOverride) {
    if (!picturesDirectoryOverride.empty()) return withoutTrailingSlashes(picturesDirectoryOverride);
    std::string fromEnv = envOrEmpty("TUCUNAVI_PICTURES_DIR");
    if (!fromEnv.empty()) return withoutTrailingSlashes(fromEnv);
    const std::string home = homeDirectory();
    std::string config = envOrEmpty("XDG_CONFIG_HOME");
    if (!isAbsolute(config)) config = home + "/.config";
    std::string fromUserDirs = picturesFromUserDirs(withoutTrailingSlashes(config) + "/user-dirs.dirs", home);
    if (!fromUserDirs.empty()) return withoutTrailingSlashes(fromUserDirs);
    return home + "/Pictures";
}

Storage::Storage(const std::string& dataDirectoryOverride, const std::string& picturesDirectoryOverride,
                 const std::string& productName)
    : dataDirectory_(resolveDataDirectory(dataDirectoryOverride, productName)),
      picturesDirectory_(resolvePicturesDirectory(picturesDirectoryOverride)) {}

bool Storage::ensureDataDirectory() const {
    std::string error;
    if (createDirectories(dataDirectory_, &error)) return true;
    log::warning("storage: cannot create the data directory " + dataDirectory_ + ": " + error);
    return false;
}

}  // namespace engine
