// Stored preferences: integers and floats by key in one file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// A persistent store of 32-bit integers and floats by key. Every change is
/// written to the file at once (atomic replace). A key is always read with the
/// type it was written with: reading it as the other type gives 0 / 0.0, as
/// does a key never written. Keys are compared exactly (case, accents).
class Preferences {
public:
    /// Loads the store from `filePath` (a missing file is an empty store). A file
    /// that cannot be read is renamed aside ("<file>.<asideSuffix>-<time>"), the
    /// store starts empty, one warning is logged and the problem is kept for the
    /// game to tell the player (takeLoadProblem).
    explicit Preferences(std::string filePath, std::string asideSuffix = "damaged");

    /// What went wrong when the file was loaded, once: a damaged file moved aside
    /// (`asidePath` set) or one that could not be moved (`asidePath` empty, and
    /// nothing is saved this session). Emptied by the call.
    struct LoadProblem {
        bool happened = false;
        std::string asidePath;  ///< where the unreadable file went; empty when it stayed
        std::string reason;     ///< plain explanation, for logs
    };
    LoadProblem takeLoadProblem();

    /// The integer under `key`; 0 when absent or stored as a float.
    int getInt(const std::string& key) const;
    /// The float under `key`; 0.0 when absent or stored as an integer.
    float getFloat(const std::string& key) const;
    /// Stores an integer (replacing any value of either type) and writes the file.
    void setInt(const std::string& key, int value);
    /// Stores a float (replacing any value of either type) and writes the file.
    void setFloat(const std::string& key, float value);
    /// True when `key` holds a value of either type.
    bool hasKey(const std::string& key) const;
    /// Removes `key` and writes the file.
    void deleteKey(const std::string& key);
    /// Removes every key and writes the file.
    void deleteAll();

    const std::string& filePath() const { return filePath_; }
    /// False after a failed write (logged); the values stay in memory and the
    /// next change tries again.
    bool lastWriteSucceeded() const { return lastWriteOk_; }

private:
    void load();
    void save();

    std::string filePath_;
    std::string asideSuffix_;
    LoadProblem loadProblem_;
    std::map<std::string, std::variant<std::int32_t, float>> values_;
    bool lastWriteOk_ = true;
    /// A damaged file that could not be moved aside is never overwritten.
    bool writeBlocked_ = false;
};

}  // namespace engine
