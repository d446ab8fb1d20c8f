// Vessel, engine and reverser data: codes, prices, tank, support, weights, draught, set-up.
#include <gtest/gtest.h>

#include "barco_de_teste.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"

namespace {

// One row of the table: the three inputs, then the results expected from them. All results are
// exact integers or text, so a change in rounding shows up as a failure.
struct CasoDimensoes {
    const char* classe;
    float comprimento;
    float largura;
    const char* codigo;
    int tanque;
    int preco;
    int suporte;
    int pesoBruto;
};

class Dimensoes : public ::testing::TestWithParam<CasoDimensoes> {};

// A bare ConfBarco without a world is enough here, as these values depend on class, length and
// width alone.
TEST_P(Dimensoes, DerivedValuesFollowTheClassTable) {
    const auto& c = GetParam();
    ConfBarco b;
    b.Classe = c.classe;
    b.Comprimento = c.comprimento;
    b.Largura = c.largura;
    EXPECT_EQ(b.Código(), c.codigo);
    EXPECT_EQ(b.CapTanque(), c.tanque);
    EXPECT_EQ(b.PreçoValor(), c.preco);
    EXPECT_EQ(b.SuporteBrt(), c.suporte);
    EXPECT_EQ(b.PesoBruto(), c.pesoBruto);
}

// The tank figures fit length x 10 + width x 20, tripled for TNQ: 12 x 3 gives 120 + 60 = 180, or
// 540. Prices fit a class base plus squared length x 1000 plus width x 5000. For LAN12-3 that is
// -95000 + 144000 + 15000 = 64000.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Dimensoes,
    ::testing::Values(
        // The worked examples.
        CasoDimensoes{"LAN", 12, 3, "LAN12-3", 180, 64000, 1230, 2187},
        CasoDimensoes{"TNQ", 12, 3, "TNQ12-3", 540, 4000, 780, 2349},
        // Fractions truncate after each product: trunc(85 + 48), trunc(72.25) x 1000.
        CasoDimensoes{"LAN", 8.5f, 2.4f, "LAN8.5-2.4", 133, -95000 + 72000 + 12000, 852, 1431},
        // Unknown or missing class: only the width term, nothing carried, no hull weight.
        CasoDimensoes{"XYZ", 12, 2, "XYZ12-2", 160, 10000, 0, 0},
        CasoDimensoes{"", 12, 2, "12-2", 160, 10000, 0, 0},
        CasoDimensoes{"lan", 12, 2, "lan12-2", 160, 10000, 0, 0},
        // One of each other class on other dimensions.
        CasoDimensoes{"AJT", 20, 4, "AJT20-4", 280, 325000, 2080, 4256},
        CasoDimensoes{"BAR", 30, 7.2f, "BAR30-7.2", 444, 745000, 3355, 9483},
        CasoDimensoes{"NAV", 42, 9.5f, "NAV42-9.5", 610, 1626500, 5227, 16590},
        CasoDimensoes{"FRY", 36, 11, "FRY36-11", 580, 1176000, 5790, 16647},
        CasoDimensoes{"PSC", 12, 3.8f, "PSC12-3.8", 196, 24000, 888, 2697},
        CasoDimensoes{"EXP", 18, 4.2f, "EXP18-4.2", 264, 229000, 1252, 4118},
        CasoDimensoes{"BOI", 24, 7, "BOI24-7", 380, 366000, 2910, 8091},
        CasoDimensoes{"RBC", 14, 5.5f, "RBC14-5.5", 250, 59500, 2470, 3915},
        CasoDimensoes{"CLS", 32, 8, "CLS32-8", 480, 813000, 3840, 11280},
        CasoDimensoes{"TNQ", 20, 6, "TNQ20-6", 960, 275000, 1720, 5742},
        // A short hull of a class with a large negative base costs less than nothing.
        CasoDimensoes{"BOI", 6, 2, "BOI6-2", 100, -245000 + 36000 + 10000, 480, 1116}));

TEST(Codigos, EngineAndReverserCodesAndPrices) {
    struct Caso {
        int potencia;
        int preco;
    };
    // The prices fit 0.7 per hp minus 30, cut toward zero and then multiplied by 1000. So 42 hp
    // gives -0.6 and costs 0, while 41 hp gives -1.3 and costs -1000. Negative prices are kept,
    // not raised to zero.
    for (Caso c : {Caso{100, 40000}, Caso{40, -2000}, Caso{60, 12000}, Caso{150, 75000}, Caso{1800, 1230000},
                   Caso{43, 0}, Caso{42, 0}, Caso{41, -1000}}) {
        ConfMotor m;
        m.Marca = "Jaraqui";
        m.Potencia = c.potencia;
        EXPECT_EQ(m.PegarValorPreço(), c.preco) << c.potencia << " hp";
        EXPECT_EQ(m.Código(), "Jaraqui-" + std::to_string(c.potencia));
    }
    for (int n = 1; n <= 6; ++n) {
        ConfReves r;
        r.Marca = "Tupã R";
        r.Reversão = n;
        EXPECT_EQ(r.PegarValorPreço(), n * 55000 - 50000);
        EXPECT_EQ(r.Código(), "Tupã R-" + std::to_string(n));
    }
}

// Adds a world for tests that need scene objects. The directory is declared first because the
// world's configuration uses its path.
class ComMundo : public ::testing::Test {
protected:
    teste::DiretorioTemporario dir;
    teste::LogCapturado log;
    engine::World world{teste::Configuracao(dir.str())};
};

TEST_F(ComMundo, WeightsCountCargoAtUnitAndReducedWeight) {
    teste::Forma f;
    f.carga = {{11, 8}, {12, 10}, {14, 2}};
    ConfBarco* b = teste::CriarBarco(world, f);
    const int bruto = b->PesoBruto();
    // The maximum is support plus hull weight plus all cargo at full capacity, whatever is on
    // board at the moment.
    EXPECT_EQ(b->PesoMaximo(), b->SuporteBrt() + bruto + 8 * 70 + 10 * 35 + 2 * 750);
    EXPECT_EQ(b->PesoAtual(), bruto);
    b->Embarcados[0]->Quantidade = 3;
    b->Embarcados[2]->Quantidade = 1;
    EXPECT_EQ(b->PesoAtual(), bruto + 3 * 70 + 750);
    // The expected weights fit a reduction of one seventh of the unit weight per step of the
    // ratio, with the seventh cut to an integer first. For 750 that is 107, so ratio 2 gives 750 -
    // 214 = 536, and ratio 8 gives 750 - 856.
    EXPECT_EQ(b->PesoAtual(2), bruto + 3 * 50 + 536);
    // Not clamped: a ratio of 8 makes passengers weigh -10 each.
    EXPECT_EQ(b->PesoAtual(8), bruto + 3 * -10 + (750 - 856));
}

TEST_F(ComMundo, DraughtFollowsLoadAndIsNotZeroWhenEmpty) {
    ConfBarco* b = world.instantiate(*teste::CriarBarco(world, {}));
    b->ConfigurarEmbarcação();
    const int max = b->PesoMaxCache();
    // The cached maximum must be in place after set-up and match a fresh calculation.
    ASSERT_EQ(max, b->PesoMaximo());

    b->EmpuxoEmbarcação();
    // The hull sinks by the share of maximum weight it has now. An empty vessel still has its own
    // weight, so the result is below zero.
    const float vazio = -0.5f * (static_cast<float>(b->PesoBruto()) / static_cast<float>(max));
    EXPECT_FLOAT_EQ(b->object().localPosition().y, vazio);
    EXPECT_FLOAT_EQ(b->object().localPosition().z, -3.0f);
    EXPECT_LT(b->object().localPosition().y, 0.0f);

    for (auto& g : b->Embarcados) g->Quantidade = g->Capacidade;
    b->EmpuxoEmbarcação();
    // With all cargo aboard only the support is left unused, so a full vessel stays short of the
    // 0.5 limit.
    const float cheio = -0.5f * (static_cast<float>(max - b->SuporteBrt()) / static_cast<float>(max));
    EXPECT_FLOAT_EQ(b->object().localPosition().y, cheio);
}

// With an unknown class and no cargo, current and maximum weight are both zero. A plain division
// would give NaN, which compares unequal to everything and would fail the check.
TEST_F(ComMundo, DraughtOfAHullThatCanCarryNothingStaysFinite) {
    teste::Forma f;
    f.classe = "XYZ";
    f.carga = {};
    ConfBarco* b = teste::CriarBarco(world, f);
    b->EmpuxoEmbarcação();
    EXPECT_EQ(b->object().localPosition().y, 0.0f);
}

// With a distance given, the height set beforehand stays and only the position along z changes: 12
// + 2.5 puts the vessel at -14.5.
TEST_F(ComMundo, CoupledDraughtKeepsHeightAndMovesBehindTheBarge) {
    ConfBarco* b = teste::CriarBarco(world, {});
    b->object().setLocalPosition({0, -0.4f, -3});
    b->EmpuxoEmbarcação(2.5f);
    EXPECT_EQ(b->object().localPosition(), engine::Vec3(0, -0.4f, -(12.0f + 2.5f)));
}

TEST_F(ComMundo, VoyageSetUpHidesDoorsAndCopiesTheWaterEffectsOnce) {
    ConfBarco* modelo = teste::CriarBarco(world, {});
    engine::SceneObject* aguasModelo = modelo->AguasObj.get();
    ConfBarco* b = world.instantiate(*modelo);
    // References outside the vessel keep their target when it is copied.
    ASSERT_EQ(b->AguasObj.get(), aguasModelo);

    b->ConfigurarEmbarcação();
    EXPECT_FALSE(b->PortaSist->activeSelf());
    // Set-up replaces the shared reference with a copy parented to this vessel, and Aguas then
    // lists the emitters in child order.
    ASSERT_NE(b->AguasObj.get(), aguasModelo);
    EXPECT_EQ(b->AguasObj->parent(), &b->object());
    ASSERT_EQ(b->Aguas.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(b->Aguas[i]) << i;
        EXPECT_EQ(&b->Aguas[i]->object(), b->AguasObj->child(i));
    }
    EXPECT_FLOAT_EQ(b->Aguas[9]->startSize, 12.0f / 3.0f);
    // Hiding the door must affect the voyage copy alone, as the model is reused.
    EXPECT_TRUE(modelo->PortaSist->activeSelf());
}

TEST_F(ComMundo, VoyageSetUpWithFewerEmittersLeavesTheRestEmpty) {
    ConfBarco* b = teste::CriarBarco(world, {});
    auto* poucas = world.createTemplate("Poucas");
    for (int i = 0; i < 3; ++i) world.createObject("e", poucas)->addComponent<engine::ParticleEmitter>();
    b->AguasObj = poucas;
    b = world.instantiate(*b);
    b->ConfigurarEmbarcação();
    // The list keeps ten slots even with three emitters, so fixed indexes remain valid and slots
    // from 3 on are empty.
    ASSERT_EQ(b->Aguas.size(), 10u);
    EXPECT_TRUE(b->Aguas[2]);
    EXPECT_FALSE(b->Aguas[3]);
    b->AguaLancha(3);  // missing emitters are skipped, not dereferenced
    b->AguaLancha(8);
}

}  // namespace
