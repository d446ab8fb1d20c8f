// A sound held in memory: the game synthesizes its clips, it reads no sound files.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Mono PCM sound, shared by every source that plays it (immutable once made).
struct AudioClip {
    std::string name;
    std::vector<float> samples;  ///< mono, -1..1
    int sampleRate = 44100;      ///< samples per second

    /// Duration in seconds at pitch 1.
    double length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
