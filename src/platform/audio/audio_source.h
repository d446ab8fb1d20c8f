// A sound player attached to a scene object.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace engine {

/// Plays one clip; the front end mirrors it to the sound device each frame.
/// The source keeps its own play position in unscaled time, so a non-looping
/// clip ends by itself at length / pitch whether or not a device exists.
/// A source that is disabled, or whose object is inactive, is silent.
/// A spatial source is heard from its object's position: at full volume within
/// `referenceDistance` of the listener (the active camera), fading linearly to silence
/// at `maxDistance`. A source that is not spatial (the interface, the menu's tune, the
/// player's own engine) is heard at its volume wherever the listener is.
class AudioSource : public BehaviourOf<AudioSource> {
public:
    AudioClipPtr clip;        ///< what plays; none: play() does nothing
    float volume = 1.0f;      ///< gain, 0..1
    float pitch = 1.0f;       ///< playback speed factor, > 0 (0 holds the position)
    bool loop = false;        ///< restart at the end instead of stopping
    bool playOnAwake = false; ///< start playing at the object's creation hook
    bool spatial = false;     ///< placed at its object and faded with the listener's distance
    float referenceDistance = 30.0f;  ///< world units: full volume inside (spatial)
    float maxDistance = 300.0f;       ///< world units: silent from here on (spatial)

    static constexpr float kMinReferenceDistance = 0.5f;
    static constexpr float kMaxMaxDistance = 5000.0f;

    AudioSource() = default;
    AudioSource(const AudioSource& o);

    /// Starts the clip from its beginning (again, if already playing).
    void play();
    /// Stops and rewinds.
    void stop();
    /// Playing, enabled and on an active object.
    bool isPlaying() const;
    /// Play position in seconds of the clip (0..clip length).
    double playbackTime() const { return position_; }
    /// Counts play() calls; lets a mirror tell a restart from a continuing play.
    std::uint64_t playCount() const { return playCount_; }
    /// Volume clamped to 0..1.
    float effectiveVolume() const;
    /// The distances as a device takes them: reference in 0.5..5000, the maximum at
    /// least a unit beyond it and at most 5000 (odd values, NaN included, land inside).
    float effectiveReferenceDistance() const;
    float effectiveMaxDistance() const;

    void start() override;
    void update() override;

    /// Advances the play position by `seconds` of unscaled time (the frame hook does this).
    void advance(double seconds);

protected:
    void onEnabledChanged() override;

private:
    bool playing_ = false;
    double position_ = 0;  ///< seconds into the clip
    std::uint64_t playCount_ = 0;
};

}  // namespace engine
