// What each camera rig of every authored vessel sees: rays cast through the middle of the
// commander's view must reach the river, not a post, a mast or a cabin wall of the vessel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "catalog/catalogo_dados.h"
#include "catalog/conf_barco.h"
#include "catalog/data_path.h"
#include "content/vessels/modelo_embarcacao.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

struct Acerto {
    float t = 1e9f;
    std::string onde;
};

// Möller–Trumbore, both faces.
bool raioTriângulo(Vec3 o, Vec3 d, Vec3 a, Vec3 b, Vec3 c, float& t) {
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = engine::cross(d, e2);
    float det = engine::dot(e1, p);
    if (std::fabs(det) < 1e-9f) return false;
    float inv = 1.0f / det;
    Vec3 s = o - a;
    float u = engine::dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    Vec3 q = engine::cross(s, e1);
    float v = engine::dot(d, q) * inv;
    if (v < 0 || u + v > 1) return false;
    t = engine::dot(e2, q) * inv;
    return t > 0;
}

std::string caminho(const SceneObject* o) {
    std::string s = o->name();
    for (const SceneObject* p = o->parent(); p && p->parent(); p = p->parent()) s = p->name() + "/" + s;
    return s;
}

void lançar(const SceneObject& o, Vec3 origem, Vec3 dir, Acerto& melhor) {
    if (o.name() == "Cameras" || o.name() == "Painel" || o.name() == "Assentos" || o.name().rfind("Carga ", 0) == 0)
        return;
    if (auto* r = o.getComponent<engine::MeshRenderer>(); r && r->mesh) {
        const engine::Mat4 m = o.localToWorld();
        const auto& v = r->mesh->vertices;
        for (std::size_t s = 0; s < r->mesh->subMeshes.size(); ++s) {
            if (o.name() == "Vidro" && s == 0) continue;  // panes: seen through
            const auto& tri = r->mesh->subMeshes[s];
            for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
                float t;
                if (raioTriângulo(origem, dir, m.transformPoint(v[tri[i]]), m.transformPoint(v[tri[i + 1]]),
                                  m.transformPoint(v[tri[i + 2]]), t) &&
                    t < melhor.t) {
                    melhor.t = t;
                    melhor.onde = caminho(&o) + " slot " + std::to_string(s);
                }
            }
        }
    }
    for (const auto& c : o.children()) lançar(*c, origem, dir, melhor);
}

class VistasCamera : public ::testing::Test {
protected:
    void SetUp() override {
        leitura_ = LerCatalogo(dataPath("catalog"));
        ASSERT_TRUE(leitura_.ok) << leitura_.erro;
        dir_ = std::filesystem::temp_directory_path() / ("tucunavi-vistas-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::WorldConfig c;
        c.dataDirectory = dir_.string();
        world_ = std::make_unique<engine::World>(c);
    }
    void TearDown() override {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LeituraCatalogo leitura_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
};

// The middle of the commander's view, from 10° below the horizon to a little above it: the
// first thing each ray meets must be the river or something well ahead (the bow, the far
// end of a long roof), never a post, a mast, a window frame or a wall next to the eye. The
// load on deck and the passengers' seats are what the vessel carries, so they may be seen.
TEST_F(VistasCamera, TheCommanderLooksOutOverTheBow) {
    for (const DadosEmbarcação& d : leitura_.dados.Embarcações) {
        ConfBarco* b = ConstruirModeloEmbarcação(*world_, d);
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(b->Código());
        SceneObject* rig = b->Cameras->child(0);
        const Vec3 olho = rig->position();
        for (float pitch : {-10.0f, -5.0f, 0.0f, 5.0f})
            for (float yaw : {-10.0f, -5.0f, 0.0f, 5.0f, 10.0f}) {
                const Vec3 dir = (engine::Quat::euler({-pitch, yaw, 0}) * Vec3::forward()).normalized();
                Acerto a;
                lançar(b->object(), olho, dir, a);
                EXPECT_GT(a.t, 3.0f) << "pitch " << pitch << " yaw " << yaw << ": " << a.onde << " at " << a.t;
            }
    }
}

// The bow and stern views look out from where nothing stands right in front of the lens.
TEST_F(VistasCamera, TheOnboardViewsAreNotBlockedAtTheLens) {
    for (const DadosEmbarcação& d : leitura_.dados.Embarcações) {
        ConfBarco* b = ConstruirModeloEmbarcação(*world_, d);
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(b->Código());
        for (std::size_t r = 1; r + 1 < b->Cameras->childCount(); ++r) {
            SceneObject* rig = b->Cameras->child(r);
            for (float pitch : {0.0f, 10.0f})
                for (float yaw : {-15.0f, 0.0f, 15.0f}) {
                    const Vec3 dir = (rig->rotation() * engine::Quat::euler({-pitch, yaw, 0}) * Vec3::forward()).normalized();
                    Acerto a;
                    lançar(b->object(), rig->position(), dir, a);
                    EXPECT_GT(a.t, 2.0f) << rig->name() << " pitch " << pitch << " yaw " << yaw << ": " << a.onde;
                }
        }
    }
}

// The external view at the ends of its slider (0.3 and 3 lengths), placed the way the voyage
// places it: above the river and outside the hull's box, with the vessel ahead of the lens.
TEST_F(VistasCamera, TheExternalViewStaysAboveTheRiverAndOutsideTheHull) {
    for (const DadosEmbarcação& d : leitura_.dados.Embarcações) {
        ConfBarco* b = ConstruirModeloEmbarcação(*world_, d);
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(b->Código());
        SceneObject* externa = b->Cameras->child(b->Cameras->childCount() - 1);
        externa->setLocalPosition({0.1f, 0, d.Comprimento / 2});
        for (float distância : {0.3f, 3.0f}) {
            externa->child(0)->setLocalPosition({0, 0.5f, -(distância * d.Comprimento)});
            const Vec3 lente = externa->child(0)->position();
            EXPECT_GT(lente.y, d.Altura + 1.0f) << distância;
            EXPECT_GT(std::fabs(lente.x), d.Largura / 2) << distância;
            const Vec3 meio{0, d.Altura, d.Comprimento / 2};
            EXPECT_GT(engine::dot(externa->child(0)->forward(), (meio - lente).normalized()), 0.8f) << distância;
        }
    }
}

}  // namespace
