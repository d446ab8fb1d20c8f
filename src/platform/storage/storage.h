// Where the game keeps its files.
// (Placeholder contract; the storage work fills it in.)
#pragma once

#include <string>

namespace engine {

class Storage {
public:
    /// Empty overrides mean the per-user defaults.
    Storage(const std::string& dataDirectoryOverride, const std::string& picturesDirectoryOverride,
            const std::string& productName);
    const std::string& dataDirectory() const { return dataDirectory_; }
    const std::string& picturesDirectory() const { return picturesDirectory_; }

private:
    std::string dataDirectory_;
    std::string picturesDirectory_;
};

}  // namespace engine
