/*
 * Tracks how far a clip has played by arithmetic alone. play() and stop() set the playing flag and
 * position, and update() hands each frame's unscaled time to advance(), which moves the position
 * and ends or wraps it. The effective getters clamp the public fields when read, so the fields
 * themselves may hold odd values.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace engine {

// A copy (an instantiated template) starts silent, as the original's playing
// state belongs to the original's own timeline.
AudioSource::AudioSource(const AudioSource& o)
    : BehaviourOf<AudioSource>(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      spatial(o.spatial),
      referenceDistance(o.referenceDistance),
      maxDistance(o.maxDistance) {}

void AudioSource::play() {
    position_ = 0;
    ++playCount_;
    // A missing or zero-length clip still raises the play count but leaves the source stopped.
    playing_ = clip && clip->length() > 0;
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0;
}

bool AudioSource::isPlaying() const {
    return playing_ && enabled() && objectPtr() && object().activeInHierarchy();
}

float AudioSource::effectiveVolume() const {
    if (!(volume > 0)) return 0;  // also catches NaN
    return volume > 1 ? 1.0f : volume;
}

float AudioSource::effectiveReferenceDistance() const {
    // `!(x >= lo)` also takes NaN to the low end.
    if (!(referenceDistance >= kMinReferenceDistance)) return kMinReferenceDistance;
    // Leaves a unit of room below the cap: a reference of 6000 gives 4999, so
    // effectiveMaxDistance() gives 5000.
    return std::min(referenceDistance, kMaxMaxDistance - 1.0f);
}

float AudioSource::effectiveMaxDistance() const {
    const float lo = effectiveReferenceDistance() + 1.0f;
    if (!(maxDistance >= lo)) return lo;
    return std::min(maxDistance, kMaxMaxDistance);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::update() { advance(world().time().unscaledDeltaTime); }

void AudioSource::advance(double seconds) {
    if (!playing_ || !clip) return;
    // A negative or NaN pitch also holds the position.
    double rate = pitch > 0 ? pitch : 0;
    position_ += seconds * rate;
    double len = clip->length();
    if (position_ < len) return;
    if (loop && len > 0) {
        // Keeps the overshoot so the loop stays in time: 2.3 s into a 2 s clip becomes 0.3 s.
        position_ = std::fmod(position_, len);
    } else {
        playing_ = false;
        position_ = 0;
    }
}

void AudioSource::onEnabledChanged() {
    // Enabling again does not resume; that takes a new play().
    if (!enabled()) stop();
}

}  // namespace engine
