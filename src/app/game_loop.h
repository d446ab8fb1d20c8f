// The front end's frame loop, shared by the windowed game and the headless mode.
#pragma once

#include <cstdio>

#include <cstdint>
#include <optional>

#include "automation/headless_play.h"

namespace engine {
class World;
}

namespace app {

class OpenAlBridge;
class DesktopRenderer;
struct Options;

/// One frame, in this order: window events -> automation -> world step ->
/// sound -> drawing. Headless, the frame time is fixed; in a window it is the
/// real time since the previous frame, clamped.
class GameLoop {
public:
    /// Fixed frame time without a window: the one scripts in tests are played with.
    static constexpr float kHeadlessFrameSeconds = automation::kHeadlessFrameSeconds;
    static constexpr float kMaxFrameSeconds = 0.1f;  ///< a stalled window frame counts as this much
    static constexpr int kPlayerFrameCap = 60;       ///< frames per second of unscripted windowed play

    /// With the environment variable TUCUNAVI_FRAME_LOG naming a file, every frame appends
    /// "frame step_ms draw_ms scene" to it, for measuring frame times in a window.
    explicit GameLoop(engine::World& world);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    void setRenderer(DesktopRenderer* renderer) { renderer_ = renderer; }
    void setAudio(OpenAlBridge* audio) { audio_ = audio; }
    void setScript(automation::AutomationRunner* runner) { runner_ = runner; }
    /// Stop after this many frames (unset: until quit, script end or window closed).
    void setFrameLimit(std::optional<std::int64_t> frames) { frameLimit_ = frames; }
    /// At most this many windowed frames per second (0: as many as the machine draws).
    void setFrameCap(int framesPerSecond) { frameCap_ = framesPerSecond; }

    /// Runs until something ends the run; returns the process exit status
    /// (0 normal end, 1 failed script). A failed script's "line N: reason" goes to stderr.
    int run();
    /// Runs one frame; false when the run is over (see exitStatus()).
    bool frame();
    int exitStatus() const { return exitStatus_; }
    std::int64_t framesRun() const { return framesRun_; }

private:
    float frameSeconds();

    engine::World& world_;
    DesktopRenderer* renderer_ = nullptr;
    OpenAlBridge* audio_ = nullptr;
    automation::AutomationRunner* runner_ = nullptr;
    std::optional<std::int64_t> frameLimit_;
    std::int64_t framesRun_ = 0;
    int exitStatus_ = 0;
    int frameCap_ = 0;
    bool over_ = false;
    double lastFrame_ = -1;  ///< seconds on the steady clock, windowed only
    std::FILE* frameLog_ = nullptr;  ///< TUCUNAVI_FRAME_LOG: one line per frame (step and draw times)
};

/// The whole program after the command line: world, scenes, window or not,
/// sound, script, loop. Returns the exit status.
int runGame(const Options& options);

}  // namespace app
