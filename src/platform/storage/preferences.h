// Stored preferences: integers and floats by key in one file.
// (Placeholder contract; the storage work fills it in.)
#pragma once

#include <string>

namespace engine {

class Preferences {
public:
    explicit Preferences(std::string filePath);
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
};

}  // namespace engine
