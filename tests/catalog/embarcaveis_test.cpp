// The seven cargo kinds, fares, and showing and seating what a vessel carries.
#include <gtest/gtest.h>

#include <set>

#include "barco_de_teste.h"

namespace {

// One row of expected values. The weight for n is peso - n * reducao, so one row checks more than
// one call. base is the fare at distance 0 and fare100 the fare at distance 100; the difference
// pins down the rate per unit of distance.
struct Tipo {
    int camada;
    const char* singular;
    const char* plural;
    int peso;
    int reducao;
    int base;
    int fare100;
};

// PASSAGEIRO, for example, weighs 70 and loses 10 per step, and its fare climbs from 10 to 17 over
// 100, which is 0.07 per unit. Layers run from 11 to 17 without gaps.
constexpr Tipo kTipos[] = {
    {11, "PASSAGEIRO", "Passageiros", 70, 10, 10, 17}, {12, "MERCADORIA", "Mercadorias", 35, 5, 20, 26},
    {13, "PEIXE", "Pescados", 45, 6, 15, 20},          {14, "CARRETA", "Carretas", 750, 107, 75, 95},
    {15, "ANIMAL", "Animais", 150, 21, 30, 39},        {16, "GALÃO", "Galões", 30, 4, 12, 20},
    {17, "VEÍCULO", "Veículos", 300, 28, 50, 60},
};

TEST(Tipos, NamesWeightsFaresAndFreightByLayer) {
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.camada);
        EXPECT_EQ(Embarcaveis::NomeEmbarcando(t.camada), t.singular);
        EXPECT_EQ(Embarcaveis::NomeEmbarcavel(t.camada), t.plural);
        EXPECT_EQ(Embarcaveis::PesoEmbarcaveis(t.camada, 0), t.peso);
        // A second argument of 3 takes three reductions off the weight: for layer 14, 750 - 3 *
        // 107 = 429.
        EXPECT_EQ(Embarcaveis::PesoEmbarcaveis(t.camada, 3), t.peso - 3 * t.reducao);
        Embarcaveis g;
        g.LayerEmbarcavel = t.camada;
        // The fare depends on the object's LayerEmbarcavel, unlike the name, weight and freight
        // calls above and below, which take the layer as an argument.
        EXPECT_EQ(g.PassEmbarcaveis(0), t.base);
        EXPECT_EQ(g.PassEmbarcaveis(100), t.fare100);
        // The freight rate is the fare over a distance of 100.
        EXPECT_EQ(Embarcaveis::TaxaFrete(t.camada), t.fare100);
    }
}

TEST(Tipos, AnyOtherLayerHasNoKind) {
    // 10 and 18 sit just outside the valid range 11 to 17, and -11 makes sure the sign is not
    // dropped. Such layers give empty names and zeros rather than an error.
    for (int camada : {0, 10, 18, -11, 31}) {
        EXPECT_EQ(Embarcaveis::NomeEmbarcando(camada), "");
        EXPECT_EQ(Embarcaveis::NomeEmbarcavel(camada), "");
        EXPECT_EQ(Embarcaveis::PesoEmbarcaveis(camada, 2), 0);
        EXPECT_EQ(Embarcaveis::TaxaFrete(camada), 0);
        Embarcaveis g;
        g.LayerEmbarcavel = camada;
        // Even the base fare is absent here: a long distance still costs nothing.
        EXPECT_EQ(g.PassEmbarcaveis(1234.5f), 0);
    }
}

// The weight is a plain linear formula, so callers can get zero or less. Layer 11 starts at 70 and
// loses 10 per step: 7 steps give 0 and 8 give -10.
TEST(Tipos, ReducedWeightsAreNotClamped) {
    EXPECT_EQ(Embarcaveis::PesoEmbarcaveis(14, 0), 750);
    EXPECT_EQ(Embarcaveis::PesoEmbarcaveis(14, 2), 536);
    EXPECT_EQ(Embarcaveis::PesoEmbarcaveis(11, 7), 0);
    EXPECT_EQ(Embarcaveis::PesoEmbarcaveis(11, 8), -10);
}

TEST(Tipos, FaresTruncateTowardZero) {
    struct Caso {
        int camada;
        float dist;
        int passagem;
    };
    // Layer 11 over 14 comes to 10.98 and is cut to 10, while 15 comes to 11.05 and gives 11.
    // Layer 14 charges 75 + 0.2 * 2500 = 575. A negative distance is not rejected: 10 - 0.07 * 200
    // = -4.
    for (Caso c : {Caso{11, 1234.5f, 96}, Caso{11, 14.0f, 10}, Caso{11, 15.0f, 11}, Caso{14, 2500.0f, 575},
                   Caso{16, 62.5f, 17}, Caso{11, -200.0f, -4}}) {
        Embarcaveis g;
        g.LayerEmbarcavel = c.camada;
        EXPECT_EQ(g.PassEmbarcaveis(c.dist), c.passagem) << c.camada << " over " << c.dist;
    }
}

// Builds cargo groups in a real world. Member order matters: the world's initializer uses dir, so
// dir is declared first, and since members are destroyed in reverse the world goes before its
// directory does.
class Grupo : public ::testing::Test {
protected:
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};

    // Makes a cargo object with filhos hidden children, so any child seen active later was shown
    // by the code under test. quantidade may exceed filhos on purpose; nothing here limits it.
    Embarcaveis* grupo(int camada, int quantidade, int filhos) {
        auto* o = world.createObject("Carga");
        for (int i = 0; i < filhos; ++i) {
            auto* item = world.createObject("Item", o);
            // Two empty slots let a test tell a material put in slot 0 from one put in the whole
            // list.
            item->addComponent<engine::MeshRenderer>()->materials.resize(2);
            item->setActive(false);
        }
        auto* g = o->addComponent<Embarcaveis>();
        g->LayerEmbarcavel = camada;
        g->Quantidade = quantidade;
        g->Capacidade = filhos;
        return g;
    }
    // Reads each child's own active flag in child order, so an index in the result is the index of
    // the item.
    static std::vector<bool> visiveis(const Embarcaveis& g) {
        std::vector<bool> v;
        for (const auto& c : g.object().children()) v.push_back(c->activeSelf());
        return v;
    }
};

TEST_F(Grupo, LoadShowsTheFirstItemsAndHidesNothing) {
    struct Caso {
        int quantidade;
        int filhos;
        std::vector<bool> esperado;
    };
    // The cases are part of the items, none, a quantity above the number of children (9 of 5 shows
    // 5), and a group with no children at all.
    for (const Caso& c : {Caso{3, 5, {true, true, true, false, false}}, Caso{0, 5, {false, false, false, false, false}},
                          Caso{9, 5, {true, true, true, true, true}}, Caso{2, 0, {}}}) {
        Embarcaveis* g = grupo(12, c.quantidade, c.filhos);
        // The type is spelled out to pick the overload that takes materials; the other one takes a
        // bool and moves a single item.
        g->CarregarEmbarcavel(std::vector<engine::MaterialPtr>{});
        EXPECT_EQ(visiveis(*g), c.esperado) << c.quantidade << " of " << c.filhos;
    }
    Embarcaveis* g = grupo(12, 1, 3);
    g->object().child(2)->setActive(true);  // shown as authored: the load does not hide it
    g->CarregarEmbarcavel(std::vector<engine::MaterialPtr>{});
    EXPECT_EQ(visiveis(*g), (std::vector<bool>{true, false, true}));
}

TEST_F(Grupo, AddingAndRemovingOneItemFollowsQuantity) {
    Embarcaveis* g = grupo(12, 3, 5);
    g->CarregarEmbarcavel(std::vector<engine::MaterialPtr>{});
    // The caller changes Quantidade first, then asks for the update. Adding shows the child at
    // Quantidade - 1, here index 3.
    g->Quantidade = 4;
    g->CarregarEmbarcavel(true);
    EXPECT_EQ(visiveis(*g), (std::vector<bool>{true, true, true, true, false}));
    // Removing hides the child at Quantidade, since the count has already gone down: index 3
    // again. Updating the count after the call would touch the wrong item.
    g->Quantidade = 3;
    g->CarregarEmbarcavel(false);
    EXPECT_EQ(visiveis(*g), (std::vector<bool>{true, true, true, false, false}));
    // Indices that are not children are ignored.
    g->Quantidade = 0;
    // With a quantity of 0 the item to show would be index -1.
    g->CarregarEmbarcavel(true);
    g->Quantidade = 7;
    // With a quantity of 7 the calls aim at indices 7 and 6, both past the five children.
    g->CarregarEmbarcavel(false);
    g->CarregarEmbarcavel(true);
    EXPECT_EQ(visiveis(*g), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(Grupo, EveryTruckShownDrawsAContainerColour) {
    const auto conteineres = teste::ListaMateriais("Conteiner", 4);
    Embarcaveis* g = grupo(14, 40, 40);
    g->CarregarEmbarcavel(conteineres);
    std::set<engine::Material*> vistos;
    for (const auto& item : g->object().children()) {
        auto* r = item->getComponent<engine::MeshRenderer>();
        // Both size checks are fatal because the lines below index slots 0 and 1.
        ASSERT_EQ(r->materials.size(), 2u);
        ASSERT_NE(r->materials[0], nullptr);
        EXPECT_EQ(r->materials[1], nullptr);  // other slots untouched
        vistos.insert(r->materials[0].get());
    }
    EXPECT_GT(vistos.size(), 1u);  // 40 draws from 4 colours are not all alike
    // Pointers are compared, so trucks must share the given materials and not hold copies of them.
    for (auto* m : vistos)
        EXPECT_TRUE(m == conteineres[0].get() || m == conteineres[1].get() || m == conteineres[2].get() ||
                    m == conteineres[3].get());

    // Other goods keep their materials; an empty container list leaves trucks alone.
    Embarcaveis* mercadoria = grupo(12, 2, 2);
    mercadoria->CarregarEmbarcavel(conteineres);
    EXPECT_EQ(mercadoria->object().child(0)->getComponent<engine::MeshRenderer>()->materials[0], nullptr);
    Embarcaveis* semCor = grupo(14, 2, 2);
    semCor->CarregarEmbarcavel(std::vector<engine::MaterialPtr>{});
    EXPECT_EQ(semCor->object().child(0)->getComponent<engine::MeshRenderer>()->materials[0], nullptr);
}

class Pessoas : public Grupo {
protected:
    // The renderer sits on a child, so dressing a figure has to search below its root. Its three
    // slots match the three-material lists the tests pass.
    engine::SceneObject* figura(const std::string& nome) {
        auto* t = world.createTemplate(nome);
        world.createObject("Corpo", t)->addComponent<engine::MeshRenderer>()->materials.resize(3);
        return t;
    }
};

TEST_F(Pessoas, CommanderSitsOnSeatZeroAndMovesToTheGroupKeepingItsPose) {
    teste::Forma f;
    f.passageiros = 3;
    ConfBarco* b = world.instantiate(*teste::CriarBarco(world, f));
    // The boat is moved off the origin and the group raised by 5, so local and world positions
    // differ. A figure handed to the group with its local position unchanged would miss its seat.
    b->object().setPosition({10, 0, 20});
    auto* passag = world.createObject("Passageiros", &b->object());
    passag->setLocalPosition({0, 5, 0});
    const auto base = teste::ListaMateriais("Base", 3);

    engine::SceneObject* c = b->CarregarComandante(*figura("Sentado"), base, passag);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "Comandante");
    EXPECT_EQ(c->parent(), passag);
    const engine::Vec3 p = c->position();
    // Seat 0 is the commander's; both positions are in world space because the figure and the seat
    // have different parents.
    const engine::Vec3 s = b->Cadeira->child(0)->position();
    EXPECT_NEAR(p.x, s.x, 1e-4);
    EXPECT_NEAR(p.y, s.y, 1e-4);
    EXPECT_NEAR(p.z, s.z, 1e-4);
    EXPECT_EQ(c->getComponentInChildren<engine::MeshRenderer>()->materials, base);
}

TEST_F(Pessoas, PassengersTakeTheirSeatAndTheFigureOfItsTag) {
    teste::Forma f;
    f.passageiros = 12;
    f.tagAssento = "Cadeira";
    ConfBarco* b = world.instantiate(*teste::CriarBarco(world, f));
    // Two seats are retagged after the copy is made, so one boat holds three kinds: seat 1 keeps
    // Cadeira, 10 is Rede and 11 is Poltrona. Of these, just Rede calls for the lying figure.
    b->Cadeira->child(10)->setTag("Rede");
    b->Cadeira->child(11)->setTag("Poltrona");
    auto* passag = world.createObject("Passageiros", &b->object());
    engine::SceneObject* sentado = figura("Sentado");
    engine::SceneObject* deitado = figura("Deitado");
    world.createObject("Rede", deitado);  // tells the hammock figure apart
    const auto mats = teste::ListaMateriais("Roupa", 3);

    struct Caso {
        int nmb;
        bool rede;
    };
    for (Caso c : {Caso{1, false}, Caso{10, true}, Caso{11, false}}) {
        engine::SceneObject* p = b->CarregarPassageiro(c.nmb, mats, *sentado, *deitado, passag);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name(), "Passageiro " + std::to_string(c.nmb));
        EXPECT_EQ(p->parent(), passag);
        EXPECT_EQ(p->find("Rede") != nullptr, c.rede) << c.nmb;
        EXPECT_NEAR(distance(p->position(), b->Cadeira->child(static_cast<std::size_t>(c.nmb))->position()), 0, 1e-4);
        EXPECT_EQ(p->getComponentInChildren<engine::MeshRenderer>()->materials, mats);
    }
    // No such seat: nothing is made.
    EXPECT_EQ(b->CarregarPassageiro(13, mats, *sentado, *deitado, passag), nullptr);
    EXPECT_EQ(b->CarregarPassageiro(-1, mats, *sentado, *deitado, passag), nullptr);
    // Three figures from the three valid seats: the refused calls for 13 and -1 left nothing
    // behind in the group.
    EXPECT_EQ(passag->childCount(), 3u);
}

}  // namespace
