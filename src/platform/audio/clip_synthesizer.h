// The game's sounds, made from arithmetic at start-up instead of sound files.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

/// Builds the game's clips. Each clip is made once and shared; the loopable
/// ones repeat seamlessly (they are periodic and start at a zero crossing).
class ClipSynthesizer {
public:
    static constexpr int kSampleRate = 44100;  ///< samples per second of every clip

    /// Diesel engine drone, 2 s loop; at pitch 1 about 1,080 rpm of a six-cylinder engine.
    static AudioClipPtr dieselDrone();
    /// Outboard motor whine for speedboats, 1 s loop.
    static AudioClipPtr outboardWhine();
    /// Ship's horn, about 2.5 s, one blast (not for looping).
    static AudioClipPtr shipHorn();
    /// Short menu tune, 8 s loop.
    static AudioClipPtr menuTune();
    /// The clip whose AudioClip::name is `name` ("diesel drone", "outboard whine",
    /// "ship horn", "menu tune"), or nullptr.
    static AudioClipPtr named(const std::string& name);
};

}  // namespace engine
