#include "platform/audio/audio_mirror.h"

#include <algorithm>
#include <atomic>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

// Said once per process, however many worlds or mirrors come and go.
std::atomic<bool> g_saidNoVoice{false};

// A device needs a pitch above 0; a held source (pitch 0) is silent anyway.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;

}  // namespace

AudioMirror::AudioMirror(AudioDevice& device) : device_(device) {}

AudioMirror::~AudioMirror() {
    for (auto& [key, v] : voices_) drop(v);
    voices_.clear();
    for (auto& [key, b] : buffers_) device_.destroyBuffer(b.handle);
    buffers_.clear();
}

void AudioMirror::drop(Voice& v) {
    device_.stop(v.handle);
    device_.setBuffer(v.handle, 0);
    device_.destroyVoice(v.handle);
}

AudioDevice::Handle AudioMirror::bufferFor(const AudioClipPtr& clip) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.handle;
    const AudioDevice::Handle b = device_.createBuffer(*clip);
    if (b == 0) return 0;
    buffers_[clip.get()] = Buffer{clip, b};
    return b;
}

// Voices of destroyed components go first, then buffers of clips nobody holds any
// more, so a new source or clip at a reused address never inherits them.
void AudioMirror::purge() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.source) {
            drop(it->second);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            device_.destroyBuffer(it->second.handle);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioMirror::follow(AudioSource& s) {
    auto it = voices_.find(&s);
    if (it == voices_.end()) {
        const AudioDevice::Handle h = device_.createVoice();
        if (h == 0) {
            if (!g_saidNoVoice.exchange(true))
                log::warning("audio: the sound device has no free source; some sounds stay silent");
            return;
        }
        Voice v;
        v.source = &s;
        v.handle = h;
        it = voices_.emplace(&s, std::move(v)).first;
    }
    Voice& v = it->second;
    if (v.clip != s.clip) {
        device_.stop(v.handle);
        device_.setBuffer(v.handle, bufferFor(s.clip));
        v.clip = s.clip;
        v.playing = false;
    }
    v.seen = frame_;
    // Each device call may take the device's lock: only what changed is told.
    const float gain = s.effectiveVolume();
    if (gain != v.gain) device_.setGain(v.handle, v.gain = gain);
    const float pitch = s.pitch > kMinPitch ? std::min(s.pitch, kMaxPitch) : kMinPitch;
    if (pitch != v.pitch) device_.setPitch(v.handle, v.pitch = pitch);
    const int looping = s.loop ? 1 : 0;
    if (looping != v.looping) device_.setLooping(v.handle, (v.looping = looping) != 0);
    const int spatial = s.spatial ? 1 : 0;
    const float ref = s.effectiveReferenceDistance(), far = s.effectiveMaxDistance();
    if (spatial != v.spatial || (spatial && (ref != v.referenceDistance || far != v.maxDistance))) {
        device_.setSpatial(v.handle, spatial != 0, ref, far);
        if (spatial && v.spatial != 1) v.poseVersion = 0;  // placed afresh below
        v.spatial = spatial;
        v.referenceDistance = ref;
        v.maxDistance = far;
    }

    const bool wanted = s.isPlaying() && v.clip && bufferFor(v.clip) != 0;
    // Only a heard spatial voice follows its object; one that starts is placed first.
    if (wanted && spatial && s.object().transformVersion() != v.poseVersion) {
        device_.setPosition(v.handle, s.object().position());
        v.poseVersion = s.object().transformVersion();
    }
    if (wanted && (!v.playing || s.playCount() != v.playCount)) {
        // Start where the source's own clock is (a reactivated object resumes).
        device_.stop(v.handle);
        device_.play(v.handle, s.playbackTime());
    } else if (!wanted && v.playing) {
        device_.stop(v.handle);
    }
    // A non-looping clip that the device finishes a little early is left alone:
    // restarting it would be heard as a stutter.
    v.playing = wanted;
    v.playCount = s.playCount();
}

void AudioMirror::followListener() {
    Camera* best = nullptr;
    bool bestPaints = false;
    for (Camera* c : cameras_) {
        if (!c->enabled() || c->targetTexture) continue;
        const bool paints = c->clear != Camera::Clear::DepthOnly;
        // Drawn in depth order, ties in the order found: the last one drawn is what shows.
        if (!best || (paints && !bestPaints) || (paints == bestPaints && c->depth >= best->depth)) {
            best = c;
            bestPaints = paints;
        }
    }
    if (!best) return;
    const SceneObject& o = best->object();
    if (best == listener_.get() && o.transformVersion() == listenerVersion_) return;
    listener_ = best;
    device_.setListener(o.position(), o.forward(), o.up());
    listenerVersion_ = o.transformVersion();
}

void AudioMirror::sync(World& world) {
    purge();  // before anything is looked up by address
    // The live sources and cameras change only with the world's structure (objects and
    // components added or removed, switched on or off); then only live subtrees are walked.
    // A source that went inactive is not found, and its voice is stopped below.
    if (world.structureVersion() != structureVersion_ || &world != world_) {
        live_ = world.findComponents<AudioSource>(false);
        cameras_ = world.findComponents<Camera>(false);
        structureVersion_ = world.structureVersion();
        world_ = &world;
    }
    ++frame_;
    followListener();
    for (AudioSource* s : live_) follow(*s);
    for (auto& [key, v] : voices_)
        if (v.seen != frame_ && v.playing) {
            device_.stop(v.handle);
            v.playing = false;
        }
}

std::size_t AudioMirror::playingCount() const {
    std::size_t n = 0;
    for (const auto& [key, v] : voices_)
        if (device_.isPlaying(v.handle)) ++n;
    return n;
}

}  // namespace engine
