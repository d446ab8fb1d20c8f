/*
 * Takes the program from its options to its exit status. The start-up code prepares the data
 * folder, script, window, world and sound in that order, returning 1 as soon as one it needs
 * fails, and then hands them to a loop that turns frames. The loop only borrows these objects, so
 * they are declared before it and outlive it. A frame limit, a closed window or the script's end
 * sets a flag that stops the loop for good.
 */
#include "app/game_loop.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/audio/openal_bridge.h"
#include "app/options.h"
#include "automation/automation_runner.h"
#include "automation/command_registry.h"
#include "content/comandos_jogo.h"
#include "content/demo.h"
#include "content/scenes.h"
#include "content/vessels/vitrine_catalogo.h"
#include "content/world/vitrine_mundo.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

#ifdef TUCUNAVI_HAVE_RENDERER
#include "app/render/desktop_renderer.h"
#endif

namespace app {
namespace {

/// The scene every run starts in.
constexpr const char* kBootScene = "Iniciando";

// Read from a clock that never goes back, so differences are true durations; the value itself is
// no time of day.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool readFile(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::ostringstream s;
    // An empty file sets the fail bit on the string stream but still yields an empty string, so it
    // counts as read.
    s << in.rdbuf();
    out = s.str();
    return true;
}

/// The demo's own data directory when none is given: made for the run, removed after it.
class DemoDirectory {
public:
    // The path is empty when the player named a folder, so that one is never removed. The error
    // code overload keeps a failed removal from throwing out of the destructor.
    ~DemoDirectory() {
        std::error_code e;
        if (!path_.empty()) std::filesystem::remove_all(path_, e);
    }
    bool make(std::string& error) {
        std::error_code e;
        const std::filesystem::path base = std::filesystem::temp_directory_path(e);
        if (e) {
            error = "no temporary directory for the demo: " + e.message();
            return false;
        }
        for (int i = 0; i < 100; ++i) {
            const std::filesystem::path p =
                base / ("tucunavi-demo-" + std::to_string(static_cast<long long>(steadySeconds() * 1e6) + i));
            // False without an error means the name is already taken, and the next try uses a
            // higher number: 12.5 s on the clock gives 12500000, then at least 12500001. Only a
            // folder created here is kept in path_, so an existing one is never deleted later.
            if (std::filesystem::create_directory(p, e)) {
                path_ = p.string();
                return true;
            }
        }
        error = "cannot make a temporary directory for the demo under " + base.string();
        return false;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

GameLoop::GameLoop(engine::World& world) : world_(world) {
    // An unset or empty variable leaves the log off, and so does a file that cannot be opened,
    // since the pointer stays null.
    if (const char* log = std::getenv("TUCUNAVI_FRAME_LOG"); log && *log) frameLog_ = std::fopen(log, "w");
}

GameLoop::~GameLoop() {
    if (frameLog_) std::fclose(frameLog_);
}

// Without a window every step has the same length, so runs repeat. With one, the step is the time
// since the previous call, held between 0 and kMaxFrameSeconds so a long stall does not reach the
// world as one huge step. A negative lastFrame_ means there is no previous frame to measure from.
float GameLoop::frameSeconds() {
    if (!renderer_) return kHeadlessFrameSeconds;
    double now = steadySeconds();
    double dt = lastFrame_ < 0 ? kHeadlessFrameSeconds : now - lastFrame_;
    lastFrame_ = now;
    if (dt < 0) dt = 0;
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    return static_cast<float>(dt);
}

bool GameLoop::frame() {
    if (over_) return false;
    // Tested before any work, so a limit of 0 runs no frame at all.
    if (frameLimit_ && framesRun_ >= *frameLimit_) {
        over_ = true;
        return false;
    }
#ifdef TUCUNAVI_HAVE_RENDERER
    if (renderer_ && !renderer_->pumpEvents(world_)) {
        over_ = true;  // the player closed the window
        return false;
    }
#endif
    // The script acts before the world's step, so its input counts in the same frame. The tick
    // that ends the script gets no step or drawing, and only a failure changes the exit status.
    if (runner_) {
        automation::AutomationRunner::Status s = runner_->tick(world_);
        if (s == automation::AutomationRunner::Status::Failed) {
            std::cerr << runner_->error() << "\n";
            exitStatus_ = 1;
            over_ = true;
            return false;
        }
        if (s == automation::AutomationRunner::Status::Quit || s == automation::AutomationRunner::Status::Finished) {
            over_ = true;
            return false;
        }
    }
    const double t0 = frameLog_ ? steadySeconds() : 0;
    world_.step(frameSeconds());
    if (audio_) audio_->sync(world_);
    const double t1 = frameLog_ ? steadySeconds() : 0;
#ifdef TUCUNAVI_HAVE_RENDERER
    if (renderer_) renderer_->draw(world_);
#endif
    // Columns: frame number, milliseconds for step and sound, milliseconds for drawing, scene
    // name. The cap's sleep comes later and is not counted.
    if (frameLog_)
        std::fprintf(frameLog_, "%lld %.3f %.3f %s\n", static_cast<long long>(framesRun_), (t1 - t0) * 1000,
                     (steadySeconds() - t1) * 1000, world_.sceneName().c_str());
    ++framesRun_;
    // The wait runs from the clock reading taken at this frame's step, so work already done is
    // subtracted: at a cap of 60 a frame lasts 16.7 ms, and 6 ms of work leaves 10.7 ms of sleep.
    // That reading is only taken with a window.
    if (frameCap_ > 0 && renderer_) {
        double spare = lastFrame_ + 1.0 / frameCap_ - steadySeconds();
        if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
    }
    return true;
}

int GameLoop::run() {
    while (frame()) {
    }
    return exitStatus_;
}

int runGame(const Options& givenOptions) {
    Options options = givenOptions;
    // Declared before the world so that it is destroyed after it, and the folder goes only once
    // the world is gone.
    DemoDirectory demoDirectory;
    if (options.demo) {
        std::string error;
        if (options.dataDirectory.empty()) {
            if (!demoDirectory.make(error)) {
                std::cerr << "tucunavi: " << error << "\n";
                return 1;
            }
            options.dataDirectory = demoDirectory.path();
        } else if (!DiretórioServeParaDemo(options.dataDirectory, error)) {
            std::cerr << "tucunavi: " << error << "\n";
            return 1;
        }
    }
    std::unique_ptr<automation::AutomationRunner> runner;
    if (!options.scriptPath.empty() || options.demo) {
        std::string text, error;
        // The demo's built-in script wins over a script path given with it.
        if (options.demo) {
            text = RoteiroDemo();
        } else if (!readFile(options.scriptPath, text, error)) {
            std::cerr << "tucunavi: " << error << "\n";
            return 1;
        }
        // The game's own commands join the runner's here, before the script is read
        // (docs/automation.md, "Commands added by game code").
        automation::CommandRegistry commands;
        RegistrarComandosDoJogo(commands);
        automation::ParsedScript script = automation::parseScript(text, commands);
        if (!script.ok()) {
            std::cerr << script.error << "\n";
            return 1;
        }
        runner = std::make_unique<automation::AutomationRunner>(std::move(script), !options.headless);
    }

#ifdef TUCUNAVI_HAVE_RENDERER
    std::unique_ptr<DesktopRenderer> renderer;
    if (!options.headless) {
        RendererOptions ro;
        ro.width = options.width;
        ro.height = options.height;
        ro.fullscreen = options.fullscreen;
        // No vsync: under Xvfb Irrlicht's swap-interval request is a fatal X
        // error. A player's game is held to a frame cap by the loop instead.
        ro.vsync = false;
        std::string error;
        renderer = DesktopRenderer::create(ro, error);
        if (!renderer) {
            std::cerr << "tucunavi: cannot open the window: " << error << "\n";
            return 1;
        }
    }
#else
    if (!options.headless) {
        std::cerr << "tucunavi: this build has no window; run it with --headless\n";
        return 1;
    }
#endif

    engine::WorldConfig config = options.worldConfig();
#ifdef TUCUNAVI_HAVE_RENDERER
    if (renderer) {
        // The world takes the size the window really got, which may differ from the one asked for.
        config.screenWidth = renderer->width();
        config.screenHeight = renderer->height();
    }
#endif
    engine::World world(config);
    registerGameScenes(world);
    if (!world.hasScene(kBootScene)) {
        std::cerr << "tucunavi: the game has no scene \"" << kBootScene << "\"\n";
        return 1;
    }
    world.loadSceneNow(kBootScene);

    // Headless runs are tests and tools: null video and null sound, the same every time.
    OpenAlBridge audio;
    GameLoop loop(world);
    // A failed open is not an error: the loop simply gets no sound and the game goes on.
    if (!options.headless && audio.open()) loop.setAudio(&audio);
#ifdef TUCUNAVI_HAVE_RENDERER
    loop.setRenderer(renderer.get());
#endif
    loop.setScript(runner.get());
    loop.setFrameLimit(options.frames);
    const bool pictureTool = !options.renderCatalogDirectory.empty() || !options.renderWorldDirectory.empty();
    // A player needs no more frames than a display shows; scripts and tools go flat out.
    // The demo is watched like a player's game.
    if (!options.headless && (!runner || options.demo) && !pictureTool) loop.setFrameCap(GameLoop::kPlayerFrameCap);
    // The picture tools: each prepares its showcase and says how many frames it takes.
    struct PictureTool {
        const char* option;
        // Refers to the string inside the local options copy, which lives until the function
        // returns.
        const std::string& directory;
        int (*prepare)(engine::World&, const std::string&, std::string*);
    };
    for (const PictureTool& tool : {PictureTool{"--render-catalog", options.renderCatalogDirectory, &prepararVitrineCatálogo},
                                    PictureTool{"--render-world", options.renderWorldDirectory, &prepararVitrineMundo}}) {
        if (tool.directory.empty()) continue;
        if (options.headless) {
            std::cerr << "tucunavi: " << tool.option
                      << " draws pictures and needs a window (use Xvfb without a display)\n";
            return 1;
        }
        std::string error;
        // A negative count means failure, with the reason in error; otherwise it replaces the
        // frame limit from the options.
        int frames = tool.prepare(world, tool.directory, &error);
        if (frames < 0) {
            std::cerr << "tucunavi: " << error << "\n";
            return 1;
        }
        loop.setFrameLimit(frames);
    }
    return loop.run();
}

}  // namespace app
