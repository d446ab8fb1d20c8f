#include "app/render/desktop_renderer.h"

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

    ~RendererImpl() {
        painter.reset();
        mirror.reset();
        cache.reset();
        if (device) {
            device->closeDevice();
            device->run();
            device->drop();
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
    SIrrlichtCreationParameters p;
    p.DriverType = video::EDT_OPENGL;
    p.WindowSize = core::dimension2du(static_cast<u32>(std::max(64, options.width)),
                                      static_cast<u32>(std::max(64, options.height)));
    p.Fullscreen = options.fullscreen;
    p.Vsync = options.vsync;
    p.Bits = 32;
    p.ZBufferBits = 24;
    p.Stencilbuffer = true;  // shadow volumes
    p.AntiAlias = 4;         // used by the levels with anti-aliasing; Irrlicht drops it if the display has none
    p.Doublebuffer = true;
    p.EventReceiver = &impl->events;
    p.LoggingLevel = ELL_ERROR;
    impl->device = createDeviceEx(p);
    if (!impl->device && !impl->events.noServer) {
        // Without multisampling or a stencil buffer some displays still give a window.
        p.AntiAlias = 0;
        p.Stencilbuffer = false;
        impl->device = createDeviceEx(p);
    }
    if (!impl->device || !impl->device->getVideoDriver()) {
        error = std::string("cannot open an OpenGL window on display ") + display;
        return nullptr;
    }
    impl->driver = impl->device->getVideoDriver();
    keepGlDriverResident();
    impl->device->setWindowCaption(L"Tucunavi");
    impl->device->setResizable(true);
    impl->device->getCursorControl()->setVisible(true);
    impl->driver->setTextureCreationFlag(video::ETCF_ALWAYS_32_BIT, true);
    impl->driver->setTextureCreationFlag(video::ETCF_ALLOW_NON_POWER_2, true);
    std::string fontError;
    impl->font = FontAtlas::openDefault(fontError);
    if (!impl->font) engine::log::warning("renderer: " + fontError + "; texts will not show");
    impl->cache = std::make_unique<GpuCache>(impl->driver);
    impl->mirror = std::make_unique<SceneMirror>(impl->device, *impl->cache, impl->font.get());
    impl->painter = std::make_unique<WidgetPainter>(impl->driver, *impl->cache, impl->font.get());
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
    const QualitySettings& q = qualityFor(level);
    r.mirror->sync(world, level);
    r.cache->prune();

    const core::dimension2du screen = r.driver->getScreenSize();
    const int w = static_cast<int>(screen.Width), h = static_cast<int>(screen.Height);
    const video::SColor black(255, 0, 0, 0);
    r.driver->beginScene(true, true, black);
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

int DesktopRenderer::width() const { return static_cast<int>(impl_->driver->getScreenSize().Width); }

int DesktopRenderer::height() const { return static_cast<int>(impl_->driver->getScreenSize().Height); }

int DesktopRenderer::framesPerSecond() const { return impl_->driver->getFPS(); }

void DesktopRenderer::close() {
    if (impl_->closed) return;
    impl_->closed = true;
    impl_->device->closeDevice();
    impl_->device->run();
}

}  // namespace app
