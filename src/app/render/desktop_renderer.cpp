#include "app/render/desktop_renderer.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <irrlicht.h>

#include <cstdlib>
#include <vector>

#include "app/render/font_atlas.h"
#include "app/render/gpu_cache.h"
#include "app/render/input_bridge.h"
#include "app/render/quality_table.h"
#include "app/render/scene_mirror.h"
#include "app/render/screenshot.h"
#include "app/render/widget_painter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_system.h"

namespace app {

using namespace irr;

namespace {

// Mesa unloads its driver when the process ends, before the leak checker of a
// sanitizer build looks; the driver's own leftovers then come from an unnamed
// module and cannot be told apart from ours. Keeping the loaded driver resident
// changes nothing else (it would stay loaded until exit anyway).
void keepGlDriverResident() {
    for (const char* name : {"swrast_dri.so", "kms_swrast_dri.so", "libgallium_dri.so"}) {
        const std::string path = std::string("/usr/lib/x86_64-linux-gnu/dri/") + name;
        ::dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);  // marks a loaded one only
    }
}

/// Window events as they arrive inside device->run(), kept until the world takes them.
class EventQueue : public IEventReceiver {
public:
    bool OnEvent(const SEvent& e) override {
        if (e.EventType == EET_MOUSE_INPUT_EVENT || e.EventType == EET_KEY_INPUT_EVENT) {
            events.push_back(e);
            return true;
        }
        // Irrlicht's log would print to the console; the engine's log decides instead.
        if (e.EventType == EET_LOG_TEXT_EVENT) {
            if (e.LogEvent.Level >= ELL_ERROR) {
                const std::string text = e.LogEvent.Text ? e.LogEvent.Text : "";
                if (text.find("XServer") != std::string::npos || text.find("open display") != std::string::npos)
                    noServer = true;
                engine::log::warning("irrlicht: " + text);
            }
            return true;
        }
        return false;
    }
    std::vector<SEvent> events;
    bool noServer = false;  ///< the X server could not be reached: retrying is pointless
};

/// The buffers a quality level draws with. Every buffer the window has is paid
/// for in each frame by a software rasteriser, asked for or not: 4 × samples
/// cost about as much as the rest of the main menu.
struct WindowBuffers {
    int samples = 0;       ///< multisampling
    bool stencil = false;  ///< shadow volumes
    bool covers(const WindowBuffers& need) const {
        return (samples > 1 || need.samples <= 1) && (stencil || !need.stencil);
    }
};

WindowBuffers buffersFor(int level) {
    const QualitySettings& q = qualityFor(level);
    return {q.antiAliasing ? 4 : 0, q.shadows};
}

}  // namespace

class RendererImpl {
public:
    IrrlichtDevice* device = nullptr;
    video::IVideoDriver* driver = nullptr;
    EventQueue events;
    std::unique_ptr<FontAtlas> font;
    std::unique_ptr<GpuCache> cache;
    std::unique_ptr<SceneMirror> mirror;
    std::unique_ptr<WidgetPainter> painter;
    video::ITexture* sceneTarget = nullptr;  ///< reduced-resolution 3D target, when the level asks for one
    core::dimension2du sceneTargetSize;
    core::dimension2du lastScreen;
    bool focused = true;
    bool closed = false;
    RendererOptions options;
    WindowBuffers buffers;     ///< what the window has
    bool firstFrame = true;
    int restartNoticeLevel = -1;  ///< the level last told to need a restart

    ~RendererImpl() { closeWindow(); }

    /// Frees what lives on the window's context; the context must still be current.
    void dropParts() {
        painter.reset();
        mirror.reset();
        cache.reset();
        if (sceneTarget && driver) driver->removeTexture(sceneTarget);
        sceneTarget = nullptr;
        sceneTargetSize = core::dimension2du();
    }

    void makeParts() {
        cache = std::make_unique<GpuCache>(driver);
        mirror = std::make_unique<SceneMirror>(device, *cache, font.get());
        painter = std::make_unique<WidgetPainter>(driver, *cache, font.get());
        lastScreen = core::dimension2du();
    }

    static void dropDevice(IrrlichtDevice* d) {
        if (!d) return;
        d->closeDevice();
        d->run();
        d->drop();
    }

    void closeWindow() {
        dropParts();
        dropDevice(device);
        device = nullptr;
        driver = nullptr;
    }

    /// Opens the window with `want` (or, when the display refuses, without
    /// multisampling and stencil) and the drawing parts that live on it.
    bool openWindow(WindowBuffers want, std::string& error) {
        const char* display = std::getenv("DISPLAY");
        SIrrlichtCreationParameters p;
        p.DriverType = video::EDT_OPENGL;
        p.WindowSize = core::dimension2du(static_cast<u32>(std::max(64, options.width)),
                                          static_cast<u32>(std::max(64, options.height)));
        p.Fullscreen = options.fullscreen;
        p.Vsync = options.vsync;
        p.Bits = 32;
        p.ZBufferBits = 24;
        p.Stencilbuffer = want.stencil;
        p.AntiAlias = static_cast<u8>(want.samples);  // Irrlicht drops it if the display has none
        p.Doublebuffer = true;
        p.EventReceiver = &events;
        p.LoggingLevel = ELL_ERROR;
        device = createDeviceEx(p);
        if (!device && !events.noServer && (want.samples > 1 || want.stencil)) {
            // Without multisampling or a stencil buffer some displays still give a window.
            p.AntiAlias = 0;
            p.Stencilbuffer = false;
            device = createDeviceEx(p);
        }
        if (!device || !device->getVideoDriver()) {
            if (device) device->drop();
            device = nullptr;
            error = std::string("cannot open an OpenGL window on display ") + (display ? display : "");
            return false;
        }
        driver = device->getVideoDriver();
        keepGlDriverResident();
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        buffers.samples = samples;
        buffers.stencil = driver->queryFeature(video::EVDF_STENCIL_BUFFER);
        device->setWindowCaption(L"Tucunavi");
        device->setResizable(true);
        device->getCursorControl()->setVisible(true);
        driver->setTextureCreationFlag(video::ETCF_ALWAYS_32_BIT, true);
        driver->setTextureCreationFlag(video::ETCF_ALLOW_NON_POWER_2, true);
        makeParts();
        return true;
    }

    /// The window's buffers follow the quality level. The level is known only once
    /// the game has read its settings, after the window opened: a first frame that
    /// needs more gets a new window before anything is drawn. Later a level that
    /// needs more takes effect at the next start, as in other games; one needing
    /// less just leaves the extra buffer unused.
    void followLevel(int level) {
        const WindowBuffers need = buffersFor(level);
        if (buffers.covers(need)) return;
        if (firstFrame) {
            const core::dimension2du size = driver->getScreenSize();
            options.width = static_cast<int>(size.Width);
            options.height = static_cast<int>(size.Height);
            // The new window opens before the old one closes: a display whose last
            // client leaves may reset (Xvfb does) and refuse the next one for a while.
            dropParts();
            IrrlichtDevice* old = device;
            video::IVideoDriver* oldDriver = driver;
            device = nullptr;
            std::string error;
            if (openWindow(need, error)) {
                const video::SExposedVideoData gl = driver->getExposedVideoData();
                dropDevice(old);  // releases the current context on the way out
                glXMakeCurrent(static_cast<Display*>(gl.OpenGLLinux.X11Display),
                               static_cast<GLXDrawable>(gl.OpenGLLinux.X11Window),
                               static_cast<GLXContext>(gl.OpenGLLinux.X11Context));
                return;
            }
            engine::log::warning("renderer: " + error + " with the buffers of level " + std::to_string(level) +
                                 "; keeping the first window");
            device = old;
            driver = oldDriver;
            makeParts();
            return;
        }
        if (restartNoticeLevel != level) {
            restartNoticeLevel = level;
            engine::log::info(std::string("renderer: the graphics quality \"") + qualityFor(level).name +
                              "\" draws with " + (need.samples > 1 && buffers.samples <= 1 ? "anti-aliasing" : "shadows") +
                              " after the game is restarted");
        }
    }

    void ensureSceneTarget(const core::dimension2du& size) {
        if (sceneTarget && sceneTargetSize == size) return;
        if (sceneTarget) driver->removeTexture(sceneTarget);
        sceneTarget = nullptr;
        if (size.Width < 16 || size.Height < 16 || !driver->queryFeature(video::EVDF_RENDER_TO_TARGET)) return;
        sceneTarget = driver->addRenderTargetTexture(size, "scene-scaled", video::ECF_A8R8G8B8);
        sceneTargetSize = size;
    }
};

DesktopRenderer::DesktopRenderer(std::unique_ptr<RendererImpl> impl) : impl_(std::move(impl)) {}

DesktopRenderer::~DesktopRenderer() = default;

std::unique_ptr<DesktopRenderer> DesktopRenderer::create(const RendererOptions& options, std::string& error) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        error = "no display to open a window on (DISPLAY is not set; run under Xvfb or use --headless)";
        return nullptr;
    }
    auto impl = std::make_unique<RendererImpl>();
    impl->options = options;
    std::string fontError;
    impl->font = FontAtlas::openDefault(fontError);
    if (!impl->openWindow(buffersFor(options.qualityLevel), error)) return nullptr;
    if (!impl->font) engine::log::warning("renderer: " + fontError + "; texts will not show");
    return std::unique_ptr<DesktopRenderer>(new DesktopRenderer(std::move(impl)));
}

bool DesktopRenderer::pumpEvents(engine::World& world) {
    RendererImpl& r = *impl_;
    if (r.closed) return false;
    if (!r.device->run()) {
        r.closed = true;
        return false;
    }
    for (const SEvent& e : r.events.events) feedEvent(world.input(), e);
    r.events.events.clear();
    const bool focused = r.device->isWindowFocused();
    if (r.focused && !focused) world.input().releaseAll();  // keys released elsewhere never come back up
    r.focused = focused;
    const core::dimension2du size = r.driver->getScreenSize();
    if (size != r.lastScreen) {
        r.lastScreen = size;
        world.ui().setScreenSize(static_cast<int>(size.Width), static_cast<int>(size.Height));
    }
    return true;
}

void DesktopRenderer::draw(engine::World& world) {
    RendererImpl& r = *impl_;
    if (r.closed) {
        world.takeScreenshotRequests();  // nothing to capture; do not let them pile up
        return;
    }
    const int level = world.graphicsQuality();
    r.followLevel(level);
    r.firstFrame = false;
    if (r.closed) {
        world.takeScreenshotRequests();
        return;
    }
    const QualitySettings& q = qualityFor(level);
    r.mirror->sync(world, level);
    // Texts and pictures first: a texture changed after draws that use it stalls the rasteriser.
    r.painter->prepare(world);
    r.cache->prune();

    const core::dimension2du screen = r.driver->getScreenSize();
    const int w = static_cast<int>(screen.Width), h = static_cast<int>(screen.Height);
    const video::SColor black(255, 0, 0, 0);
    // The cameras clear what they draw into (SceneMirror::drawCameras), each buffer once.
    r.driver->beginScene(false, false);
    if (q.renderScale < 0.999f) {
        r.ensureSceneTarget(core::dimension2du(static_cast<u32>(w * q.renderScale), static_cast<u32>(h * q.renderScale)));
    }
    if (q.renderScale < 0.999f && r.sceneTarget) {
        const auto ts = r.sceneTargetSize;
        r.mirror->drawCameras(r.sceneTarget, static_cast<int>(ts.Width), static_cast<int>(ts.Height), black);
        r.driver->setRenderTarget(nullptr, false, false);
        video::SMaterial& m2d = r.driver->getMaterial2D();
        m2d.TextureLayer[0].BilinearFilter = true;
        m2d.TextureLayer[0].TextureWrapU = m2d.TextureLayer[0].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
        r.driver->enableMaterial2D(true);
        r.driver->draw2DImage(r.sceneTarget, core::recti(0, 0, w, h),
                              core::recti(0, 0, static_cast<s32>(ts.Width), static_cast<s32>(ts.Height)));
        r.driver->enableMaterial2D(false);
    } else {
        r.mirror->drawCameras(nullptr, w, h, black);
    }
    r.painter->draw(world, w, h);
    for (const std::string& path : world.takeScreenshotRequests()) {
        const std::string fault = writeBackBufferPng(r.driver, w, h, path);
        if (fault.empty())
            engine::log::info("screenshot " + path);
        else
            engine::log::warning("screenshot " + path + ": " + fault);
    }
    r.driver->endScene();
}

int DesktopRenderer::width() const { return impl_->driver ? static_cast<int>(impl_->driver->getScreenSize().Width) : 0; }

int DesktopRenderer::height() const { return impl_->driver ? static_cast<int>(impl_->driver->getScreenSize().Height) : 0; }

int DesktopRenderer::framesPerSecond() const { return impl_->driver ? impl_->driver->getFPS() : 0; }

void DesktopRenderer::close() {
    if (impl_->closed || !impl_->device) return;
    impl_->closed = true;
    impl_->device->closeDevice();
    impl_->device->run();
}

}  // namespace app
