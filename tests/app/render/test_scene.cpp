/*
 * Fills a world with a fixed scene that brings together lit, transparent and unlit meshes, two
 * lights, fog, particles, 3D text and widgets, and predicts where its points land on the screen.
 * buildTestScene gets the hull mesh from makeHull, which adds it polygon by polygon, and hands
 * back the objects and world points worth looking at; project turns such a point into a pixel. The
 * result holds plain pointers to objects made by the world.
 */
#include "test_scene.h"

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/render/text3d.h"
#include "platform/ui/widgets.h"

using namespace engine;

namespace test_support {

namespace {

/// Appends a flat convex polygon to `slot`, facing away from `inside`.
void addPolygon(Mesh& m, std::size_t slot, const std::vector<Vec3>& pts, const Vec3& inside) {
    Vec3 c;
    for (auto& p : pts) c += p;
    c = c / static_cast<float>(pts.size());
    // The first three points fix the normal for the whole polygon, so they must not lie on one
    // line.
    Vec3 n = cross(pts[1] - pts[0], pts[2] - pts[0]).normalized();
    // Points may come in either turning direction. The hull's bottom gives an upward normal at
    // first, but its centre lies below `inside`, so the dot product is negative and the normal is
    // turned down.
    if (dot(n, c - inside) < 0) n = -n;
    // Each polygon adds its own vertices, even at corners shared with a neighbour, so that each
    // face keeps its flat normal.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (auto& p : pts) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back({0, 0});
    }
    // A fan from the first point, which needs a convex outline: five points give the triangles 0 1
    // 2, 0 2 3 and 0 3 4. Where a triangle turns against the normal, its last two corners are
    // swapped.
    for (std::uint32_t i = 1; i + 1 < pts.size(); ++i) {
        std::uint32_t a = base, b = base + i, d = base + i + 1;
        if (dot(cross(m.vertices[b] - m.vertices[a], m.vertices[d] - m.vertices[a]), n) < 0) std::swap(b, d);
        m.subMeshes[slot].insert(m.subMeshes[slot].end(), {a, b, d});
    }
}

MeshPtr makeHull() {
    auto m = std::make_shared<Mesh>("casco");
    m->subMeshes.resize(2);  // 0 sides and bottom, 1 deck
    const Vec3 sl{-1, 0.5f, -2}, sr{1, 0.5f, -2}, ml{-1, 0.5f, 1}, mr{1, 0.5f, 1}, bw{0, 0.6f, 2.6f};
    const Vec3 bsl{-0.7f, -0.4f, -2}, bsr{0.7f, -0.4f, -2}, bml{-0.7f, -0.4f, 1}, bmr{0.7f, -0.4f, 1}, bbw{0, -0.4f, 2.2f};
    // Any point well inside the hull would do; it only decides which side of each face is outward.
    const Vec3 in{0, 0.05f, 0};
    addPolygon(*m, 1, {sl, ml, bw, mr, sr}, in);
    addPolygon(*m, 0, {sl, ml, bml, bsl}, in);
    addPolygon(*m, 0, {sr, mr, bmr, bsr}, in);
    addPolygon(*m, 0, {ml, bw, bbw, bml}, in);
    addPolygon(*m, 0, {mr, bw, bbw, bmr}, in);
    addPolygon(*m, 0, {sl, sr, bsr, bsl}, in);
    addPolygon(*m, 0, {bsl, bml, bbw, bmr, bsr}, in);
    return m;
}

}  // namespace

TestScene buildTestScene(World& world) {
    TestScene s;
    RenderSettings& rs = world.renderSettings();
    rs.ambientIntensity = 1;
    rs.fog = true;

    s.camera = world.createObject("Camera");
    s.camera->setPosition({-6, 3.2f, -7.5f});
    s.camera->lookAt({0, 0.3f, 0});
    s.cameraComponent = s.camera->addComponent<Camera>();
    s.cameraComponent->farClip = 400;

    SceneObject* sun = world.createObject("Sol");
    sun->setEulerAngles({50, 30, 0});
    auto* light = sun->addComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.1f;
    light->castShadows = true;
    light->color = Color(1, 0.96f, 0.88f);
    rs.sun = light;

    SceneObject* lamp = world.createObject("Lanterna");
    lamp->setPosition({2, 2, -1});
    auto* point = lamp->addComponent<Light>();
    point->type = LightType::Point;
    point->range = 6;
    point->color = Color(1, 0.8f, 0.5f);

    SceneObject* water = world.createObject("Agua");
    // Puts the surface between the hull's bottom at -0.4 and its deck at 0.5, so the boat sits in
    // the water.
    water->setPosition({0, -0.1f, 0});
    auto waterMat = std::make_shared<Material>("Rio", Color(0.12f, 0.36f, 0.48f));
    waterMat->smoothness = 0.8f;
    water->addComponent<MeshRenderer>(makePlane(1000, 1000, 8), std::vector<MaterialPtr>{waterMat});

    s.hull = world.createObject("Barco");
    auto paint = std::make_shared<Material>("Vermelho", kHullColour);
    auto deck = std::make_shared<Material>("Convés", Color(0.92f, 0.9f, 0.84f));
    // The material order follows the sub-mesh slots of makeHull: paint on 0, deck on 1.
    s.hull->addComponent<MeshRenderer>(makeHull(), std::vector<MaterialPtr>{paint, deck});
    // The port side slopes from x = -1 at y = 0.5 to x = -0.7 at y = -0.4; halfway, at y = 0.05,
    // it passes x = -0.85. That height is also above the water.
    s.hullSidePoint = {-0.85f, 0.05f, -0.5f};

    SceneObject* cabin = world.createObject("Cabine", s.hull);
    // The box is 0.9 high, so its centre at 0.95 puts its base at 0.5, on the deck.
    cabin->setLocalPosition({0, 0.95f, -0.6f});
    auto glass = std::make_shared<Material>("Vidro", Color(0.6f, 0.8f, 0.95f, 0.55f));
    glass->blendMode = BlendMode::Transparent;
    cabin->addComponent<MeshRenderer>(makeBox({1.4f, 0.9f, 1.6f}), std::vector<MaterialPtr>{glass});

    SceneObject* spray = world.createObject("Espuma", s.hull);
    spray->setLocalPosition({0, 0.1f, -2.1f});
    spray->setLocalEulerAngles({-30, 180, 0});
    auto* pe = spray->addComponent<ParticleEmitter>();
    pe->startSpeed = 3;
    pe->startSize = 0.35f;
    pe->startColor = Color(1, 1, 1, 0.8f);
    pe->gravityModifier = 0.3f;
    pe->emissionRate = 80;
    pe->lifetime = 1.2f;

    s.plate = world.createObject("Placa");
    // The target of the turn is the camera's position mirrored through the plate, here (6, 2.1,
    // 7.1); taking the height from the plate itself keeps it upright.
    s.plate->setPosition({0, 2.1f, -0.2f});
    // Readable from its -z side: turn that side toward the camera.
    s.plate->lookAt(s.plate->position() * 2 - Vec3{s.camera->position().x, s.plate->position().y, s.camera->position().z});
    auto* text = s.plate->addComponent<Text3D>();
    text->text = "TUCUNAVI";
    text->characterSize = 0.55f;
    text->bold = true;
    text->setGradient(Color(1, 0.92f, 0.2f), Color(1, 0.45f, 0.05f));

    s.marker = world.createObject("Marcador");
    s.markerPosition = {-3.2f, 1.2f, -1.5f};
    s.marker->setPosition(s.markerPosition);
    auto green = std::make_shared<Material>("Marcador", kMarkerColour);
    // Without lighting the marker keeps its plain colour whatever the sun and lamp do, and drawing
    // both sides shows it without a turn toward the camera.
    green->unlit = true;
    green->doubleSided = true;
    s.marker->addComponent<MeshRenderer>(makeQuad(0.6f, 0.6f), std::vector<MaterialPtr>{green});

    // Widgets: a sale card with Portuguese text, a button, a slider, a dropdown and a field.
    SceneObject* canvas = world.createObject("Tela");
    canvas->addComponent<Canvas>();
    s.panel = world.createObject("Cartao", canvas);
    s.panel->addComponent<RectLayout>()->setFixed({0, 0}, {24, 24}, {420, 250}, {0, 0});
    s.panel->addComponent<Panel>()->color = kPanelColour;

    SceneObject* title = world.createObject("Titulo", s.panel);
    title->addComponent<RectLayout>()->setFixed({0, 0}, {20, 14}, {380, 40}, {0, 0});
    auto* titleLabel = title->addComponent<Label>("Embarcação à venda");
    titleLabel->fontSize = 26;
    titleLabel->bold = true;
    titleLabel->color = Color::white();

    SceneObject* price = world.createObject("Preco", s.panel);
    price->addComponent<RectLayout>()->setFixed({0, 0}, {20, 56}, {380, 30}, {0, 0});
    auto* priceLabel = price->addComponent<Label>("R$ 12500 · Manaus → Parintins");
    priceLabel->fontSize = 18;
    priceLabel->color = Color(0.85f, 0.93f, 1.0f);

    SceneObject* buy = world.createObject("Comprar", s.panel);
    buy->addComponent<RectLayout>()->setFixed({0, 0}, {20, 100}, {180, 52}, {0, 0});
    buy->addComponent<Button>()->color = Color(0.2f, 0.72f, 0.38f);
    SceneObject* buyText = world.createObject("Texto", buy);
    auto* bl = buyText->addComponent<Label>("Comprar");
    bl->fontSize = 22;
    bl->bold = true;
    bl->color = Color::white();
    bl->horizontal = HAlign::Center;
    bl->vertical = VAlign::Middle;

    SceneObject* sell = world.createObject("Vender", s.panel);
    sell->addComponent<RectLayout>()->setFixed({0, 0}, {220, 100}, {180, 52}, {0, 0});
    auto* sellButton = sell->addComponent<Button>();
    sellButton->color = Color(0.85f, 0.3f, 0.25f);
    sellButton->interactable = false;
    SceneObject* sellText = world.createObject("Texto", sell);
    auto* sl = sellText->addComponent<Label>("Vender");
    sl->fontSize = 22;
    sl->bold = true;
    sl->color = Color::white();
    sl->horizontal = HAlign::Center;
    sl->vertical = VAlign::Middle;

    SceneObject* slider = world.createObject("Distancia", s.panel);
    slider->addComponent<RectLayout>()->setFixed({0, 0}, {20, 170}, {380, 30}, {0, 0});
    slider->addComponent<Slider>()->setValue(0.6f);

    SceneObject* field = world.createObject("Nome", s.panel);
    // The rows of the card follow one another by hand-set offsets: the slider ends at 200 and the
    // field runs from 206 to 240, within the card's 250.
    field->addComponent<RectLayout>()->setFixed({0, 0}, {20, 206}, {380, 34}, {0, 0});
    auto* input = field->addComponent<InputField>();
    input->setText("Boto-cor-de-rosa");
    input->fontSize = 18;

    SceneObject* port = world.createObject("Porto", canvas);
    port->addComponent<RectLayout>()->setFixed({1, 0}, {-24, 24}, {260, 44}, {1, 0});
    auto* dd = port->addComponent<Dropdown>();
    dd->addOptions({"Manaus", "Itacoatiara", "Parintins", "Santarém"});
    dd->fontSize = 20;
    return s;
}

Vec2 project(const SceneObject& camera, float fieldOfView, const Vec3& point, int w, int h) {
    const Vec3 v = camera.inverseTransformPoint(point);
    const float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const float nx = v.x / (v.z * t * aspect), ny = v.y / (v.z * t);
    return {(nx + 1) * 0.5f * w, (1 - ny) * 0.5f * h};
}

}  // namespace test_support
