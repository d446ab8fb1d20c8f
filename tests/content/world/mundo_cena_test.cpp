// The world in a scene: chunk templates stay light, tiles and buildings are there, windows are night-only.
#include <gtest/gtest.h>

#include "geografia_real.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "world/geo/camadas_desenho.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/trecho_terreno.h"

// Builds the scene once from the authored river data, then checks the handles it returns in turn:
// terrain templates, water, buildings with their windows and reflections, and named structures. An
// ASSERT guards what later lines dereference, so a missing root ends the test there, while an
// EXPECT lets the remaining checks run.
TEST(MundoNaCena, TemplatesTilesBuildingsAndNightWindows) {
    const GeografiaRio* geo = geografiaReal();
    ASSERT_NE(geo, nullptr);
    engine::World w;
    MundoNaCena m = MontarMundoNaCena(w, *geo);
    ASSERT_EQ(m.TerrenosPrefab.size(), static_cast<std::size_t>(GeradorTrecho::kColunas * GeradorTrecho::kLinhas));
    for (engine::SceneObject* t : m.TerrenosPrefab) {
        EXPECT_TRUE(t->isTemplate());
        EXPECT_NE(t->getComponent<TrechoTerreno>(), nullptr);
        EXPECT_EQ(t->getComponent<engine::MeshRenderer>(), nullptr) << "geometry is built on instantiation";
        // The template sits at its chunk's corner; the centre is 250 further on x and z.
        const auto* b = t->getComponent<TrechoTerreno>();
        // Compared exactly, so the template must be placed by this same function from its own
        // column and row.
        EXPECT_EQ(t->position(), GeradorTrecho::posição(b->coluna, b->linha));
    }
    ASSERT_NE(m.Aguas, nullptr);
    EXPECT_GT(m.Aguas->childCount(), 10u);
    for (auto& a : m.Aguas->children()) {
        ASSERT_NE(a->getComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(a->position().y, 0.0f);
    }
    ASSERT_NE(m.Edificios, nullptr);
    int noturnos = 0, prédios = 0;
    for (auto& c : m.Edificios->children()) {
        auto* r = c->getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr) << c->name();
        // Layer 2 marks the windows objects; a child on a layer other than these two fails the
        // check below.
        if (c->layer() == 2) {
            ++noturnos;
            ASSERT_NE(r->material(), nullptr);
            EXPECT_NE(r->material()->emission, engine::Color::black()) << "lit windows glow";
        } else {
            EXPECT_EQ(c->layer(), kCamadaPrédios) << c->name() << ": the blocks the minimap leaves out";
            ++prédios;
        }
    }
    // These floors also keep the loop from passing on an empty list.
    EXPECT_GT(prédios, 200);
    EXPECT_GT(noturnos, 200);
    // The waterfront's windows shine on the river: streaks under their windows object (so
    // night-only with it), flat on the water, facing up, never ashore.
    int reflexos = 0;
    for (auto& c : m.Edificios->children())
        for (auto& f : c->children()) {
            // Counts every grandchild, so an object hung under a daytime block fails the layer
            // check.
            ++reflexos;
            EXPECT_EQ(c->layer(), 2) << f->name();
            auto* r = f->getComponent<engine::MeshRenderer>();
            ASSERT_NE(r, nullptr) << f->name();
            EXPECT_TRUE(r->material()->isTransparent());
            EXPECT_TRUE(r->mesh->validate().empty()) << r->mesh->validate();
            const auto& v = r->mesh->vertices;
            const auto& t = r->mesh->subMeshes[0];
            // Indices come in threes. With a = (0,0,0), b = (0,0,1), d = (1,0,0) the cross
            // product's y is 1; swapping b and d gives -1, and a zero-area triangle gives 0, which
            // fails too.
            for (std::size_t k = 0; k < t.size(); k += 3) {
                const engine::Vec3 a = v[t[k]], b = v[t[k + 1]], d = v[t[k + 2]];
                EXPECT_GT(engine::cross(b - a, d - a).y, 0.0f) << f->name() << " faces up";
            }
            // Samples vertices 0, 4, 8 and so on, in world space because the map is queried by
            // world x and z.
            for (std::size_t k = 0; k < v.size(); k += 4) {
                const engine::Vec3 p = f->localToWorld().transformPoint(v[k]);
                EXPECT_NEAR(p.y, 0.06f, 1e-3) << f->name();
                EXPECT_TRUE(geo->mundo->mapa().éÁgua(p.x, p.z)) << f->name() << " starts on the water";
            }
        }
    // Without streaks the checks above would never run.
    EXPECT_GT(reflexos, 20);
    ASSERT_NE(m.Estruturas, nullptr);
    EXPECT_NE(m.Estruturas->find("Porto de Manaus"), nullptr);
    EXPECT_NE(m.Estruturas->find("Porto de Parintins"), nullptr);
}
