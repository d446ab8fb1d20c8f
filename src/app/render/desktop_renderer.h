// The game's window: draws the world's scene and widgets with Irrlicht and feeds input back.
#pragma once

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace app {

/// How the window opens.
struct RendererOptions {
    int width = 1280;   ///< pixels, client area
    int height = 720;   ///< pixels
    bool fullscreen = false;
    bool vsync = false;  ///< wait for the display's refresh
    /// Graphics quality (0..5) the window's buffers are made for: multisampling
    /// from level 3, a stencil buffer from level 2 (shadows). A first frame at a
    /// level needing more reopens the window; later changes wait for a restart.
    int qualityLevel = 2;
};

class RendererImpl;

/// One window with an OpenGL context. Each frame: pumpEvents(), then the
/// world's step, then draw(). All calls on the main thread.
class DesktopRenderer {
public:
    /// Opens the window titled "Tucunavi". On failure returns nullptr and puts
    /// a one-line reason in `error` (no display, no OpenGL); never aborts.
    static std::unique_ptr<DesktopRenderer> create(const RendererOptions& options, std::string& error);
    ~DesktopRenderer();
    DesktopRenderer(const DesktopRenderer&) = delete;
    DesktopRenderer& operator=(const DesktopRenderer&) = delete;

    /// Moves this frame's window events (keys, pointer, text, resize) into
    /// world.input() and the widget screen size; false once the window was closed.
    bool pumpEvents(engine::World& world);
    /// Draws the active scene and the widgets, then writes the PNGs the world
    /// asked for this frame (World::takeScreenshotRequests).
    void draw(engine::World& world);

    int width() const;   ///< pixels, current client area
    int height() const;  ///< pixels
    /// Frames per second over the last second, as Irrlicht counts them.
    int framesPerSecond() const;
    /// Closes the window; pumpEvents() returns false afterwards.
    void close();

private:
    explicit DesktopRenderer(std::unique_ptr<RendererImpl> impl);
    std::unique_ptr<RendererImpl> impl_;
};

}  // namespace app
