#include "app/audio/openal_bridge.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synthesizer.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace app {
namespace {

// Said once per process, however many worlds or bridges come and go.
void sayOnce(std::atomic<bool>& said, const std::string& message) {
    if (!said.exchange(true)) engine::log::warning(message);
}
std::atomic<bool> g_saidNoDevice{false};
std::atomic<bool> g_saidNoSource{false};

// OpenAL rejects a pitch of 0 or less; a held source is silent anyway.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;

// Without a sound card ALSA and OpenAL Soft each print several lines of their
// own; the game says it once, in its log. Their output is muted only while the
// device is being opened, at start-up, when nothing else writes.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

struct OpenAlBridge::State {
    struct Mirror {
        engine::Ref<engine::AudioSource> source;
        ALuint al = 0;
        engine::AudioClipPtr clip;  ///< the clip bound to `al`
        bool playing = false;       ///< what was last mirrored
        std::uint64_t playCount = 0;
        float gain = -1, pitch = -1;  ///< last given to the device (-1: never)
        int looping = -1;
        std::uint64_t seen = 0;       ///< the sync that last found its source live
    };
    struct Buffer {
        std::weak_ptr<const engine::AudioClip> clip;
        ALuint al = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<const engine::AudioSource*, Mirror> mirrors;
    std::unordered_map<const engine::AudioClip*, Buffer> buffers;
    std::uint64_t frame = 0;
    std::vector<engine::AudioSource*> live;  ///< the live sources at `structureVersion`
    std::uint64_t structureVersion = 0;      ///< the world's when `live` was found (0: never)
    const engine::World* world = nullptr;
    std::thread warm;  ///< synthesises the built-in clips while the first scenes load

    ALuint bufferFor(const engine::AudioClipPtr& clip) {
        if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.al;
        // 16-bit PCM: every OpenAL implementation takes it, float needs an extension
        std::vector<ALshort> pcm(clip->samples.size());
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            float s = std::clamp(clip->samples[i], -1.0f, 1.0f);
            pcm[i] = static_cast<ALshort>(s * 32767.0f);
        }
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                     clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, b};
        return b;
    }

    void drop(Mirror& m) {
        alSourceStop(m.al);
        alSourcei(m.al, AL_BUFFER, 0);
        alDeleteSources(1, &m.al);
    }

    // Sources of destroyed components go first, then buffers of clips nobody
    // holds any more, so a new object at a reused address never inherits them.
    void purge() {
        for (auto it = mirrors.begin(); it != mirrors.end();) {
            if (!it->second.source) {
                drop(it->second);
                it = mirrors.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.al);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    void follow(engine::AudioSource& s) {
        auto it = mirrors.find(&s);
        if (it == mirrors.end()) {
            alGetError();
            ALuint al = 0;
            alGenSources(1, &al);
            if (alGetError() != AL_NO_ERROR) {
                sayOnce(g_saidNoSource, "audio: the sound device has no free source; some sounds stay silent");
                return;
            }
            // Not placed in space: every sound is heard at its own volume.
            alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(al, AL_POSITION, 0, 0, 0);
            Mirror m;
            m.source = &s;
            m.al = al;
            it = mirrors.emplace(&s, std::move(m)).first;
        }
        Mirror& m = it->second;
        if (m.clip != s.clip) {
            alSourceStop(m.al);
            alSourcei(m.al, AL_BUFFER, static_cast<ALint>(bufferFor(s.clip)));
            m.clip = s.clip;
            m.playing = false;
        }
        m.seen = frame;
        // Each call takes the device's lock: only what changed is told.
        const float gain = s.effectiveVolume();
        if (gain != m.gain) alSourcef(m.al, AL_GAIN, m.gain = gain);
        const float pitch = s.pitch > kMinPitch ? std::min(s.pitch, kMaxPitch) : kMinPitch;
        if (pitch != m.pitch) alSourcef(m.al, AL_PITCH, m.pitch = pitch);
        const int looping = s.loop ? AL_TRUE : AL_FALSE;
        if (looping != m.looping) alSourcei(m.al, AL_LOOPING, m.looping = looping);

        bool wanted = s.isPlaying() && m.clip && bufferFor(m.clip) != 0;
        if (wanted && (!m.playing || s.playCount() != m.playCount)) {
            // Start where the source's own clock is (a reactivated object resumes).
            alSourceStop(m.al);
            alSourcef(m.al, AL_SEC_OFFSET, static_cast<ALfloat>(s.playbackTime()));
            alSourcePlay(m.al);
        } else if (!wanted && m.playing) {
            alSourceStop(m.al);
        }
        // A non-looping clip that the device finishes a little early is left
        // alone: restarting it would be heard as a stutter.
        m.playing = wanted;
        m.playCount = s.playCount();
    }
};

OpenAlBridge::OpenAlBridge() : state_(std::make_unique<State>()) {}

OpenAlBridge::~OpenAlBridge() {
    if (state_->warm.joinable()) state_->warm.join();
    if (!state_->context) return;
    alcMakeContextCurrent(state_->context);
    for (auto& [key, m] : state_->mirrors) state_->drop(m);
    state_->mirrors.clear();
    for (auto& [key, b] : state_->buffers) alDeleteBuffers(1, &b.al);
    state_->buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(state_->context);
    alcCloseDevice(state_->device);
}

bool OpenAlBridge::open() {
    if (state_->context) return true;
    {
        QuietStandardError quiet;
        state_->device = alcOpenDevice(nullptr);
        if (state_->device) state_->context = alcCreateContext(state_->device, nullptr);
    }
    if (!state_->device) {
        sayOnce(g_saidNoDevice, "audio: no sound device, the game runs silently");
        return false;
    }
    if (!state_->context || !alcMakeContextCurrent(state_->context)) {
        if (state_->context) alcDestroyContext(state_->context);
        alcCloseDevice(state_->device);
        state_->context = nullptr;
        state_->device = nullptr;
        sayOnce(g_saidNoDevice, "audio: the sound device could not be used, the game runs silently");
        return false;
    }
    // The menu's tune takes some 20 ms to synthesise, on the frame that first builds
    // the menu; made here, beside the boot screen, the menu opens without a hitch.
    // The clips are built once per process behind thread-safe statics.
    state_->warm = std::thread([] {
        engine::ClipSynthesizer::menuTune();
        engine::ClipSynthesizer::dieselDrone();
        engine::ClipSynthesizer::outboardWhine();
        engine::ClipSynthesizer::shipHorn();
    });
    return true;
}

bool OpenAlBridge::active() const { return state_->context != nullptr; }

std::string OpenAlBridge::deviceName() const {
    if (!state_->device) return {};
    const ALCchar* name = alcGetString(state_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

void OpenAlBridge::sync(engine::World& world) {
    if (!active()) return;
    alcMakeContextCurrent(state_->context);
    State& st = *state_;
    st.purge();  // before anything is looked up by address
    // The live sources change only with the world's structure (objects and components
    // added or removed, switched on or off); then only live subtrees are walked. A
    // source that went inactive is not found, and its device source is stopped below.
    if (world.structureVersion() != st.structureVersion || &world != st.world) {
        st.live = world.findComponents<engine::AudioSource>(false);
        st.structureVersion = world.structureVersion();
        st.world = &world;
    }
    ++st.frame;
    for (engine::AudioSource* s : st.live) st.follow(*s);
    for (auto& [key, m] : state_->mirrors)
        if (m.seen != state_->frame && m.playing) {
            alSourceStop(m.al);
            m.playing = false;
        }
}

std::size_t OpenAlBridge::sourceCount() const { return state_->mirrors.size(); }
std::size_t OpenAlBridge::bufferCount() const { return state_->buffers.size(); }

std::size_t OpenAlBridge::playingCount() const {
    if (!active()) return 0;
    alcMakeContextCurrent(state_->context);
    std::size_t n = 0;
    for (auto& [key, m] : state_->mirrors) {
        ALint st = 0;
        alGetSourcei(m.al, AL_SOURCE_STATE, &st);
        if (st == AL_PLAYING) ++n;
    }
    return n;
}

}  // namespace app
