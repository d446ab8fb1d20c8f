// Temporary directories, environment changes and log capture for the storage tests.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../core/test_world.h"
#include "platform/core/log.h"

namespace storagetest {

using enginetest::TempDir;

/// Sets (or, with nullopt, unsets) an environment variable until destruction.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may stop being valid when
        // apply() changes the variable.
        if (const char* old = std::getenv(name)) old_ = std::string(old);
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // An empty string sets the variable to empty, which differs from nullopt, which removes it.
    void apply(const std::optional<std::string>& v) {
        if (v)
            ::setenv(name_.c_str(), v->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    std::string name_;
    // Stays nullopt if the variable did not exist, so the destructor removes it again.
    std::optional<std::string> old_;
};

/// Collects log lines instead of printing them.
class LogCapture {
public:
    LogCapture() {
        engine::log::setEcho(false);
        // The sink captures this object's address, which is why copying is disabled and the
        // destructor reinstates the previous sink.
        previous_ = engine::log::setSink([this](engine::LogLevel level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    ~LogCapture() { engine::log::setSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    engine::log::Sink previous_;
};

// The parent folder must exist already, because ofstream creates only the file.
inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace storagetest
