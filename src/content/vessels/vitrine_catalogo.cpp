/*
 * Photographs the vessel catalog. `prepararVitrineCatálogo` readies the output directory and the
 * shared catalog, then registers and loads a scene whose builder, `montarCena`, sets the light,
 * the water plane, the camera and a `VitrineCatálogo` holding the vessels. From there `update`
 * runs the show on a frame counter: `mostrar` swaps in a copy of the current template and
 * `enquadrarBarco` fits the camera to its box, then a screenshot is requested before the index
 * moves on. The directory and catalog must be ready before the scene loads, because the builder
 * copies the vessel list once.
 */
#include "content/vessels/vitrine_catalogo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "content/shared_state.h"
#include "content/vessels/catalogo_autorado.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/render_settings.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// Tries distances from near to far along one fixed direction and keeps the first at which all
// eight corners of the box fit. For L 20, W 5, H 4 the half diagonal is 10.5; with a 35 degree
// field on a wide screen the sphere distance is about 34.9, so the search starts near 15.7. If no
// step fits, the full sphere distance stays.
void enquadrarBarco(float L, float W, float H, float fov, float aspecto, SceneObject& câmera) {
    Vec3 centro{0, H * 0.4f, L * 0.5f};
    // From ahead of the starboard beam and above: bow, side and the load on deck at once.
    Vec3 direção = Vec3{0.7f, 0.55f, 0.5f}.normalized();
    float raio = 0.5f * std::sqrt(L * L + W * W + H * H);
    float meiaV = std::max(5.0f, fov) * 0.5f * engine::kDeg2Rad;
    // The 0.96 leaves a 4% margin inside the picture's edges. The floors on field of view and
    // aspect keep both tangents above zero, so the divisions by a sine below stay finite.
    float tanV = std::tan(meiaV) * 0.96f, tanH = std::tan(meiaV) * std::max(0.3f, aspecto) * 0.96f;
    // Come in from the bounding sphere's distance until a corner of the hull's box would leave
    // the picture: as close as the shape allows.
    float distância = raio / std::sin(std::min(meiaV, std::atan(tanH)));
    for (float f = 0.45f; f <= 1.0f; f += 0.025f) {
        float d = raio / std::sin(std::min(meiaV, std::atan(tanH))) * f;
        câmera.setPosition(centro + direção * d);
        câmera.lookAt(centro);
        bool cabe = true;
        for (float x : {-W / 2, W / 2})
            for (float y : {0.0f, H})
                for (float z : {0.0f, L}) {
                    Vec3 p = câmera.inverseTransformPoint({x, y, z});
                    // The depth test comes first: it stops the division for a corner at or behind
                    // the camera, whose ratios could otherwise pass as inside the picture.
                    if (p.z <= 0.1f || std::fabs(p.y / p.z) > tanV || std::fabs(p.x / p.z) > tanH) cabe = false;
                }
        if (cabe) {
            distância = d;
            break;
        }
    }
    câmera.setPosition(centro + direção * distância);
    câmera.lookAt(centro);
}

// `i` must be a valid index into `Barcos`; `update` checks that through `concluída`. An empty
// entry still removes the previous vessel and leaves the water bare.
void VitrineCatálogo::mostrar(int i) {
    if (atual_) world().destroy(atual_.get());
    atual_ = nullptr;
    ConfBarco* modelo = Barcos[static_cast<std::size_t>(i)].get();
    if (!modelo) return;
    SceneObject* copia = world().instantiate(modelo->object());
    atual_ = copia;
    auto* b = copia->getComponent<ConfBarco>();
    // Show a full load: cargo says at a glance what a vessel is for.
    for (auto& g : b->Embarcados)
        if (g && g->LayerEmbarcavel != 11)
            for (auto& item : g->object().children()) item->setActive(true);
    if (b->Classe == "LAN") copia->setLocalEulerAngles({1, 0, 0});
    // Sit at a plausible waterline for half a load.
    auto* caixa = copia->getComponent<engine::BoxVolume>();
    float altura = caixa ? caixa->size().y : 3.0f;
    // Ramps lengthen the box the camera must fit: a 20 m vessel with one 4 m ramp is framed as 24
    // m. Just the direct children of `Acessorio` tagged "Rampa" count.
    float comprimento = b->Comprimento;
    if (b->Acessorio)
        for (auto& a : b->Acessorio->children())
            if (auto* v = a->compareTag("Rampa") ? a->getComponent<engine::BoxVolume>() : nullptr) comprimento += v->size().z;
    copia->setLocalPosition({0, -b->Empuxo * 0.5f, 0});
    if (Câmera) {
        auto* cam = Câmera->getComponent<engine::Camera>();
        float aspecto = static_cast<float>(world().config().screenWidth) / std::max(1, world().config().screenHeight);
        enquadrarBarco(comprimento, b->Largura, altura, cam ? cam->fieldOfView : 40, aspecto, *Câmera);
    }
}

// Four calls per vessel: the first shows it, the third requests the picture, and the fourth keeps
// it standing before the counter resets. An empty entry uses its four calls too, so the frame
// total promised by `prepararVitrineCatálogo` holds.
void VitrineCatálogo::update() {
    if (concluída()) return;
    if (quadro_ == 0) mostrar(índice_);
    ++quadro_;
    if (quadro_ == kQuadrosPorBarco - 1) {
        ConfBarco* b = Barcos[static_cast<std::size_t>(índice_)].get();
        if (b) {
            std::string caminho = (std::filesystem::path(Diretório) / (b->Código() + ".png")).string();
            world().requestScreenshot(caminho);
            pedidos_.push_back(caminho);
        }
    }
    if (quadro_ >= kQuadrosPorBarco) {
        quadro_ = 0;
        ++índice_;
    }
}

namespace {

void montarCena(engine::World& world, const std::string& diretório) {
    SharedState estado = findSharedState(world);
    engine::RenderSettings& rs = world.renderSettings();
    rs.ambientIntensity = 1.0f;
    rs.ambientColor = Color{0.5f, 0.53f, 0.58f};
    rs.skyColor = Color{0.62f, 0.78f, 0.93f};
    rs.fog = false;
    rs.water = false;

    SceneObject* sol = world.createObject("Sol");
    sol->setEulerAngles({48, -35, 0});
    auto* luz = sol->addComponent<engine::Light>();
    luz->type = engine::LightType::Directional;
    luz->intensity = 1.15f;
    luz->color = Color{1.0f, 0.96f, 0.88f};
    luz->castShadows = false;  // stencil shadows leave streaks on the long flat roofs
    rs.sun = luz;

    // A plain plane at y = 0 stands in for the river, as the renderer's own water is switched off
    // above.
    SceneObject* rio = world.createObject("Rio");
    auto água = std::make_shared<engine::Material>("Água", Color{0.24f, 0.33f, 0.3f});
    água->smoothness = 0.7f;
    rio->addComponent<engine::MeshRenderer>(engine::makePlane(800, 800, 4), std::vector<engine::MaterialPtr>{água});
    rio->setPosition({0, 0, 30});

    SceneObject* câmera = world.createObject("Camera da vitrine");
    auto* cam = câmera->addComponent<engine::Camera>();
    cam->fieldOfView = 35;
    cam->nearClip = 0.2f;
    cam->farClip = 2000;

    SceneObject* diretor = world.createObject("Vitrine");
    auto* v = diretor->addComponent<VitrineCatálogo>();
    v->Diretório = diretório;
    v->Câmera = câmera;
    if (estado.biblioteca)
        for (auto& b : estado.biblioteca->Embarcações) v->Barcos.push_back(b);
}

}  // namespace

int prepararVitrineCatálogo(engine::World& world, const std::string& diretório, std::string* erro) {
    // The `error_code` overload reports failure without throwing, and an existing directory is no
    // error.
    std::error_code ec;
    std::filesystem::create_directories(diretório, ec);
    if (ec || !std::filesystem::is_directory(diretório)) {
        if (erro) *erro = "cannot create the directory " + diretório + (ec ? ": " + ec.message() : "");
        return -1;
    }
    SharedState estado = ensureSharedState(world);
    if (!estado.biblioteca) {
        if (erro) *erro = "the game's shared catalog could not be created";
        return -1;
    }
    // Filled only when empty, so a catalog that is already loaded is not added to again.
    if (estado.biblioteca->Embarcações.empty()) {
        std::string e;
        if (!MontarCatálogoAutorado(*estado.biblioteca, world, &e)) {
            if (erro) *erro = "the vessel catalog could not be read: " + e;
            return -1;
        }
    }
    // Ten vessels give 3 + 10 * 4 = 43 frames.
    const int barcos = static_cast<int>(estado.biblioteca->Embarcações.size());
    // The directory is captured by value because the registered builder outlives this call's
    // arguments.
    world.registerScene(kCenaVitrine, [diretório](engine::World& w) { montarCena(w, diretório); });
    world.loadSceneNow(kCenaVitrine);
    // One frame to start, the vessels in turn, and two for the last picture to be written.
    return 3 + barcos * VitrineCatálogo::kQuadrosPorBarco;
}
