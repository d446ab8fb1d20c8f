// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace app {

/// Everything the command line can set; defaults are a normal windowed start.
struct Options {
    bool headless = false;        ///< no window, fixed frame time of 1/60 s
    std::string scriptPath;       ///< automation script, empty for none
    bool demo = false;            ///< --demo: a new player's voyage sailed by the autopilot
    std::string dataDirectory;    ///< save files and preferences; empty: per-user default
    std::string picturesDirectory;  ///< screenshots; empty: the user's pictures folder
    std::optional<std::uint64_t> seed;  ///< the random generator's seed; unset: engine default
    int width = 1280;             ///< pixels, window or headless screen
    int height = 720;             ///< pixels
    bool fullscreen = false;
    std::optional<std::int64_t> frames;  ///< stop after this many frames; unset: run until quit
    bool showVersion = false;     ///< --version: print and exit
    bool showHelp = false;        ///< --help: print and exit
    std::string renderCatalogDirectory;  ///< --render-catalog: one PNG per catalog vessel here, then exit
    std::string renderWorldDirectory;    ///< --render-world: aerial pictures of the river world here, then exit

    /// The world configuration these options ask for.
    engine::WorldConfig worldConfig() const;
};

/// Outcome of reading the command line: options, or a one-line error.
struct ParseResult {
    Options options;
    std::string error;  ///< empty on success
    bool ok() const { return error.empty(); }
};

/// Reads the arguments after the program name. Accepts "--name value" and "--name=value".
ParseResult parseOptions(const std::vector<std::string>& args);
ParseResult parseOptions(int argc, char** argv);

/// The usage text printed by --help and after a bad option.
std::string usageText();
/// "Tucunavi <version>".
std::string versionText();

}  // namespace app
