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
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mirror.h"
#include "platform/audio/clip_synthesizer.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace app {
namespace {

// Said once per process, however many worlds or bridges come and go.
void sayOnce(std::atomic<bool>& said, const std::string& message) {
    if (!said.exchange(true)) engine::log::warning(message);
}
std::atomic<bool> g_saidNoDevice{false};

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

// The engine's sound device on OpenAL Soft. The world is left-handed (+z forward) and
// OpenAL right-handed: z is mirrored both ways, so a sound on the right is heard there.
class AlDevice final : public engine::AudioDevice {
public:
    Handle createBuffer(const engine::AudioClip& clip) override {
        // 16-bit PCM: every OpenAL implementation takes it, float needs an extension
        std::vector<ALshort> pcm(clip.samples.size());
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            float s = std::clamp(clip.samples[i], -1.0f, 1.0f);
            pcm[i] = static_cast<ALshort>(s * 32767.0f);
        }
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                     clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return 0;
        }
        return b;
    }
    void destroyBuffer(Handle buffer) override {
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
    }
    Handle createVoice() override {
        alGetError();
        ALuint v = 0;
        alGenSources(1, &v);
        if (alGetError() != AL_NO_ERROR) return 0;
        placeFlat(v);
        return v;
    }
    void destroyVoice(Handle voice) override {
        ALuint v = voice;
        alDeleteSources(1, &v);
    }
    void setBuffer(Handle voice, Handle buffer) override { alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer)); }
    void setGain(Handle voice, float gain) override { alSourcef(voice, AL_GAIN, gain); }
    void setPitch(Handle voice, float pitch) override { alSourcef(voice, AL_PITCH, pitch); }
    void setLooping(Handle voice, bool looping) override { alSourcei(voice, AL_LOOPING, looping ? AL_TRUE : AL_FALSE); }
    void setSpatial(Handle voice, bool spatial, float referenceDistance, float maxDistance) override {
        if (!spatial) {
            placeFlat(voice);
            return;
        }
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(voice, AL_REFERENCE_DISTANCE, referenceDistance);
        alSourcef(voice, AL_MAX_DISTANCE, maxDistance);
        alSourcef(voice, AL_ROLLOFF_FACTOR, 1.0f);
    }
    void setPosition(Handle voice, const engine::Vec3& p) override { alSource3f(voice, AL_POSITION, p.x, p.y, -p.z); }
    void play(Handle voice, double offsetSeconds) override {
        alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
        alSourcePlay(voice);
    }
    void stop(Handle voice) override { alSourceStop(voice); }
    bool isPlaying(Handle voice) const override {
        ALint st = 0;
        alGetSourcei(voice, AL_SOURCE_STATE, &st);
        return st == AL_PLAYING;
    }
    void setListener(const engine::Vec3& p, const engine::Vec3& f, const engine::Vec3& u) override {
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

private:
    // On the listener, no fading: heard at its own gain.
    static void placeFlat(ALuint v) {
        alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v, AL_POSITION, 0, 0, 0);
        alSourcef(v, AL_ROLLOFF_FACTOR, 0.0f);
    }
};

}  // namespace

struct OpenAlBridge::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    AlDevice al;
    std::unique_ptr<engine::AudioMirror> mirror;  ///< while the context is open
    std::thread warm;  ///< synthesises the built-in clips while the first scenes load
};

OpenAlBridge::OpenAlBridge() : state_(std::make_unique<State>()) {}

OpenAlBridge::~OpenAlBridge() {
    if (state_->warm.joinable()) state_->warm.join();
    if (!state_->context) return;
    alcMakeContextCurrent(state_->context);
    state_->mirror.reset();  // gives its sources and buffers back while the context is current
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
    // Vessels fade to silence at a distance instead of an inverse law's long tail.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    state_->mirror = std::make_unique<engine::AudioMirror>(state_->al);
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
    state_->mirror->sync(world);
}

std::size_t OpenAlBridge::sourceCount() const { return state_->mirror ? state_->mirror->voiceCount() : 0; }
std::size_t OpenAlBridge::bufferCount() const { return state_->mirror ? state_->mirror->bufferCount() : 0; }

std::size_t OpenAlBridge::playingCount() const {
    if (!active()) return 0;
    alcMakeContextCurrent(state_->context);
    return state_->mirror->playingCount();
}

}  // namespace app
