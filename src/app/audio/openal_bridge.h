// Mirrors the world's audio sources to the sound device through OpenAL Soft.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace app {

/// Plays what the world's AudioSource components ask for. The sources stay the
/// truth (state, position in the clip); this bridge only follows them, once per
/// frame after the world's step. Without a sound device it stays silent.
class OpenAlBridge {
public:
    OpenAlBridge();
    ~OpenAlBridge();
    OpenAlBridge(const OpenAlBridge&) = delete;
    OpenAlBridge& operator=(const OpenAlBridge&) = delete;

    /// Opens the default sound device. False (one log line per process) when
    /// there is none; the bridge then does nothing.
    bool open();
    /// A device is open.
    bool active() const;
    /// Name of the open device, empty when silent.
    std::string deviceName() const;

    /// Follows every audio source of the live world (start, stop, volume, pitch, loop, clip,
    /// where the spatial ones are) and puts the listener at the listening camera.
    void sync(engine::World& world);

    /// Device sources mirrored now (one per audio source seen).
    std::size_t sourceCount() const;
    /// Device buffers held now (one per clip in use).
    std::size_t bufferCount() const;
    /// Device sources playing now.
    std::size_t playingCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace app
