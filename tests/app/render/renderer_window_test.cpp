// The renderer in a real window on a private Xvfb display: what the player would see.
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/render/desktop_renderer.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/input.h"
#include "platform/ui/widgets.h"
#include "test_scene.h"
#include "xvfb_display.h"

using namespace engine;
using test_support::TestScene;

namespace {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

/// A PNG read back through Irrlicht's own loader (null device: no window needed).
class Png {
public:
    explicit Png(const std::string& path) {
        irr::SIrrlichtCreationParameters p;
        p.DriverType = irr::video::EDT_NULL;
        p.LoggingLevel = irr::ELL_NONE;
        device_ = irr::createDeviceEx(p);
        if (device_) image_ = device_->getVideoDriver()->createImageFromFile(path.c_str());
    }
    ~Png() {
        if (image_) image_->drop();
        if (device_) device_->drop();
    }
    bool ok() const { return image_ != nullptr; }
    int width() const { return static_cast<int>(image_->getDimension().Width); }
    int height() const { return static_cast<int>(image_->getDimension().Height); }
    Pixel at(int x, int y) const {
        const irr::video::SColor c = image_->getPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y));
        return {static_cast<int>(c.getRed()), static_cast<int>(c.getGreen()), static_cast<int>(c.getBlue())};
    }
    /// Number of distinct colours over a coarse grid: a blank frame has one or two.
    std::size_t distinctColours() const {
        std::set<int> seen;
        for (int y = 0; y < height(); y += 4)
            for (int x = 0; x < width(); x += 4) {
                const Pixel p = at(x, y);
                seen.insert((p.r << 16) | (p.g << 8) | p.b);
            }
        return seen.size();
    }
    /// Pixels in the box (x, y, w, h) that satisfy `pred`.
    template <class F>
    int count(int x0, int y0, int w, int h, F pred) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height(), y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(width(), x0 + w); ++x)
                if (pred(at(x, y))) ++n;
        return n;
    }

private:
    irr::IrrlichtDevice* device_ = nullptr;
    irr::video::IImage* image_ = nullptr;
};

bool near(const Pixel& p, int r, int g, int b, int tol) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}
bool isMarker(const Pixel& p) { return near(p, 0, 255, 0, 12); }

class RendererWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = new test_support::XvfbDisplay(1280, 720);
        if (!display_->ok()) return;
        std::string error;
        app::RendererOptions ro;
        renderer_ = app::DesktopRenderer::create(ro, error).release();
        if (!renderer_) startError_ = error;
        test_support::keepGlDriversLoaded();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_->ok()) GTEST_SKIP() << "no Xvfb: " << display_->error();
        ASSERT_NE(renderer_, nullptr) << startError_;
        dir_ = std::filesystem::temp_directory_path() / ("tucunavi-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        WorldConfig cfg;
        cfg.dataDirectory = (dir_ / "data").string();
        cfg.picturesDirectory = (dir_ / "pics").string();
        world_ = std::make_unique<World>(cfg);
        scene_ = test_support::buildTestScene(*world_);
    }
    void TearDown() override {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    /// Runs frames the way the game loop does, then captures the last one.
    std::string shoot(const std::string& name, int frames = 3) {
        const std::string path = (dir_ / (name + ".png")).string();
        for (int i = 0; i < frames; ++i) {
            EXPECT_TRUE(renderer_->pumpEvents(*world_));
            if (i == frames - 1) world_->requestScreenshot(path);
            world_->step(1.0f / 60.0f);
            renderer_->draw(*world_);
        }
        if (const char* keep = std::getenv("TUCUNAVI_KEEP_SHOTS")) {
            std::error_code ec;
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return path;
    }
    Vec2 onScreen(const Vec3& p) const {
        return test_support::project(*scene_.camera, scene_.cameraComponent->fieldOfView, p, renderer_->width(),
                                     renderer_->height());
    }

    static test_support::XvfbDisplay* display_;
    static app::DesktopRenderer* renderer_;
    static std::string startError_;
    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
    TestScene scene_;
};

test_support::XvfbDisplay* RendererWindow::display_ = nullptr;
app::DesktopRenderer* RendererWindow::renderer_ = nullptr;
std::string RendererWindow::startError_;

}  // namespace

TEST_F(RendererWindow, ShowsTheSceneWithKnownColoursInTheirPlaces) {
    Png png(shoot("cena", 20));
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), renderer_->width());
    EXPECT_EQ(png.height(), renderer_->height());
    EXPECT_GT(png.distinctColours(), 200u) << "the frame looks blank";

    // The unlit marker shows its exact colour where the camera math puts it.
    const Vec2 m = onScreen(scene_.markerPosition);
    EXPECT_TRUE(isMarker(png.at(static_cast<int>(m.x), static_cast<int>(m.y))))
        << "marker expected at " << m.x << "," << m.y;
    // The lit hull keeps its red paint on the side facing the camera.
    const Vec2 h = onScreen(scene_.hullSidePoint);
    const Pixel hull = png.at(static_cast<int>(h.x), static_cast<int>(h.y));
    EXPECT_TRUE(hull.r > 80 && hull.r > 2 * hull.g && hull.r > 2 * hull.b)
        << "hull pixel " << hull.r << "," << hull.g << "," << hull.b;
    // The name plate above the hull: gold-to-orange glyph pixels around its centre.
    const Vec2 t = onScreen(scene_.plate->position());
    EXPECT_GT(png.count(static_cast<int>(t.x) - 150, static_cast<int>(t.y) - 30, 300, 60,
                        [](const Pixel& p) { return p.r > 200 && p.g > 80 && p.b < 90; }),
              100);
}

TEST_F(RendererWindow, DrawsWidgetsWithTheirTextAndColours) {
    Png png(shoot("widgets", 3));
    ASSERT_TRUE(png.ok());
    const float s = world_->ui().scaleFactor();
    // Inside the card, away from any control: the panel's own colour.
    const Pixel card = png.at(static_cast<int>((24 + 400) * s), static_cast<int>((24 + 150) * s));
    EXPECT_TRUE(near(card, 20, 77, 115, 10)) << card.r << "," << card.g << "," << card.b;
    // The title line holds white glyph pixels (the text was drawn, accents and all).
    EXPECT_GT(png.count(static_cast<int>(44 * s), static_cast<int>(38 * s), static_cast<int>(380 * s),
                        static_cast<int>(40 * s), [](const Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; }),
              300);
    // The enabled button is green; the disabled one is a faded red over the card.
    const Pixel buy = png.at(static_cast<int>((44 + 10) * s), static_cast<int>((124 + 30) * s));
    EXPECT_TRUE(buy.g > buy.r && buy.g > buy.b) << buy.r << "," << buy.g << "," << buy.b;
    const Pixel sell = png.at(static_cast<int>((244 + 10) * s), static_cast<int>((124 + 30) * s));
    EXPECT_GT(sell.r, sell.g);
    EXPECT_LT(sell.r, 200) << "a disabled button should look faded";
}

TEST_F(RendererWindow, DeactivatedDestroyedAndCulledObjectsVanishTheSameFrame) {
    const Vec2 m = onScreen(scene_.markerPosition);
    const int mx = static_cast<int>(m.x), my = static_cast<int>(m.y);
    {
        Png png(shoot("antes"));
        ASSERT_TRUE(png.ok());
        ASSERT_TRUE(isMarker(png.at(mx, my)));
    }
    scene_.marker->setActive(false);
    {
        Png png(shoot("inativo", 1));
        ASSERT_TRUE(png.ok());
        EXPECT_FALSE(isMarker(png.at(mx, my)));
    }
    scene_.marker->setActive(true);
    scene_.marker->setLayer(3);
    scene_.cameraComponent->hideLayer(3);
    {
        Png png(shoot("camada", 1));
        ASSERT_TRUE(png.ok());
        EXPECT_FALSE(isMarker(png.at(mx, my))) << "layer 3 is culled by this camera";
    }
    scene_.cameraComponent->showLayer(3);
    world_->destroy(scene_.marker);
    {
        Png png(shoot("destruido", 1));
        ASSERT_TRUE(png.ok());
        EXPECT_FALSE(isMarker(png.at(mx, my)));
    }
}

TEST_F(RendererWindow, EveryQualityLevelStillDrawsTheScene) {
    const Vec2 m = onScreen(scene_.markerPosition);
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        world_->setGraphicsQuality(level);
        Png png(shoot("qualidade" + std::to_string(level), 2));
        ASSERT_TRUE(png.ok());
        EXPECT_GT(png.distinctColours(), 100u);
        EXPECT_TRUE(isMarker(png.at(static_cast<int>(m.x), static_cast<int>(m.y))));
    }
}

TEST_F(RendererWindow, OrthographicCameraShowsItsSizeOfWorld) {
    // Straight down onto the marker with a half-height of 2 units: the 0.6-unit
    // marker covers 0.6 / 4 of the screen height.
    scene_.camera->setPosition(scene_.markerPosition + Vec3{0, 10, 0});
    scene_.camera->setEulerAngles({90, 0, 0});
    scene_.cameraComponent->orthographic = true;
    scene_.cameraComponent->orthographicSize = 2;
    scene_.marker->setEulerAngles({90, 0, 0});  // lie flat, facing up
    Png png(shoot("mapa", 2));
    ASSERT_TRUE(png.ok());
    const int h = png.height(), w = png.width();
    int rows = 0;
    for (int y = 0; y < h; ++y)
        if (isMarker(png.at(w / 2, y))) ++rows;
    EXPECT_NEAR(rows, h * 0.6 / 4.0, 3.0);
}

TEST_F(RendererWindow, TheSunCastsShadowsOnlyAtLevelsWithShadows) {
    // Low sun, camera straight above: the cabin's shadow falls on open water.
    SceneObject* sun = world_->renderSettings().sun->objectPtr();
    sun->setEulerAngles({30, 30, 0});
    const Vec3 d = sun->forward();
    const Vec3 cabinTop{0, 1.4f, -0.6f};
    const float t = (cabinTop.y + 0.1f) / -d.y;
    const Vec3 shadowPoint = cabinTop + d * t;        // on the water
    const Vec3 openWater{shadowPoint.x, -0.1f, -4.5f};  // same distance, nothing above it
    scene_.camera->setPosition({0.5f, 14, 0});
    scene_.camera->setEulerAngles({90, 0, 0});
    scene_.marker->setActive(false);
    scene_.panel->setActive(false);
    auto brightness = [&](const Png& png, const Vec3& p) {
        const Vec2 s = onScreen(p);
        const Pixel px = png.at(static_cast<int>(s.x), static_cast<int>(s.y));
        return px.r + px.g + px.b;
    };
    world_->setGraphicsQuality(5);
    {
        Png png(shoot("sombra", 2));
        ASSERT_TRUE(png.ok());
        EXPECT_LT(brightness(png, shadowPoint), brightness(png, openWater) * 0.8) << "no shadow on the water";
    }
    world_->setGraphicsQuality(1);
    {
        Png png(shoot("sem-sombra", 2));
        ASSERT_TRUE(png.ok());
        EXPECT_NEAR(brightness(png, shadowPoint), brightness(png, openWater), 30) << "level 1 has no shadows";
    }
}

TEST_F(RendererWindow, ACameraCanDrawIntoATextureThatAWidgetShows) {
    // A minimap: a second camera looks straight down into a texture, and an image
    // widget in the corner shows it. North (+z) must come out at the top.
    auto target = std::make_shared<Texture>("Minimapa", 256, 256);
    const Vec3 centre = scene_.markerPosition;
    SceneObject* mapCam = world_->createObject("CameraMapa");
    mapCam->setPosition(centre + Vec3{0, 5, 0});
    mapCam->setEulerAngles({90, 0, 0});
    auto* cam = mapCam->addComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 0.6f;  // 1.2 units tall: the two quads below fill it
    cam->targetTexture = target;
    scene_.marker->setPosition(centre - Vec3{0, 0, 0.3f});
    scene_.marker->setEulerAngles({90, 0, 0});
    SceneObject* north = world_->instantiate(*scene_.marker);
    north->setPosition(centre + Vec3{0, 0, 0.3f});
    auto red = std::make_shared<Material>("Norte", Color(1, 0, 0));
    red->unlit = true;
    red->doubleSided = true;
    north->getComponent<MeshRenderer>()->setMaterials({red});
    SceneObject* canvas = world_->createObject("TelaMapa");
    canvas->addComponent<Canvas>()->sortOrder = 5;
    SceneObject* mini = world_->createObject("Mapa", canvas);
    mini->addComponent<RectLayout>()->setFixed({1, 1}, {-20, -20}, {200, 200}, {1, 1});
    mini->addComponent<Image>()->texture = target;
    Png png(shoot("minimapa", 3));
    ASSERT_TRUE(png.ok());
    const float s = world_->ui().scaleFactor();
    const int cx = static_cast<int>(png.width() - (20 + 100) * s);
    const int top = static_cast<int>(png.height() - (20 + 150) * s), bottom = static_cast<int>(png.height() - (20 + 50) * s);
    const Pixel n = png.at(cx, top), m = png.at(cx, bottom);
    EXPECT_TRUE(near(n, 255, 0, 0, 12)) << "north " << n.r << "," << n.g << "," << n.b;
    EXPECT_TRUE(isMarker(m)) << "south " << m.r << "," << m.g << "," << m.b;
}

TEST_F(RendererWindow, ATextureCameraWithARefreshIntervalKeepsItsLastPictureInBetween) {
    auto target = std::make_shared<Texture>("Minimapa", 128, 128);
    const Vec3 centre = scene_.markerPosition;
    SceneObject* mapCam = world_->createObject("CameraMapa");
    mapCam->setPosition(centre + Vec3{0, 5, 0});
    mapCam->setEulerAngles({90, 0, 0});
    auto* cam = mapCam->addComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 0.3f;
    cam->targetTexture = target;
    cam->refreshInterval = 0.25f;
    scene_.marker->setPosition(centre);
    scene_.marker->setEulerAngles({90, 0, 0});
    auto cor = [](Color c) {
        auto m = std::make_shared<Material>("Marca", c);
        m->unlit = true;
        m->doubleSided = true;
        return m;
    };
    scene_.marker->getComponent<MeshRenderer>()->setMaterials({cor(Color(1, 0, 0))});
    SceneObject* canvas = world_->createObject("TelaMapa");
    canvas->addComponent<Canvas>()->sortOrder = 5;
    SceneObject* mini = world_->createObject("Mapa", canvas);
    mini->addComponent<RectLayout>()->setFixed({1, 1}, {-20, -20}, {200, 200}, {1, 1});
    mini->addComponent<Image>()->texture = target;
    const float s = world_->ui().scaleFactor();
    auto meio = [&](const Png& png) {
        return png.at(static_cast<int>(png.width() - 120 * s), static_cast<int>(png.height() - 120 * s));
    };
    struct Caso {
        Color marca;
        int quadros;      // of 1/60 s, from the change on
        int r, g, b;      // what the minimap shows
        const char* porquê;
    };
    const Caso casos[] = {
        {Color(1, 0, 0), 3, 255, 0, 0, "a new target is drawn at once"},
        {Color(0, 1, 0), 3, 255, 0, 0, "0.05 s later: the last picture"},
        {Color(0, 1, 0), 16, 0, 255, 0, "past the interval: a new picture"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        scene_.marker->getComponent<MeshRenderer>()->setMaterials({cor(c.marca)});
        Png png(shoot("intervalo" + std::to_string(n++), c.quadros));
        ASSERT_TRUE(png.ok());
        const Pixel p = meio(png);
        EXPECT_TRUE(near(p, c.r, c.g, c.b, 12)) << c.porquê << ": " << p.r << "," << p.g << "," << p.b;
    }
}

TEST_F(RendererWindow, OpenListsFocusedFieldsAndPressedButtonsLookTheirPart) {
    const float s = world_->ui().scaleFactor();
    auto* dd = world_->findObject("Porto")->getComponent<Dropdown>();
    auto* field = world_->findObject("Nome")->getComponent<InputField>();
    Png before(shoot("controles-antes", 2));
    ASSERT_TRUE(before.ok());
    // Press "Comprar" with the pointer and keep it held; open the list; focus the field.
    const Vec2 buy{(44 + 90) * s, (124 + 26) * s};
    world_->input().pointerMove(buy.x, buy.y);
    world_->input().pointerButton(true);
    world_->step(1.0f / 60.0f);  // the press lands (a press elsewhere would close the list)
    dd->show();
    field->activate();
    Png after(shoot("controles", 1));
    ASSERT_TRUE(after.ok());
    const Pixel up = before.at(static_cast<int>(buy.x - 60 * s), static_cast<int>(buy.y + 12 * s));
    const Pixel down = after.at(static_cast<int>(buy.x - 60 * s), static_cast<int>(buy.y + 12 * s));
    EXPECT_LT(down.g, up.g) << "a pressed button is darker";
    // The open list below the dropdown: light rows with dark option text.
    const Rect list = dd->listRect();
    ASSERT_GT(list.height, 0);
    EXPECT_GT(after.count(static_cast<int>(list.x), static_cast<int>(list.y), static_cast<int>(list.width),
                          static_cast<int>(list.height), [](const Pixel& p) { return p.r < 110 && p.g < 110 && p.b < 110; }),
              200)
        << "option texts";
    EXPECT_EQ(before.count(static_cast<int>(list.x), static_cast<int>(list.y), static_cast<int>(list.width),
                           static_cast<int>(list.height), [](const Pixel& p) { return p.r > 240 && p.g > 240 && p.b > 240; }),
              0)
        << "the list is not there while closed";
    world_->input().pointerButton(false);
}

TEST_F(RendererWindow, RotatedWidgetsTurnCounterClockwise) {
    // A steering wheel turns its image: top half red, bottom half green, turned 90°.
    auto picture = std::make_shared<Texture>("Volante", 64, 64, Color(0, 1, 0));
    picture->fillRect(0, 0, 64, 32, Color(1, 0, 0));
    SceneObject* canvas = world_->createObject("TelaVolante");
    canvas->addComponent<Canvas>()->sortOrder = 9;
    SceneObject* wheel = world_->createObject("Volante", canvas);
    wheel->addComponent<RectLayout>()->setFixed({0.5f, 0.5f}, {0, 0}, {200, 200});
    wheel->addComponent<Image>()->texture = picture;
    wheel->setLocalEulerAngles({0, 0, 90});
    Png png(shoot("volante", 2));
    ASSERT_TRUE(png.ok());
    const float s = world_->ui().scaleFactor();
    const int cx = png.width() / 2, cy = png.height() / 2, d = static_cast<int>(60 * s);
    // Counter-clockwise: the top half ends up on the left.
    EXPECT_TRUE(near(png.at(cx - d, cy), 255, 0, 0, 12));
    EXPECT_TRUE(near(png.at(cx + d, cy), 0, 255, 0, 12));
}

// At night a lamp reads as a lamp whatever its GL light reaches: a competitor's green
// sidelight of range 3 at the lights setting 0 (intensity 0) shows nothing, turned up (1.5,
// 3) it glows larger and brighter and mirrors on the water below it; without a glow the same
// lamp hardly shows (the fault: per-vertex lighting of a range-3 lamp lights almost no
// vertex), and seen from outside its sector it shows nothing.
TEST_F(RendererWindow, LampsGlowWithTheirIntensityAndMirrorOnTheWater) {
    RenderSettings& rs = world_->renderSettings();
    rs.sun->objectPtr()->setActive(false);
    rs.ambientIntensity = 0.1f;
    rs.reflectionIntensity = 0.1f;
    rs.skyColor = Color(0.03f, 0.05f, 0.12f);
    rs.fogColor = Color(0.02f, 0.03f, 0.06f);
    rs.water = true;
    rs.waterLevel = -0.1f;  // the scene's water plane
    scene_.marker->setActive(false);  // green as the lamp
    const Vec3 at{-4, 1.6f, -1};
    SceneObject* o = world_->createObject("Luz de boreste");
    o->setPosition(at);
    o->lookAt(scene_.camera->position());  // its sector's middle toward the camera
    auto* lamp = o->addComponent<Light>();
    lamp->type = LightType::Point;
    lamp->color = Color(0.1f, 1, 0.2f);
    lamp->range = 3;
    lamp->glow = 0.3f;
    lamp->glowArc = 112.5f;
    lamp->overWater = true;

    const Vec2 p = onScreen(at);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    ASSERT_TRUE(x > 60 && x < renderer_->width() - 60 && y > 60 && y < renderer_->height() - 150) << x << "," << y;
    auto green = [](const Pixel& q) { return q.g > 70 && q.g > q.r + 40 && q.g > q.b + 30; };
    struct Shot {
        int lamp, streak;
    };
    auto look = [&](const std::string& name, float intensity, float glow, float arc) {
        lamp->intensity = intensity;
        lamp->glow = glow;
        lamp->glowArc = arc;
        Png png(shoot(name, 2));
        EXPECT_TRUE(png.ok());
        if (!png.ok()) return Shot{};
        // Around the lamp, and the column of water under it toward the camera.
        return Shot{png.count(x - 40, y - 40, 80, 80, green), png.count(x - 30, y + 25, 60, renderer_->height() - y - 25, green)};
    };
    const Shot off = look("luz-0", 0, 0.3f, 112.5f);
    const Shot half = look("luz-3", 1.5f, 0.3f, 112.5f);
    const Shot full = look("luz-6", 3, 0.3f, 112.5f);
    const Shot bare = look("luz-6-sem-brilho", 3, 0, 112.5f);
    EXPECT_LT(off.lamp, 5) << "a lamp at 0 is off";
    EXPECT_LT(off.streak, 5);
    EXPECT_GT(half.lamp, 30);
    EXPECT_GT(full.lamp, half.lamp + 20) << "larger and brighter with the intensity";
    EXPECT_GT(full.streak, 20) << "mirrored on the water";
    EXPECT_GT(full.lamp, bare.lamp + 40) << "the glow, not the GL light, makes it read";
    o->lookAt(at * 2 - scene_.camera->position());  // its screen toward the camera
    const Shot away = look("luz-6-virada", 3, 0.3f, 112.5f);
    EXPECT_LT(away.lamp, 5) << "outside its sector";
    EXPECT_LT(away.streak, 5);
}
