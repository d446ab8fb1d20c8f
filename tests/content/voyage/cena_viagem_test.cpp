// The voyage scene's content: every reference of the scene manager filled, the embarkables
// built as their kinds, and the municipality templates as the placement data says.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "catalog/conf_barco.h"
#include "catalog/embarcaveis.h"
#include "cena_de_teste.h"
#include "platform/physics/volume.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "records/sistema.h"
#include "world/comunidades.h"
#include "world/geradores.h"
#include "world/linhas.h"
#include "world/municipio.h"
#include "world/natal.h"
#include "world/pontao.h"
#include "world/portos.h"
#include "world/save_point.h"
#include "voyage/reboque.h"
#include "world/terreno.h"
#include "voyage/enemy.h"
#include "platform/navigation/nav_agent.h"

using engine::SceneObject;

namespace {

// Counts the sub-meshes of the object's own renderer, giving 0 when it has no renderer or no mesh.
// The tests compare this with the number of materials and use it to make sure a given slot exists.
int slotsDe(const SceneObject& o) {
    auto* r = o.getComponent<engine::MeshRenderer>();
    return r && r->mesh ? static_cast<int>(r->mesh->subMeshes.size()) : 0;
}

}  // namespace

// Inspects the scene as it stands right after building, without stepping the world, so what is
// checked is the authored state and not something a first update filled in.
TEST(CenaViagem, TerrenoHasEveryReferenceFilled) {
    CenaDeTeste t;
    ASSERT_NE(t.geo, nullptr);
    Terreno* tr = t.cena.terreno;
    ASSERT_NE(tr, nullptr);
    EXPECT_FALSE(tr->object().activeSelf()) << "waits for ConfigurarCena";
    ASSERT_TRUE(tr->SolLight);
    auto* sol = tr->SolLight->getComponent<engine::Light>();
    ASSERT_NE(sol, nullptr);
    EXPECT_EQ(sol->type, engine::LightType::Directional);
    ASSERT_TRUE(tr->Aguas);
    EXPECT_GT(tr->Aguas->childCount(), 10u);
    // The streaming measures a tile from its position: that is the middle of its water.
    for (auto& a : tr->Aguas->children()) {
        auto* r = a->getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        const engine::Vec3 c = r->mesh->bounds().center();
        // The mesh bounds are in the tile's own coordinates, so a centre near zero means the
        // object's position is the middle of its water. Height is left out because only x and z
        // matter here.
        EXPECT_LT(std::abs(c.x) + std::abs(c.z), 1.0f) << a->name();
    }
    ASSERT_TRUE(tr->Edificios);
    EXPECT_GT(tr->Edificios->childCount(), 400u);
    EXPECT_EQ(tr->TerrenosPrefab.size(), 78u);
    for (auto& p : tr->TerrenosPrefab) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->isTemplate());
    }

    // City ports in data order: the order PortosPolo indexes.
    const auto& cidade = t.geo->dados.PortosCidade;
    ASSERT_EQ(tr->PortosCidade.size(), cidade.size());
    // The sizes were asserted equal just above, so one index is valid in both lists.
    for (std::size_t i = 0; i < cidade.size(); ++i) {
        ASSERT_TRUE(tr->PortosCidade[i]) << i;
        EXPECT_EQ(tr->PortosCidade[i]->name(), cidade[i].Nome);
        EXPECT_EQ(tr->PortosCidade[i]->layer(), 9);
        EXPECT_NE(tr->PortosCidade[i]->getComponent<engine::BoxVolume>(), nullptr) << "an inbound leg's arrival";
        EXPECT_FALSE(tr->PortosCidade[i]->isTemplate());
    }
    // A fixed anchor next to the comparison with the data: if the data itself were reordered, the
    // loop above would still pass, but the numbers stored in PortosPolo would point at other
    // ports.
    EXPECT_EQ(tr->PortosCidade[6]->name(), "Porto da Ceasa");

    // Barges as towing reads them: box on the object, hull first, coupling trigger last.
    std::size_t balsas = 0;
    // The scene manager keeps one flat list of barges, so the expected size is the sum over the
    // municipalities.
    for (const auto& m : t.geo->dados.municípios) balsas += m.Balsas.size();
    ASSERT_EQ(tr->BalsasReboque.size(), balsas);
    for (auto& b : tr->BalsasReboque) {
        ASSERT_TRUE(b);
        EXPECT_NE(b->getComponent<engine::BoxVolume>(), nullptr);
        // The hull is found as the first child and the coupling as the last, so two children are
        // the least that keeps them distinct.
        ASSERT_GE(b->childCount(), 2u);
        EXPECT_EQ(b->child(0)->name(), "Casco");
        // The load rides on the hull, so it sinks with it; a barge waits loaded.
        auto* reboque = b->getComponent<Reboque>();
        ASSERT_NE(reboque, nullptr);
        ASSERT_FALSE(reboque->Embarcados.empty());
        for (const auto& g : reboque->Embarcados) {
            ASSERT_TRUE(g);
            EXPECT_EQ(g->object().parent(), b->child(0));
            EXPECT_EQ(g->Quantidade, g->Capacidade);
        }
        EXPECT_LT(b->child(0)->localPosition().y, 0) << "a loaded hull sits low";
        EXPECT_TRUE(reboque->AguasObj && reboque->AguasObj->isTemplate());
        EXPECT_NE(b->child(0)->getComponent<engine::MeshRenderer>(), nullptr);
        // Found by position and not by name: a child appended after the coupling would be taken
        // for it.
        SceneObject* acopl = b->child(b->childCount() - 1);
        EXPECT_EQ(acopl->layer(), 19);
        ASSERT_NE(acopl->getComponent<engine::BoxVolume>(), nullptr);
        EXPECT_TRUE(acopl->getComponent<engine::BoxVolume>()->isTrigger());
    }

    // Embarkables: eight templates with their renderer on the root; figures have a shirt
    // (slot 1) and skin (slot 2) that the spawners and seating replace.
    ASSERT_EQ(tr->Embarcavel.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(tr->Embarcavel[i]) << i;
        EXPECT_TRUE(tr->Embarcavel[i]->isTemplate());
        auto* r = tr->Embarcavel[i]->getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr) << i;
        // One material per sub-mesh: the two counts have to agree for each slot to have its own
        // material.
        EXPECT_EQ(static_cast<int>(r->materials.size()), slotsDe(*tr->Embarcavel[i])) << i;
    }
    // Indices 1 to 3 are the figures, the three templates on layer 11 below. Slot 2 is replaced
    // later, so at least three sub-meshes must exist.
    for (int i : {1, 2, 3}) EXPECT_GE(slotsDe(*tr->Embarcavel[i]), 3) << i;
    // The layer expected at each index of Embarcavel. The order is not that of the layers: index 0
    // is on 12, and indices 5 and 6 are on 15 and 14.
    const int camadas[] = {12, 11, 11, 11, 13, 15, 14, 16};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(tr->Embarcavel[i]->layer(), camadas[i]) << i;
    EXPECT_GE(tr->PelesAnimais.size(), 3u);
    EXPECT_GE(tr->PelesMaterials.size(), 4u);
    EXPECT_GE(tr->BlusaMaterials.size(), 6u);
    EXPECT_GE(tr->ConteinerMats.size(), 4u);
    EXPECT_EQ(tr->PassageirosBase.size(), 3u);

    // One drop-off mark per kind, glowing, and worn by no item as authored.
    ASSERT_EQ(tr->Desembarque.size(), 7u);
    // Materials are collected by address, since a mark is recognised by identity. If an item wore
    // a mark's material from the start, it could not be told from one marked for drop-off.
    std::set<const engine::Material*> próprios;
    for (auto& e : tr->Embarcavel)
        for (auto& m : e->getComponent<engine::MeshRenderer>()->materials) próprios.insert(m.get());
    for (auto& m : tr->Desembarque) {
        ASSERT_NE(m, nullptr);
        EXPECT_NE(m->emission, engine::Color::black()) << m->name;
        EXPECT_EQ(próprios.count(m.get()), 0u) << m->name;
    }

    ASSERT_NE(t.cena.natal, nullptr);
    auto* natal = t.cena.natal->getComponent<Natal>();
    ASSERT_NE(natal, nullptr);
    EXPECT_EQ(natal->terreno.get(), tr);
    // Pointers to the four members let the loop test the references themselves.
    for (auto* l : {&natal->a, &natal->b, &natal->c, &natal->d}) {
        ASSERT_TRUE(*l);
        EXPECT_NE((*l)->getComponent<engine::Light>(), nullptr);
    }
    ASSERT_TRUE(natal->Bolas);
    int comunidades = 0;
    // Only direct children of Edificios are counted.
    for (auto& c : tr->Edificios->children()) comunidades += c->getComponent<Comunidades>() ? 1 : 0;
    EXPECT_EQ(comunidades, 12);
}

// Walks the placement data and looks up what was built for each record, so a changed record must
// show up in the template. Spawners are matched by name, while lines and competitors are matched
// by their position in the list.
TEST(CenaViagem, MunicipalityTemplatesFollowThePlacementData) {
    CenaDeTeste t;
    ASSERT_NE(t.geo, nullptr);
    const auto& dados = t.geo->dados.municípios;
    ASSERT_EQ(t.cena.municípios.size(), 4u);
    for (std::size_t i = 0; i < dados.size(); ++i) {
        const DadosMunicípio& d = dados[i];
        SceneObject* raiz = t.cena.municípios[i];
        SCOPED_TRACE(d.Nome);
        EXPECT_TRUE(raiz->isTemplate());
        EXPECT_EQ(raiz->name(), d.Nome);
        // The name must lead back to the same index, which ties the municipality's name to its
        // place in the data.
        EXPECT_EQ(Municipio::IndexMunicipio(raiz->name()), static_cast<int>(i));
        auto* m = raiz->getComponent<Municipio>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Estagios, d.Estagios);
        ASSERT_NE(m->Ilustracao, nullptr);
        EXPECT_EQ(m->Ilustracao->width(), 512);
        EXPECT_NE(m->Ilustracao->pixel(10, 10), m->Ilustracao->pixel(256, 144)) << "a painted map, not a fill";

        ASSERT_TRUE(m->Geradores);
        // Searches direct children only and returns null when no name matches, so each caller
        // asserts the result before using it.
        auto filho = [&](const std::string& nome) -> SceneObject* {
            for (auto& c : m->Geradores->children())
                if (c->name() == nome) return c.get();
            return nullptr;
        };
        // The exact sum of the four lists: together with the lookups by name below, it shows up a
        // spawner too many as well as one missing.
        EXPECT_EQ(m->Geradores->childCount(),
                  d.Portos.size() + d.Flutuantes.size() + d.Pontoes.size() + d.PontosSalvamento.size());
        for (const auto& p : d.Portos) {
            SceneObject* o = filho(p.Nome);
            ASSERT_NE(o, nullptr) << p.Nome;
            EXPECT_EQ(o->layer(), 9);
            auto* g = o->getComponent<Portos>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->MaxPassageiros, p.MaxPassageiros);
            EXPECT_EQ(g->BarcosP, p.BarcosP);
            EXPECT_NE(o->getComponent<engine::MeshRenderer>(), nullptr) << "the port's model came along";
            auto* caixa = o->getComponent<engine::BoxVolume>();
            ASSERT_NE(caixa, nullptr) << "an outbound leg's arrival";
            // The port's box is solid, whereas the save point's box further down is a trigger.
            EXPECT_FALSE(caixa->isTrigger());
        }
        for (const auto& f : d.Flutuantes) {
            SceneObject* o = filho(f.Nome);
            ASSERT_NE(o, nullptr) << f.Nome;
            EXPECT_EQ(o->layer(), 7);
            auto* g = o->getComponent<Geradores>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->LayerEmb, f.LayerEmb);
            EXPECT_EQ(g->Lateral, f.Lateral);
        }
        for (const auto& p : d.Pontoes) {
            SceneObject* o = filho(p.Nome);
            ASSERT_NE(o, nullptr) << p.Nome;
            EXPECT_EQ(o->layer(), 8);
            auto* g = o->getComponent<Pontao>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->Quantidade, p.Quantidade);
            EXPECT_FLOAT_EQ(g->Preco, p.Preco);
            auto* caixa = o->getComponent<engine::BoxVolume>();
            ASSERT_NE(caixa, nullptr);
            EXPECT_FALSE(caixa->isTrigger());
            // The box takes its size from the placement record, so resizing a pontoon is a change
            // of data.
            EXPECT_EQ(caixa->size(), p.Caixa);
        }
        for (const auto& s : d.PontosSalvamento) {
            // Save points are named after their Codigo, unlike the other spawners, which are named
            // after Nome.
            SceneObject* o = filho(s.Codigo);
            ASSERT_NE(o, nullptr) << s.Codigo;
            EXPECT_EQ(o->layer(), 6);
            auto* sp = o->getComponent<SavePoint>();
            ASSERT_NE(sp, nullptr);
            EXPECT_EQ(sp->Codigo, s.Codigo);
            EXPECT_EQ(sp->MunicipioS, s.MunicipioS);
            EXPECT_EQ(sp->MunicipioD, s.MunicipioD);
            auto* v = o->getComponent<engine::BoxVolume>();
            ASSERT_NE(v, nullptr);
            EXPECT_TRUE(v->isTrigger());
            EXPECT_EQ(v->size(), s.Caixa);
        }

        ASSERT_EQ(m->Trajetos.size(), d.Linhas.size());
        // Lines keep the order of the data. That order matters because a line is chosen by index,
        // as the loaded leg below does with Trajetos[0].
        for (std::size_t k = 0; k < d.Linhas.size(); ++k) {
            ASSERT_TRUE(m->Trajetos[k]);
            EXPECT_EQ(m->Trajetos[k]->object().name(), d.Linhas[k].Nome);
            EXPECT_EQ(m->Trajetos[k]->PoloMunicipio, d.Linhas[k].PoloMunicipio);
            // The data's list is copied into a vector of int so that the two can be compared
            // element by element, order included.
            EXPECT_EQ(m->Trajetos[k]->PortosPolo, std::vector<int>(d.Linhas[k].PortosPolo.begin(), d.Linhas[k].PortosPolo.end()));
            ASSERT_TRUE(m->Trajetos[k]->PortoFinal);
            EXPECT_EQ(m->Trajetos[k]->PortoFinal->name(), d.Linhas[k].PortoFinal);
            EXPECT_EQ(m->Trajetos[k]->PortoFinal->parent(), m->Geradores.get()) << "streamed: it outlives the copy";
        }

        ASSERT_TRUE(m->Inimigos);
        // Competitors are read back by child index, so Inimigos must hold nothing else.
        ASSERT_EQ(m->Inimigos->childCount(), d.Concorrentes.size());
        for (std::size_t k = 0; k < d.Concorrentes.size(); ++k) {
            SceneObject* c = m->Inimigos->child(k);
            EXPECT_EQ(c->name(), d.Concorrentes[k].Nome);
            // The competitor object sails; its vessel model is a child the streaming switches.
            auto* rival = c->getComponent<Enemy>();
            ASSERT_NE(rival, nullptr) << c->name();
            auto* barco = c->getComponentInChildren<ConfBarco>(true);
            ASSERT_NE(barco, nullptr) << c->name();
            EXPECT_EQ(rival->DadosVessel.get(), barco);
            // The model has to be an object apart from the competitor; otherwise switching the
            // model off would switch off the object that sails.
            EXPECT_NE(&barco->object(), c);
            EXPECT_EQ(barco->Código(), d.Concorrentes[k].Embarcação);
            EXPECT_GT(barco->IndexMotor, 0);
            EXPECT_GT(barco->IndexReves, 0);
            EXPECT_TRUE(rival->MotorVessel && rival->RevesVessel) << c->name();
            EXPECT_EQ(rival->TagEmbarque, d.Concorrentes[k].TagEmbarque);
            EXPECT_EQ(rival->HoraDiferenca, d.Concorrentes[k].HoraDiferenca);
            EXPECT_EQ(barco->Nomeclatura, d.Concorrentes[k].Nome) << "its own name, not the player's";
            EXPECT_FALSE(barco->Título);
            EXPECT_FALSE(barco->Pinturas.empty()) << "a livery of its own";
            auto* agente = c->getComponent<engine::NavMeshAgent>();
            ASSERT_NE(agente, nullptr);
            // The agents use the navigation surface that sits on Inimigos itself, so the
            // competitors of a municipality share one.
            EXPECT_EQ(agente->surface.get(), m->Inimigos->getComponent<engine::NavMeshSurface>());
        }
    }
    // The spawners' models now belong to their municipality: the scene keeps none of them.
    t.w->step(0.02f);
    for (auto& r : t.w->roots(engine::Zone::Scene)) {
        if (r->name() != "Estruturas") continue;
        for (const auto& d : dados)
            for (const auto& p : d.Portos) EXPECT_EQ(r->find(p.Nome), nullptr) << p.Nome;
    }
}

// Each pass copies the first municipality, loads its items, destroys the copy and then examines
// what remains in the scene. Working on a copy leaves the template whole for the second pass.
TEST(CenaViagem, ALoadedLegFillsItsPortsAndTheDestinationOutlivesTheCopy) {
    CenaDeTeste t;
    ASSERT_NE(t.cena.terreno, nullptr);
    Terreno& tr = *t.cena.terreno;
    struct Caso {
        int sentido;
        bool marcado;
    };
    // Direction -1 is the outbound leg, whose items wear the drop-off mark; 1 is the inbound leg,
    // whose items keep their own materials.
    for (Caso c : {Caso{-1, true}, Caso{1, false}}) {
        SCOPED_TRACE(c.sentido);
        Sistema sistema;
        sistema.Sentido = c.sentido;
        SceneObject* copia = t.w->instantiate(*t.cena.municípios[0]);
        auto* m = copia->getComponent<Municipio>();
        // Taken before the copy is destroyed, because the line that names the destination goes
        // with it. A Ref can still be tested afterwards to see whether the port survived.
        engine::Ref<SceneObject> destino = m->Trajetos[0]->PortoFinal;
        // Both counts are taken before loading, which moves the spawners out of the copy and under
        // Edificios.
        const std::size_t antes = tr.Edificios->childCount(), geradores = m->Geradores->childCount();
        m->CarregarEmbarcaveisMuncipio(sistema, tr);
        t.w->destroy(copia);
        // One step after the destroy, so that the checks see the scene without the copy.
        t.w->step(0.02f);
        ASSERT_TRUE(destino) << "the line's destination is still there";
        EXPECT_EQ(destino->parent(), tr.Edificios.get());
        // The growth must equal the number of spawners: with 9 of them, 400 children become 409.
        // The starting count is read afresh in each pass, since those of the first pass stay.
        EXPECT_EQ(tr.Edificios->childCount(), antes + geradores);
        // Every item by the destination port: its passengers and merchandise, marked outbound only.
        int passageiros = 0, marcados = 0, itens = 0;
        for (auto& r : t.w->roots(engine::Zone::Scene)) {
            if (r->layer() < 11 || r->layer() > 17) continue;
            // Other ports are loaded too, so only items within 20 of the destination are counted.
            if ((r->position() - destino->position()).length() > 20) continue;
            ++itens;
            passageiros += r->layer() == 11;
            auto* mr = r->getComponent<engine::MeshRenderer>();
            ASSERT_NE(mr, nullptr);
            bool todos = true;
            // An item counts as marked only when each of its materials is the mark of its own
            // kind: layer 13 is compared with entry 2.
            for (auto& mat : mr->materials) todos = todos && mat == tr.Desembarque[static_cast<std::size_t>(r->layer() - 11)];
            marcados += todos;
        }
        EXPECT_EQ(passageiros, t.geo->dados.municípios[0].Portos[0].MaxPassageiros);
        // Merchandise comes to twice the port's maximum: with 3 passengers and a maximum of 2 for
        // merchandise, 3 + 2 * 2 = 7 items are expected.
        EXPECT_EQ(itens, passageiros + 2 * t.geo->dados.municípios[0].Portos[0].MaxMercadorias);
        // All or none: a single item left unmarked outbound, or marked inbound, breaks the
        // equality.
        EXPECT_EQ(marcados, c.marcado ? itens : 0);
        // The items are roots of the scene and do not go with the copy. Left in place, they would
        // be counted again by the second pass around the same port.
        for (auto& r : t.w->roots(engine::Zone::Scene))
            if (r->layer() >= 11 && r->layer() <= 17) t.w->destroy(r.get());
        t.w->step(0.02f);
    }
}

// Builds the voyage scene twice in one world with an empty scene loaded in between. Templates live
// in a zone of their own, so their count shows whether the second build replaced those of the
// first or added to them.
TEST(CenaViagem, ASecondBuildReplacesTheTemplatesOfTheFirst) {
    CenaDeTeste t;
    const std::size_t modelos = t.w->roots(engine::Zone::Template).size();
    t.w->registerScene("Vazia", [](engine::World&) {});
    t.w->loadSceneNow("Vazia");
    // From here on only the new result is read; t.cena still refers to the first build, whose
    // scene has been replaced.
    CenaViagem outra = MontarCenaViagem(*t.w);
    t.w->step(0.02f);
    EXPECT_EQ(t.w->roots(engine::Zone::Template).size(), modelos);
    EXPECT_NE(outra.terreno, nullptr);
}
