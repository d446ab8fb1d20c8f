// What the engine asks of a sound device; the front end implements it on its sound library.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace engine {

/// A sound device as the audio mirror drives it: buffers hold clips, voices play them.
/// Handles are the device's own; 0 is "none". The mirror calls a setter only when the
/// value it carries changed for that voice. Positions and directions are in the world's
/// frame (left-handed, y up, +z forward); the device converts them to its own.
class AudioDevice {
public:
    using Handle = std::uint32_t;

    virtual ~AudioDevice() = default;

    /// A buffer holding the clip's samples; 0 when the device refuses it.
    virtual Handle createBuffer(const AudioClip& clip) = 0;
    virtual void destroyBuffer(Handle buffer) = 0;
    /// A voice; 0 when the device has no free one.
    virtual Handle createVoice() = 0;
    virtual void destroyVoice(Handle voice) = 0;

    /// Binds a buffer (0: none) to a stopped voice.
    virtual void setBuffer(Handle voice, Handle buffer) = 0;
    virtual void setGain(Handle voice, float gain) = 0;
    virtual void setPitch(Handle voice, float pitch) = 0;
    virtual void setLooping(Handle voice, bool looping) = 0;
    /// Not spatial: heard at its own gain wherever the listener is. Spatial: heard from its
    /// position, at full gain within `referenceDistance` of the listener, fading linearly
    /// to silence at `maxDistance` and beyond.
    virtual void setSpatial(Handle voice, bool spatial, float referenceDistance, float maxDistance) = 0;
    /// Where a spatial voice is.
    virtual void setPosition(Handle voice, const Vec3& position) = 0;
    /// Plays from `offsetSeconds` into the bound buffer.
    virtual void play(Handle voice, double offsetSeconds) = 0;
    virtual void stop(Handle voice) = 0;
    /// The device still plays the voice (a non-looping one ends by itself).
    virtual bool isPlaying(Handle voice) const = 0;

    /// Where the listener is and which way it faces (unit forward and up).
    virtual void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
};

}  // namespace engine
