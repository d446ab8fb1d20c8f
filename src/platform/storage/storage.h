// Where the game keeps its files, and the small file and system helpers the
// game needs: existence, directories, whole-file reads, atomic writes, keeping
// a damaged file aside, local time ticks and opening a web address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The per-user directories of the game, resolved once at start.
class Storage {
public:
    /// Empty overrides mean the per-user defaults (see resolveDataDirectory and
    /// resolvePicturesDirectory). Nothing is created here: the data directory
    /// appears with the first file written into it.
    Storage(const std::string& dataDirectoryOverride, const std::string& picturesDirectoryOverride,
            const std::string& productName);
    /// Save files and preferences live here; no trailing slash.
    const std::string& dataDirectory() const { return dataDirectory_; }
    /// The user's pictures folder (screenshots go to a sub-folder); no trailing slash.
    const std::string& picturesDirectory() const { return picturesDirectory_; }
    /// Creates the data directory if it is missing; false (and a log line) on failure.
    bool ensureDataDirectory() const;

private:
    std::string dataDirectory_;
    std::string picturesDirectory_;
};

/// Override, else $TUCUNAVI_DATA_DIR, else $XDG_DATA_HOME/<product>, else
/// ~/.local/share/<product>.
std::string resolveDataDirectory(const std::string& dataDirectoryOverride, const std::string& productName);
/// Override, else $TUCUNAVI_PICTURES_DIR, else XDG_PICTURES_DIR of the user-dirs.dirs
/// file ($XDG_CONFIG_HOME or ~/.config), else ~/Pictures.
std::string resolvePicturesDirectory(const std::string& picturesDirectoryOverride);
/// $HOME, else the password database entry, else "/tmp".
std::string homeDirectory();

/// True when `path` names a regular file (symbolic links followed).
bool fileExists(const std::string& path);
/// True when `path` names a directory.
bool directoryExists(const std::string& path);
/// Creates `path` and its missing parents; true when it exists afterwards.
bool createDirectories(const std::string& path, std::string* error = nullptr);

/// Outcome of readFileBytes.
enum class FileReadStatus {
    Ok,
    Missing,     ///< nothing at that path
    Unreadable,    ///< there is something, but it cannot be read (a directory, I/O)
    NoPermission,  ///< a file this user may not read
};
/// Reads the whole file into `bytes` (emptied first).
FileReadStatus readFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes,
                             std::string* error = nullptr);
/// Why a write failed, in the terms a player can act on.
enum class FileWriteError {
    None,
    NoPermission,  ///< the folder or file may not be written (permissions, read-only file system)
    NoSpace,       ///< the disk or the user's quota is full
    Other,         ///< anything else (I/O error, a file in the way of a folder, ...)
};
/// The kind of an errno value left by a failed write.
FileWriteError fileWriteErrorOf(int errnoValue);

/// Writes `bytes` to "<path>.tmp", flushes it to disk and renames it over `path`,
/// creating missing parent directories. On failure the previous file is intact,
/// the temporary file is removed, false is returned, `error` says why and `kind`
/// tells which kind of failure it was.
bool writeFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     std::string* error = nullptr, FileWriteError* kind = nullptr);
/// Renames `path` to "<path>.<suffix>-YYYYMMDD-HHMMSS" (local time), adding "-2",
/// "-3", ... rather than replacing an existing file. Returns the new path, or
/// an empty text when the file could not be moved.
std::string renameAside(const std::string& path, const std::string& suffix);

/// Local wall-clock time as 100-ns ticks since 0001-01-01 00:00 (like .NET DateTime.Now.Ticks).
std::int64_t localTimeTicks();

/// True for the addresses openAddress accepts: http://, https:// and mailto: with
/// something after the scheme and no spaces or control characters.
bool isOpenableAddress(const std::string& url);
/// Opens an address in the user's browser or mail program with xdg-open (no
/// shell involved). Any other kind of address is refused with a log line, since
/// addresses come from outside input. True when the opener was started.
bool openAddress(const std::string& url);
/// Starts argv[0] (searched in PATH) with these arguments, detached from this
/// process, without a shell. True when the process was started.
bool launchDetached(const std::vector<std::string>& argv);

}  // namespace engine
