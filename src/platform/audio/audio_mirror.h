// Follows the world's audio sources and its listening camera onto a sound device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"

namespace engine {

class Camera;
class World;

/// Mirrors every live AudioSource to a voice of the device, once per frame after the
/// world's step: start, stop, volume, pitch, loop, clip (one buffer per clip), and for a
/// spatial source its distances and its object's position. The listener follows the
/// listening camera. The sources stay the truth; the mirror only tells the device what
/// changed since the last frame, so a frame costs the live sources' comparisons and the
/// device calls of what changed, never a walk of the scene (the live sources and cameras
/// are looked up again only when the world's structure changed).
class AudioMirror {
public:
    explicit AudioMirror(AudioDevice& device);
    /// Gives every voice and buffer back to the device.
    ~AudioMirror();
    AudioMirror(const AudioMirror&) = delete;
    AudioMirror& operator=(const AudioMirror&) = delete;

    void sync(World& world);

    /// Voices held now (one per audio source seen).
    std::size_t voiceCount() const { return voices_.size(); }
    /// Buffers held now (one per clip in use).
    std::size_t bufferCount() const { return buffers_.size(); }
    /// Voices the device plays now.
    std::size_t playingCount() const;
    /// The camera the listener follows: of the enabled cameras drawing to the screen, the
    /// one drawn last that paints its view (overlays that keep the picture only when
    /// nothing else draws). None before the first sync or in a world without a camera;
    /// the listener then stays where it was.
    const Camera* listenerCamera() const { return listener_.get(); }

private:
    struct Voice {
        Ref<AudioSource> source;
        AudioDevice::Handle handle = 0;
        AudioClipPtr clip;  ///< the clip bound to the voice
        bool playing = false;  ///< what was last asked of the device
        std::uint64_t playCount = 0;
        float gain = -1, pitch = -1;  ///< last given to the device (-1: never)
        int looping = -1, spatial = -1;
        float referenceDistance = -1, maxDistance = -1;
        std::uint64_t poseVersion = 0;  ///< transform version last placed (0: never)
        std::uint64_t seen = 0;         ///< the sync that last found its source live
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        AudioDevice::Handle handle = 0;
    };

    AudioDevice::Handle bufferFor(const AudioClipPtr& clip);
    void purge();
    void follow(AudioSource& s);
    void followListener();
    void drop(Voice& v);

    AudioDevice& device_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::uint64_t frame_ = 0;
    std::vector<AudioSource*> live_;  ///< the live sources at `structureVersion_`
    std::vector<Camera*> cameras_;    ///< the cameras on live objects at `structureVersion_`
    std::uint64_t structureVersion_ = 0;  ///< the world's when the lists were made (0: never)
    const World* world_ = nullptr;
    Ref<Camera> listener_;
    std::uint64_t listenerVersion_ = 0;  ///< its object's transform version last told
};

}  // namespace engine
