// A world in a temporary data directory, for engine tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace enginetest {

/// A fresh temporary directory, removed with the object.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            path_ = base / ("tucunavi-test-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            std::error_code ec;
            if (std::filesystem::create_directory(path_, ec)) break;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string str() const { return path_.string(); }
    const std::filesystem::path& path() const { return path_; }
    /// A path inside the directory.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

/// A world whose files go to a temporary directory.
struct TestWorld {
    TempDir dir;
    std::unique_ptr<engine::World> world;
    explicit TestWorld(std::uint64_t seed = 1) {
        engine::log::setEcho(false);
        engine::WorldConfig c;
        c.dataDirectory = dir.str() + "/data";
        c.picturesDirectory = dir.str() + "/pictures";
        c.seed = seed;
        world = std::make_unique<engine::World>(c);
    }
    engine::World& operator*() { return *world; }
    engine::World* operator->() { return world.get(); }
};

}  // namespace enginetest
