/*
 * Builds vessel models from the authored catalog data and checks what the rest of the game relies
 * on. A model is a template whose parts are reached through references and child indices, so the
 * tests verify counts, order, tags and placement. They then follow the path the game takes: copy
 * the template, configure the copy, and dress it through Biblioteca. The last test feeds in odd
 * data and expects a usable model. The catalog is read once for the suite, while each test has its
 * own world.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "catalog/biblioteca.h"
#include "catalog/catalogo_dados.h"
#include "catalog/conf_barco.h"
#include "catalog/data_path.h"
#include "catalog/embarcaveis.h"
#include "content/vessels/catalogo_autorado.h"
#include "content/vessels/modelo_embarcacao.h"
#include "platform/core/world.h"
#include "platform/physics/volume.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/text3d.h"

using engine::SceneObject;

namespace {

// Reading the catalog is shared because the tests do not change it; worlds are not shared, since
// building models adds objects to them.
class Modelos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        leitura_ = new LeituraCatalogo(LerCatalogo(dataPath("catalog")));
    }
    static void TearDownTestSuite() {
        delete leitura_;
        leitura_ = nullptr;
    }
    void SetUp() override {
        // A failure here also keeps the test body from running on an unread catalog.
        ASSERT_TRUE(leitura_->ok) << leitura_->erro;
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("tucunavi-models-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::WorldConfig c;
        c.dataDirectory = dir_.string();
        c.picturesDirectory = (dir_ / "pictures").string();
        world_ = std::make_unique<engine::World>(c);
    }
    void TearDown() override {
        // The world is destroyed before its data directory is deleted, so nothing it does on
        // closing meets a missing folder.
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::vector<DadosEmbarcação>& vessels() const { return leitura_->dados.Embarcações; }

    static LeituraCatalogo* leitura_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
};
LeituraCatalogo* Modelos::leitura_ = nullptr;

// Passes null through, so a missing part shows up as a failed check with a label and not as a
// crash.
engine::MeshRenderer* renderer(const SceneObject* o) { return o ? o->getComponent<engine::MeshRenderer>() : nullptr; }

// Checks that a mesh is well formed and has exactly one material per submesh. A fatal check in
// this helper returns from the helper alone; the calling test carries on.
void esperarMalha(const engine::MeshRenderer* r, std::size_t slots, const std::string& o) {
    ASSERT_NE(r, nullptr) << o;
    ASSERT_TRUE(r->mesh) << o;
    EXPECT_EQ(r->mesh->validate(), "") << o;
    EXPECT_EQ(r->mesh->subMeshCount(), slots) << o;
    EXPECT_EQ(r->materials.size(), slots) << o;
}

TEST_F(Modelos, EveryAuthoredVesselHasTheChildStructureTheGameReads) {
    ASSERT_GE(vessels().size(), 25u);
    for (const DadosEmbarcação& d : vessels()) {
        SCOPED_TRACE(d.Modelo + " (" + d.Classe + ")");
        ConfBarco* b = ConstruirModeloEmbarcação(*world_, d);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->object().isTemplate());
        EXPECT_EQ(b->object().name(), b->Código());
        EXPECT_EQ(b->Classe, d.Classe);
        EXPECT_EQ(b->AguaRefer, d.AguaRefer);

        esperarMalha(b->VesselMalha.get(), 7, "hull");
        // The right number of slots is not enough: an empty one would leave a paint choice with
        // nothing to colour.
        for (std::size_t s = 0; s < 7; ++s) EXPECT_FALSE(b->VesselMalha->mesh->subMeshes[s].empty()) << "hull slot " << s;
        esperarMalha(b->Vidro.get(), 2, "glazing");
        ASSERT_TRUE(b->PortaSist);
        esperarMalha(renderer(b->PortaSist.get()), 3, "doors");
        esperarMalha(b->Forro.get(), 1, "lining");
        esperarMalha(b->Bandeira.get(), 1, "flag");
        EXPECT_TRUE(b->Bandeira->materials[0]->mainTexture);

        ASSERT_TRUE(b->Bombordo && b->Boreste);
        EXPECT_LT(b->Bombordo->object().localPosition().x, 0);
        EXPECT_GT(b->Boreste->object().localPosition().x, 0);
        // Each plate's readable side (local -z) faces outboard.
        EXPECT_LT(b->Bombordo->object().transformDirection({0, 0, -1}).x, -0.9f);
        EXPECT_GT(b->Boreste->object().transformDirection({0, 0, -1}).x, 0.9f);

        ASSERT_TRUE(b->Holofote);
        auto* holofote = b->Holofote->getComponent<engine::Light>();
        ASSERT_NE(holofote, nullptr);
        EXPECT_EQ(holofote->type, engine::LightType::Spot);
        ASSERT_TRUE(b->Fumaça);
        // Smoke starts hidden in the template, so copies do not smoke until something turns it on.
        EXPECT_FALSE(b->Fumaça->object().activeSelf());

        ASSERT_TRUE(b->Painel);
        // The helm's parts are found by index, so these positions are part of the contract:
        // inserting a child before them would shift what the game reads.
        ASSERT_NE(b->Painel->child(0), nullptr);
        ASSERT_NE(b->Painel->child(1), nullptr);
        EXPECT_NE(b->Painel->child(1)->child(1), nullptr);
        ASSERT_NE(b->Painel->child(3), nullptr);
        EXPECT_NE(b->Painel->child(3)->child(1), nullptr);
        // The wheel turns about the helm's y, which leans up and back toward the commander.
        engine::Vec3 eixo = b->Painel->transformDirection({0, 1, 0});
        EXPECT_GT(eixo.y, 0.3f);
        EXPECT_LT(eixo.z, -0.3f);

        ASSERT_TRUE(b->Cameras);
        // Two rigs are the minimum, an inside and an outside one: a catalog value of 0 or 1 still
        // gives 2.
        ASSERT_EQ(static_cast<int>(b->Cameras->childCount()), std::max(2, d.Cameras));
        EXPECT_NE(b->Cameras->child(0)->getComponent<engine::Camera>(), nullptr);
        // The outside rig comes last whatever the count. Its camera is on a child, so the rig
        // itself works as the pivot, while the first rig carries its camera directly.
        SceneObject* externa = b->Cameras->child(b->Cameras->childCount() - 1);
        ASSERT_NE(externa->child(0), nullptr);
        EXPECT_NE(externa->child(0)->getComponent<engine::Camera>(), nullptr);
        for (auto& rig : b->Cameras->children()) EXPECT_FALSE(rig->activeSelf());
        // The customization's close view pulls the camera a quarter length back from the
        // rig's pivot: it must land outside the hull.
        engine::Vec3 perto = externa->transformPoint({0, 0.8f, -0.25f * d.Comprimento});
        // For a vessel 12 long the camera goes back 3 from the pivot, and its sideways distance
        // from the centreline must then exceed half the beam.
        EXPECT_GT(std::fabs(perto.x), d.Largura / 2) << "close view inside the hull";

        ASSERT_TRUE(b->Cadeira);
        ASSERT_EQ(static_cast<int>(b->Cadeira->childCount()), d.TotalAssentos());
        // Seat 0 belongs to the commander and has no kind, so the count by tag below starts at 1.
        EXPECT_EQ(b->Cadeira->child(0)->tag(), "Untagged");
        std::map<std::string, int> tags;
        for (std::size_t i = 1; i < b->Cadeira->childCount(); ++i) {
            SceneObject* s = b->Cadeira->child(i);
            ++tags[s->tag()];
            auto* r = renderer(s);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->materials.size(), 2u);
        }
        // Looking up a tag that was not seen gives 0, so vessels without that kind of seat compare
        // correctly.
        EXPECT_EQ(tags["Cadeira"], d.Cadeiras);
        EXPECT_EQ(tags["Poltrona"], d.Poltronas);
        EXPECT_EQ(tags["Rede"], d.Redes);

        ASSERT_TRUE(b->Defensas);
        ASSERT_EQ(static_cast<int>(b->Defensas->childCount()), d.Defensas);
        for (auto& f : b->Defensas->children()) esperarMalha(renderer(f->child(1)), 2, "fender rubber");
        if (d.Defensas > 0) {
            // fabs accepts a fender on either side. With 0.15 taken off, the distance must be
            // within 0.3 of half the beam.
            float x = std::fabs(b->Defensas->child(0)->localPosition().x) - 0.15f;
            EXPECT_NEAR(x, d.Largura / 2, 0.3f) << "side spray sits at the hull side";
        }

        ASSERT_TRUE(b->Iluminação);
        ASSERT_GE(b->Iluminação->childCount(), 5u);
        for (auto& l : b->Iluminação->children()) EXPECT_NE(l->getComponent<engine::Light>(), nullptr);

        ASSERT_TRUE(b->Acessorio);
        // At most four accessories are built, so a list of six gives 4.
        EXPECT_EQ(b->Acessorio->childCount(), std::min<std::size_t>(4, d.Acessorios.size()));
        ASSERT_GE(b->Acessorio->childCount(), 1u);
        EXPECT_EQ(b->Acessorio->child(0)->name(), "Salvatagem");
        EXPECT_GE(b->Acessorio->child(0)->childCount(), 2u);
        int rampas = 0;
        for (auto& a : b->Acessorio->children())
            if (a->compareTag("Rampa")) {
                ++rampas;
                auto* v = a->getComponent<engine::BoxVolume>();
                ASSERT_NE(v, nullptr);
                EXPECT_GT(v->size().z, 1.0f);
            }
        // Checks both directions: class FRY must have a ramp, and no other class may have one.
        EXPECT_EQ(rampas > 0, d.Classe == "FRY");

        ASSERT_EQ(b->Embarcados.size(), d.Carga.size());
        // Groups keep the order of the catalog's cargo list, so index g means the same in both.
        for (std::size_t g = 0; g < d.Carga.size(); ++g) {
            Embarcaveis* e = b->Embarcados[g].get();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->LayerEmbarcavel, d.Carga[g].Layer);
            EXPECT_EQ(e->Quantidade, 0);
            if (e->LayerEmbarcavel == 11) {
                // Passenger capacity comes from the seats, less the commander's, and not from the
                // cargo data: 20 seats give 19. The group holds no items because its figures are
                // created when people board.
                EXPECT_EQ(e->Capacidade, d.TotalAssentos() - 1);
                EXPECT_EQ(e->object().childCount(), 0u);
            } else {
                EXPECT_EQ(e->Capacidade, d.Carga[g].Capacidade);
                // Other groups carry one hidden item per unit of capacity; loading then just
                // switches items on.
                ASSERT_EQ(static_cast<int>(e->object().childCount()), e->Capacidade);
                for (auto& item : e->object().children()) {
                    EXPECT_FALSE(item->activeSelf());
                    EXPECT_NE(renderer(item.get()), nullptr);
                }
            }
        }

        ASSERT_TRUE(b->AguasObj);
        EXPECT_TRUE(b->AguasObj->isTemplate());
        ASSERT_EQ(b->AguasObj->childCount(), 10u);
        for (auto& e : b->AguasObj->children()) EXPECT_NE(e->getComponent<engine::ParticleEmitter>(), nullptr);

        auto* caixa = b->object().getComponent<engine::BoxVolume>();
        ASSERT_NE(caixa, nullptr);
        EXPECT_FLOAT_EQ(caixa->size().z, d.Comprimento);
        // A centre at half the length means the box runs from z = 0 to the full length, so the
        // vessel's origin is at one end and not in the middle.
        EXPECT_FLOAT_EQ(caixa->center().z, d.Comprimento / 2);

        // The hull stays within its own length and beam, keel at y = 0.
        auto limites = b->VesselMalha->mesh->bounds();
        EXPECT_NEAR(limites.min.y, 0, 0.02f);
        // Small overhangs are allowed: 0.6 beyond half the beam, 1.0 before the origin and 0.5
        // past the full length.
        EXPECT_LE(limites.max.x, d.Largura / 2 + 0.6f);
        EXPECT_GE(limites.min.z, -1.0f);
        EXPECT_LE(limites.max.z, d.Comprimento + 0.5f);
    }
}

TEST_F(Modelos, TheCatalogCodeSetsUpAVoyageCopyOfEveryModel) {
    for (const DadosEmbarcação& d : vessels()) {
        SCOPED_TRACE(d.Modelo);
        ConfBarco* modelo = ConstruirModeloEmbarcação(*world_, d);
        ConfBarco* copia = world_->instantiate(*modelo);
        ASSERT_NE(copia, nullptr);
        // Must come before the water calls, as this is what fills Aguas with the copy's ten
        // emitters.
        copia->ConfigurarEmbarcação();
        ASSERT_EQ(copia->Aguas.size(), 10u);
        for (auto& e : copia->Aguas) EXPECT_TRUE(e);
        EXPECT_FALSE(copia->PortaSist->activeSelf());
        // The copy's references point into the copy, not at the template.
        EXPECT_TRUE(copia->Painel->isDescendantOf(&copia->object()));
        EXPECT_TRUE(copia->VesselMalha->object().isDescendantOf(&copia->object()));
        // A level above zero and then zero takes the emitters through both on and off.
        copia->AguaLancha(3);
        copia->AguaLancha(0);
        copia->EmpuxoEmbarcação();
        // The copy starts at the origin, so a negative height comes from the buoyancy step alone.
        EXPECT_LT(copia->object().localPosition().y, 0) << "an empty hull still sinks a little";
    }
}

TEST_F(Modelos, TheAuthoredCatalogIsBuiltWithUniqueCodesAndDrawnFlags) {
    SceneObject* o = world_->createPersistent("Biblioteca");
    auto* b = o->addComponent<Biblioteca>();
    std::string erro;
    ASSERT_TRUE(MontarCatálogoAutorado(*b, *world_, &erro)) << erro;
    ASSERT_GE(b->Embarcações.size(), 25u);
    std::set<std::string> códigos, classes;
    for (auto& e : b->Embarcações) {
        códigos.insert(e->Código());
        classes.insert(e->Classe);
    }
    // Codes act as keys in saved data, so two models sharing one would be confused. The set drops
    // repeats, and equal sizes prove there were none.
    EXPECT_EQ(códigos.size(), b->Embarcações.size());
    EXPECT_EQ(classes.size(), 11u);
    ASSERT_EQ(b->Bandeiras.size(), 4u);
    for (auto& m : b->Bandeiras) EXPECT_TRUE(m->mainTexture) << m->name;

    // Dressing every model with every part switched on must find each part where it belongs.
    std::vector<int> tudo(23, 1);
    for (auto& e : b->Embarcações) {
        // Defaults go in first and the lines below override some of them; the other order would
        // wipe out the choices.
        b->CustomizaçãoPadrão(*e);
        e->Registro = "Santarém";
        e->Pinturas = "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
        e->TotalPneus = 2;
        b->CarregarCustomização(*e);
        // The flag follows the port of registry: Santarém is in Pará, which is entry 2.
        EXPECT_EQ(e->Bandeira->materials[0], b->Bandeiras[2]);
        EXPECT_TRUE(e->Vidro->object().activeSelf());
        EXPECT_TRUE(e->Acessorio->child(0)->activeSelf());
        if (e->Defensas->childCount() > 2) {
            // With TotalPneus at 2, fenders 0 and 1 may show and index 2 is the first that must be
            // hidden.
            EXPECT_FALSE(e->Defensas->child(2)->activeSelf());
        }
        // Nothing is compared after this call: it passes if switching on every option reaches no
        // missing part.
        b->CarregarCustomização(*e, tudo);
    }
}

}  // namespace

namespace {

// Data the catalog trusts but a slip in a data file could still produce: odd sizes and counts
// must give a usable model, never a crash or a broken mesh.
TEST_F(Modelos, OddDataStillGivesAWellFormedModel) {
    struct Caso {
        const char* nome;
        DadosEmbarcação d;
    };
    // A small valid vessel with one passenger group and one goods group; each case then changes
    // just what it is about.
    auto base = [](const char* classe, float L, float W) {
        DadosEmbarcação d;
        d.Modelo = std::string("Teste ") + classe;
        d.Classe = classe;
        d.Comprimento = L;
        d.Largura = W;
        d.Carga = {{11, 0}, {12, 5}};
        d.Acessorios = {"Salvatagem"};
        return d;
    };
    std::vector<Caso> casos;
    casos.push_back({"unknown class", base("XYZ", 12, 3)});
    casos.push_back({"no class", base("", 12, 3)});
    // Zero length and beam could lead to divisions by zero or flat geometry, which validate would
    // report.
    casos.push_back({"zero size", base("BAR", 0, 0)});
    {
        DadosEmbarcação d = base("NAV", 40, 9);
        d.Conveses = 9;
        d.Cameras = 0;
        // Negative counts are taken as zero, so the seats here are 0 + 0 + 400 plus the
        // commander's: 401 children and a passenger capacity of 400.
        d.Cadeiras = -3;
        d.Poltronas = -500;
        d.Redes = 400;
        d.Defensas = -1;
        // Salvatagem is third in a list longer than the limit, yet must end up as child 0.
        d.Acessorios = {"Rampa", "Toldo", "Salvatagem", "Radar", "Antena", "Bote"};
        // Layer 99 is no known kind and -4 is no usable capacity, but both groups are still built,
        // so indices keep matching the data.
        d.Carga = {{12, 2000}, {15, -4}, {99, 3}};
        casos.push_back({"extreme counts", d});
    }
    {
        DadosEmbarcação d = base("LAN", 3, 1);
        d.Acessorios = {};
        d.Carga = {};
        casos.push_back({"tiny boat, no groups, no accessories", d});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConfBarco* b = ConstruirModeloEmbarcação(*world_, c.d);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->VesselMalha->mesh->validate(), "");
        EXPECT_EQ(b->VesselMalha->mesh->subMeshCount(), 7u);
        EXPECT_GE(b->Cameras->childCount(), 2u);
        EXPECT_LE(b->Acessorio->childCount(), 4u);
        // Salvatagem is promised only when the data lists accessories.
        if (!c.d.Acessorios.empty()) {
            EXPECT_EQ(b->Acessorio->child(0)->name(), "Salvatagem");
        }
        EXPECT_EQ(b->Embarcados.size(), c.d.Carga.size());
        for (auto& g : b->Embarcados) {
            EXPECT_GE(g->Capacidade, 0);
            if (g->LayerEmbarcavel == 11) {
                EXPECT_EQ(g->Capacidade, static_cast<int>(b->Cadeira->childCount()) - 1);
            }
        }
        EXPECT_EQ(static_cast<int>(b->Cadeira->childCount()) - 1,
                  std::max(0, c.d.Cadeiras) + std::max(0, c.d.Poltronas) + std::max(0, c.d.Redes));
        // A model may look right and still fail in use, so each odd one is also copied and
        // configured as for a voyage.
        ConfBarco* copia = world_->instantiate(*b);
        copia->ConfigurarEmbarcação();
        copia->AguaLancha(2);
    }
}

}  // namespace
