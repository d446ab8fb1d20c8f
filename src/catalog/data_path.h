// Where the game's authored data files are found.
#pragma once

#include <string>

/// Full path of a file under the data directory (`relative` like "catalog/embarcacoes.json"):
/// the first existing of <executable dir>/../../data, the build's TUCUNAVI_DATA_DIR and the
/// directory in the environment variable TUCUNAVI_CONTENT_DIR. When none holds the file, the
/// path under the first candidate directory that exists (so the caller's error names it).
std::string dataPath(const std::string& relative);
