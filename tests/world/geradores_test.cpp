// The spawners: what a floating pier, a fuel pontoon and a port place for each direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "cena_viagem_de_teste.h"
#include "platform/physics/volume.h"
#include "world/geradores.h"
#include "world/pontao.h"
#include "world/portos.h"

using teste::CenaViagem;

namespace {

/// The spawner's scene, and what it placed: the scene roots on the embarkable layers.
struct Gerado : CenaViagem {
    // Each test adds its spawner component to this object, so its transform is the frame in which
    // placements are measured. The world owns it.
    engine::SceneObject* gerador = nullptr;
    Gerado() {
        gerador = world().createObject("Gerador");
        gerador->setPosition({100, 2, 50});
        gerador->setEulerAngles({0, 90, 0});  // local +z points east: placements must turn with it
    }
    // Finds placed items by layer among the scene's roots, so an item still parented to the
    // spawner would not be listed. The pointers do not own the items and must not outlive the
    // scene. Several tests index the result and so rely on the roots keeping the order of
    // placement.
    std::vector<engine::SceneObject*> itens() {
        std::vector<engine::SceneObject*> out;
        for (auto& r : mundo->roots(engine::Zone::Scene))
            if (r->layer() >= 11 && r->layer() <= 17) out.push_back(r.get());
        return out;
    }
    // Undoes the spawner's position and turn, so the expected numbers can be written in its own
    // frame. The local point (0.7, 0.235, 0.5) stands in the world at (100.5, 2.235, 49.3).
    engine::Vec3 local(const engine::SceneObject& item) const { return gerador->inverseTransformPoint(item.position()); }
};

// Compares with a tolerance because the positions have been through a rotation and back in float.
// `onde` labels the failing item, and EXPECT lets all three axes report.
void esperarPerto(const engine::Vec3& a, const engine::Vec3& b, const std::string& onde) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << onde;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << onde;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << onde;
}

}  // namespace

// The layer alone decides what the pier places. Goods and fish come as 12 stacked pairs, hence 24
// objects; passengers and animals are single. The last three layers must give nothing.
TEST(Geradores, AFloatingPierPlacesItsKindsCountAndNothingForTrucksDrumsOrVehicles) {
    struct Caso {
        int layer;
        std::size_t objetos;
        const char* modelo;
    } casos[] = {{11, 2, "Passageiro"}, {12, 24, "Mercadoria"}, {13, 24, "Peixe"}, {15, 50, "Animal"},
                 {14, 0, ""},           {16, 0, ""},            {17, 0, ""}};
    for (const Caso& c : casos) {
        // A fresh scene for each case, since itens() would otherwise also count what earlier cases
        // placed.
        Gerado cena;
        auto* g = cena.gerador->addComponent<Geradores>();
        // With a single tag in the list the random draw has one outcome, so the tag can be checked
        // exactly.
        g->Barcos = {"BarcoA"};
        g->Lateral = 1;
        g->LayerEmb = c.layer;
        g->Instanciar(*cena.terreno, 1);
        auto itens = cena.itens();
        EXPECT_EQ(itens.size(), c.objetos) << "layer " << c.layer;
        for (auto* i : itens) {
            EXPECT_EQ(i->layer(), c.layer);
            EXPECT_EQ(i->tag(), "BarcoA");
            // A placed copy carries its template's plain name, which shows which template was
            // used.
            EXPECT_EQ(i->name(), c.modelo);
            EXPECT_EQ(i->parent(), nullptr) << "detached from the pier";
        }
        // Together with the null parents, this shows that nothing was left hanging on the pier.
        EXPECT_EQ(cena.gerador->childCount(), 0u);
    }
}

// Case 0 has a side but no tags, case 1 a tag but Lateral 0. Either one alone is enough to stop a
// layer that otherwise gives 24 objects.
TEST(Geradores, NoTagsOrNoSideDisablesThePier) {
    for (int caso = 0; caso < 2; ++caso) {
        Gerado cena;
        auto* g = cena.gerador->addComponent<Geradores>();
        g->Barcos = caso == 0 ? std::vector<std::string>{} : std::vector<std::string>{"BarcoA"};
        g->Lateral = caso == 0 ? 1 : 0;
        g->LayerEmb = 12;
        g->Instanciar(*cena.terreno, -1);
        EXPECT_TRUE(cena.itens().empty());
    }
}

// The side only mirrors x; height and spacing along the pier stay the same. Each kind has its own
// start and step along z, so each gets its own block and scene.
TEST(Geradores, PositionsAlongThePierOnEitherSide) {
    for (int lateral : {1, -1}) {
        const float L = static_cast<float>(lateral);
        {
            Gerado cena;
            auto* g = cena.gerador->addComponent<Geradores>();
            g->Barcos = {"A"};
            g->Lateral = lateral;
            g->LayerEmb = 11;
            g->Instanciar(*cena.terreno, 1);
            auto itens = cena.itens();
            ASSERT_EQ(itens.size(), 2u);
            for (int i = 0; i < 2; ++i)
                esperarPerto(cena.local(*itens[static_cast<std::size_t>(i)]), {L * 0.7f, 0.235f, i * 0.2f + 0.5f},
                             "passenger " + std::to_string(i));
        }
        {
            Gerado cena;
            auto* g = cena.gerador->addComponent<Geradores>();
            g->Barcos = {"A"};
            g->Lateral = lateral;
            g->LayerEmb = 13;
            g->Instanciar(*cena.terreno, 1);
            auto itens = cena.itens();
            ASSERT_EQ(itens.size(), 24u);
            // In pairs: the base item and the one stacked on it.
            for (int i = 0; i < 12; ++i) {
                // The pairs run from z = -1 to 11 * 0.17 - 1 = 0.87.
                const float z = i * 0.17f - 1;
                std::vector<engine::Vec3> par = {cena.local(*itens[2 * i]), cena.local(*itens[2 * i + 1])};
                // Sorted by height, so the check does not depend on which item of a pair was made
                // first. The upper one sits 0.157 above the base, 0.392 against 0.235.
                std::sort(par.begin(), par.end(), [](auto& a, auto& b) { return a.y < b.y; });
                esperarPerto(par[0], {L * 0.7f, 0.235f, z}, "base " + std::to_string(i));
                esperarPerto(par[1], {L * 0.7f, 0.392f, z}, "stacked " + std::to_string(i));
            }
        }
        {
            Gerado cena;
            auto* g = cena.gerador->addComponent<Geradores>();
            g->Barcos = {"A"};
            g->Lateral = lateral;
            g->LayerEmb = 15;
            g->Instanciar(*cena.terreno, 1);
            auto itens = cena.itens();
            ASSERT_EQ(itens.size(), 50u);
            esperarPerto(cena.local(*itens.front()), {L * 0.33f, 0.235f, 1.35f}, "first animal");
            // Animals run backwards along the pier in steps of 0.046, from 1.35 down to 1.35 -
            // 2.254 = -0.904.
            esperarPerto(cena.local(*itens.back()), {L * 0.33f, 0.235f, 1.35f - 49 * 0.046f}, "last animal");
            for (auto* a : itens) {
                // Facing along -x for side 1 and +x for side -1, in the pier's frame.
                const engine::Vec3 frente = cena.gerador->inverseTransformDirection(a->forward());
                esperarPerto(frente, {-L, 0, 0}, "animal heading");
                // The templates in this scene carry only a mesh renderer, so the sphere must have
                // been added by the spawner.
                auto* esfera = a->getComponent<engine::SphereVolume>();
                ASSERT_NE(esfera, nullptr);
                EXPECT_TRUE(esfera->isTrigger());
                EXPECT_FLOAT_EQ(esfera->radius(), 0.6f);
                // rfind with position 0 tests for a prefix. Which hide was picked is random, so
                // only the pool's name is checked.
                EXPECT_EQ(teste::materiais(*a)[0].rfind("Couro", 0), 0u) << "dressed in a hide";
            }
        }
    }
}

// The direction -1 is outbound. There the drop-off material of the item's own layer covers its
// look; in the other direction no slot may carry one, and passengers show a blouse and a skin from
// the pools.
TEST(Geradores, PassengersAreDressedAndOutboundEveryItemWearsTheDropOffMaterial) {
    struct Caso {
        int layer;
        int sentido;
    } casos[] = {{11, 1}, {11, -1}, {12, 1}, {12, -1}, {13, -1}, {15, 1}, {15, -1}};
    for (const Caso& c : casos) {
        Gerado cena;
        auto* g = cena.gerador->addComponent<Geradores>();
        g->Barcos = {"A"};
        g->Lateral = 1;
        g->LayerEmb = c.layer;
        g->Instanciar(*cena.terreno, c.sentido);
        const std::string marca = "Desembarque " + std::to_string(c.layer);
        for (auto* i : cena.itens()) {
            auto m = teste::materiais(*i);
            ASSERT_EQ(m.size(), 3u);
            if (c.sentido == -1) {
                // Stacked items take the mark on their first slot only.
                const bool empilhado = std::fabs(cena.local(*i).y - 0.392f) < 1e-3f;
                EXPECT_EQ(m[0], marca) << c.layer;
                // Comparing two booleans checks both ways at once: a base item must have the mark
                // on this slot and a stacked one must not.
                EXPECT_EQ(m[1] == marca, !empilhado) << c.layer;
                EXPECT_EQ(m[2] == marca, !empilhado) << c.layer;
            } else {
                for (auto& s : m) EXPECT_EQ(s.rfind("Desembarque", 0), std::string::npos) << c.layer;
                if (c.layer == 11) {
                    // Slot 0 keeps the template's own material; only slots 1 and 2 are dressed.
                    EXPECT_EQ(m[0], "Passageiro 0");
                    EXPECT_EQ(m[1].rfind("Blusa", 0), 0u);
                    EXPECT_EQ(m[2].rfind("Pele", 0), 0u);
                }
            }
        }
    }
}

TEST(Geradores, TagsAreDrawnPerItemAndAnEmptyEntryIsLoggedAndLeftUntagged) {
    Gerado cena;
    auto* g = cena.gerador->addComponent<Geradores>();
    g->Barcos = {"A", "B", "C"};
    g->Lateral = 1;
    // Animals are used because they give 50 separate draws. If the three tags are equally likely,
    // one of them stays undrawn in about five cases in a billion.
    g->LayerEmb = 15;
    g->Instanciar(*cena.terreno, 1);
    std::set<std::string> tags;
    for (auto* i : cena.itens()) tags.insert(i->tag());
    EXPECT_EQ(tags, (std::set<std::string>{"A", "B", "C"}));

    // This scene's log capture replaces the first one's while it lives, so its lines land in
    // vazio.log. Being declared later it is destroyed first, which puts the sinks back in the
    // right order.
    Gerado vazio;
    auto* h = vazio.gerador->addComponent<Geradores>();
    h->Barcos = {""};
    h->Lateral = 1;
    h->LayerEmb = 11;
    // Counted after the set-up, so only lines written by the spawner are compared.
    const std::size_t antes = vazio.log.size();
    h->Instanciar(*vazio.terreno, 1);
    for (auto* i : vazio.itens()) EXPECT_EQ(i->tag(), "Untagged");
    // One line for each of the two passengers, since the tag is drawn again for each item.
    EXPECT_EQ(vazio.log.size(), antes + 2);
    EXPECT_NE(vazio.log.linhas->back().find("Gerador"), std::string::npos) << "names the spawner";
}

TEST(Geradores, AMissingTemplateOrDropOffMaterialPlacesNothingOrKeepsTheLookWithALogLine) {
    Gerado cena;
    // Leaves the slots 0 to 3. Fish use slot 4, so the pier has no template to copy.
    cena.terreno->Embarcavel.resize(4);  // no fish, animal, truck or drum templates
    auto* g = cena.gerador->addComponent<Geradores>();
    g->Barcos = {"A"};
    g->Lateral = 1;
    g->LayerEmb = 13;
    std::size_t antes = cena.log.size();
    g->Instanciar(*cena.terreno, -1);
    EXPECT_TRUE(cena.itens().empty());
    // One line for the whole pier, not one for each of the 24 items it would have placed.
    EXPECT_EQ(cena.log.size(), antes + 1);

    // The marks are stored from layer 11 up, so layer 12 would use index 1, which is now out of
    // range. The goods template at slot 0 is still there.
    cena.terreno->Desembarque.resize(1);  // only the passengers' mark
    g->LayerEmb = 12;
    antes = cena.log.size();
    g->Instanciar(*cena.terreno, -1);
    // The same spawner is used again, and the count is still 24 because its first run placed
    // nothing.
    EXPECT_EQ(cena.itens().size(), 24u);
    // Without a mark the items keep the template's material even though the direction is outbound.
    EXPECT_EQ(teste::materiais(*cena.itens()[0])[0], "Mercadoria 0");
    EXPECT_EQ(cena.log.size(), antes + 1);
}

TEST(Pontao, ARefuellingTriggerTenPercentLargerAndTheDrumsInARow) {
    for (int sentido : {1, -1}) {
        Gerado cena;
        auto* caixa = cena.gerador->addComponent<engine::BoxVolume>();
        // An off-centre box shows that the trigger takes over the centre unchanged; only the size
        // grows, 10 by 4 by 20 becoming 11 by 4.4 by 22.
        caixa->setCenter({1, 2, 3});
        caixa->setSize({10, 4, 20});
        auto* p = cena.gerador->addComponent<Pontao>();
        p->Quantidade = 4;
        p->PosicReferenciaG = {0.5f, 1, -2};
        p->PassoReferenciaG = {0, 0, 0.75f};
        p->Instanciar(*cena.terreno, sentido);

        auto caixas = cena.gerador->getComponents<engine::BoxVolume>();
        // The solid box has to stay as it was, so the trigger is a second volume. It was added
        // later and is expected second in the list.
        ASSERT_EQ(caixas.size(), 2u);
        EXPECT_FALSE(caixas[0]->isTrigger());
        EXPECT_TRUE(caixas[1]->isTrigger());
        EXPECT_EQ(caixas[1]->center(), (engine::Vec3{1, 2, 3}));
        esperarPerto(caixas[1]->size(), {11, 4.4f, 22}, "trigger size");

        auto itens = cena.itens();
        ASSERT_EQ(itens.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* d = itens[static_cast<std::size_t>(i)];
            EXPECT_EQ(d->layer(), 16);
            EXPECT_EQ(d->name(), "Galao");
            EXPECT_EQ(d->tag(), "Untagged") << "an empty list gives the engine's default tag";
            // The drums start at the reference point and advance by the step: z = -2, -1.25, -0.5
            // and 0.25.
            esperarPerto(cena.local(*d), {0.5f, 1, -2 + 0.75f * i}, "drum " + std::to_string(i));
            // Outbound all three slots must carry the mark of layer 16. Inbound the expected digit
            // is taken from the name itself, so one line accepts Galao 0, 1 and 2 alike.
            for (auto& m : teste::materiais(*d))
                EXPECT_EQ(m, sentido == -1 ? "Desembarque 16" : "Galao " + std::string(1, m.back()));
        }
    }
}

// The trigger is sized from the solid box. With no box there is nothing to copy, so none is added,
// but the drums do not depend on it.
TEST(Pontao, WithoutASolidBoxTheDrumsStillComeAndOneLineIsLogged) {
    Gerado cena;
    auto* p = cena.gerador->addComponent<Pontao>();
    p->Quantidade = 2;
    p->Barcos = {"Tanque"};
    const std::size_t antes = cena.log.size();
    p->Instanciar(*cena.terreno, 1);
    EXPECT_TRUE(cena.gerador->getComponents<engine::BoxVolume>().empty());
    EXPECT_EQ(cena.itens().size(), 2u);
    EXPECT_EQ(cena.itens()[0]->tag(), "Tanque");
    EXPECT_EQ(cena.log.size(), antes + 1);
}

// MaxMercadorias counts stacks, so 4 gives 8 objects, while each passenger is one object. A
// negative count behaves as zero and does not stop the other kind, as the case {-1, 1} shows.
TEST(Portos, PassengersThenMerchandiseInPairsEachWithItsOwnTag) {
    struct Caso {
        int passageiros, mercadorias;
        std::size_t objetos11, objetos12;
    } casos[] = {{0, 3, 0, 6}, {2, 0, 2, 0}, {3, 4, 3, 8}, {0, 0, 0, 0}, {-1, 1, 0, 2}};
    for (const Caso& c : casos) {
        Gerado cena;
        auto* p = cena.gerador->addComponent<Portos>();
        p->BarcosP = {"P1", "P2"};
        p->MaxPassageiros = c.passageiros;
        p->MaxMercadorias = c.mercadorias;
        p->PosicReferenciaP = {1, 2.2f, 3};
        p->PassoReferenciaP = {0.5f, 0, 0};
        p->PosicReferenciaC = {-1, 2.2f, 4};
        p->PassoReferenciaC = {0, 0, 0.6f};
        p->Instanciar(*cena.terreno, 1);
        std::size_t n11 = 0, n12 = 0;
        auto itens = cena.itens();
        for (auto* i : itens) {
            if (i->layer() == 11) {
                ++n11;
                // Either tag may be drawn for a passenger, so both are accepted.
                EXPECT_TRUE(i->tag() == "P1" || i->tag() == "P2");
            } else {
                ++n12;
                EXPECT_EQ(i->tag(), "Untagged") << "no merchandise tags: the default";
            }
        }
        EXPECT_EQ(n11, c.objetos11) << c.passageiros << "/" << c.mercadorias;
        EXPECT_EQ(n12, c.objetos12) << c.passageiros << "/" << c.mercadorias;
        // Passengers are placed before the merchandise.
        if (n11 && n12) {
            EXPECT_EQ(itens.front()->layer(), 11);
        }
        for (std::size_t i = 0; i < n11; ++i)
            esperarPerto(cena.local(*itens[i]), engine::Vec3{1, 2.2f, 3} + engine::Vec3{0.5f, 0, 0} * static_cast<float>(i),
                         "passenger");
        // The pairs follow the passengers in the list. With 3 passengers, pair k = 3 is items 9
        // and 10, at z = 4 + 3 * 0.6 = 5.8, with the upper one at y = 2.2 + 0.157 = 2.357.
        for (std::size_t k = 0; k < n12 / 2; ++k) {
            const engine::Vec3 base = engine::Vec3{-1, 2.2f, 4} + engine::Vec3{0, 0, 0.6f} * static_cast<float>(k);
            std::vector<engine::Vec3> par = {cena.local(*itens[n11 + 2 * k]), cena.local(*itens[n11 + 2 * k + 1])};
            // Within a pair the order of creation is left open, as in the pier test.
            std::sort(par.begin(), par.end(), [](auto& a, auto& b) { return a.y < b.y; });
            esperarPerto(par[0], base, "merchandise");
            esperarPerto(par[1], base + engine::Vec3{0, 0.157f, 0}, "stacked merchandise");
        }
    }
}

// Two passengers and two stacks of two make the six items. The reference points are left at their
// defaults, since only the materials matter here.
TEST(Portos, OutboundEveryItemStackedOnesIncludedWearsTheDropOffMaterial) {
    for (int sentido : {-1, 1}) {
        Gerado cena;
        auto* p = cena.gerador->addComponent<Portos>();
        p->MaxPassageiros = 2;
        p->MaxMercadorias = 2;
        p->Instanciar(*cena.terreno, sentido);
        auto itens = cena.itens();
        ASSERT_EQ(itens.size(), 6u);
        for (auto* i : itens) {
            auto m = teste::materiais(*i);
            const std::string marca = "Desembarque " + std::to_string(i->layer());
            if (sentido == -1) {
                // Slot 0 is the one slot that base and stacked items both have marked, so it can
                // be checked without telling them apart.
                EXPECT_EQ(m[0], marca);
            } else {
                for (auto& s : m) EXPECT_NE(s, marca);
            }
            if (i->layer() == 11 && sentido == 1) {
                EXPECT_EQ(m[1].rfind("Blusa", 0), 0u);
                EXPECT_EQ(m[2].rfind("Pele", 0), 0u);
            }
        }
        if (sentido == -1) {
            // The base items are fully marked; a stacked item only on its first slot.
            int inteiros = 0;
            for (auto* i : itens) {
                auto m = teste::materiais(*i);
                // Adds 1 for an item whose slots all carry a drop-off material. Counting such
                // items avoids having to recognise the stacked ones by height.
                inteiros += std::all_of(m.begin(), m.end(), [&](auto& s) { return s.rfind("Desembarque", 0) == 0; });
            }
            EXPECT_EQ(inteiros, 4) << "two passengers and two base crates";
        }
    }
}
