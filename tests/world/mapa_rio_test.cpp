// The shore field built from the real mask: route, channel width, the two waters, the bank.
#include <gtest/gtest.h>

#include <cmath>

#include "mundo_real.h"
#include "world/geo/lugar_margem.h"

using engine::Vec3;

namespace {

// Width of open water across the route at `s`: walk out both sides until land.
float larguraEm(const MapaRio& mapa, float s) {
    const Vec3 c = mapa.rota().pontoEm(s), d = mapa.rota().direçãoEm(s);
    const Vec3 lado{d.z, 0, -d.x};
    float total = 0;
    for (float sinal : {1.0f, -1.0f}) {
        float t = 0;
        while (t < 3000 && mapa.distânciaMargem(c.x + lado.x * sinal * t, c.z + lado.z * sinal * t) < 0) t += 1.0f;
        total += t;
    }
    return total;
}

class MapaReal : public testing::Test {
protected:
    void SetUp() override {
        mundo = mundoReal();
        ASSERT_TRUE(mundo) << "data/geo/amazon-water-mask.png is missing";
    }
    std::shared_ptr<MundoRio> mundo;
};

}  // namespace

TEST_F(MapaReal, RouteRunsFromManausToTheLowerRiverThroughWater) {
    const MapaRio& m = mundo->mapa();
    const RotaRio& r = m.rota();
    ASSERT_FALSE(r.vazia());
    EXPECT_LT(distance(r.pontos().front(), ProjeçãoGeo::paraCena(-60.024, -3.139)), 120.0f);
    EXPECT_GT(r.pontos().back().x, 2600.0f);  // past Parintins, at the map's east edge
    EXPECT_GT(r.comprimento(), 6500.0f);
    EXPECT_LT(r.comprimento(), 8000.0f);
    for (float s = 0; s < r.comprimento(); s += 25.0f) {
        const Vec3 p = r.pontoEm(s);
        ASSERT_LT(m.distânciaMargem(p.x, p.z), 0.0f) << "route on land at " << s;
    }
    // Parintins lies beside the route, not off in a side channel.
    const Vec3 parintins = ProjeçãoGeo::paraCena(-56.736, -2.628);
    EXPECT_LT(r.projetar(parintins.x, parintins.z).lateral, 200.0f);
}

TEST_F(MapaReal, TheWidenedChannelIsAtLeastFiveLongestHullsWide) {
    const MapaRio& m = mundo->mapa();
    const float maisLongo = 55.0f;  // the catalog's longest hull, checked against the data in content tests
    const float início = configDeTeste().inícioAlargamento + 200.0f;
    float menor = 1e9f;
    for (float s = início; s < m.rota().comprimento() - 50.0f; s += 50.0f) menor = std::min(menor, larguraEm(m, s));
    EXPECT_GE(menor, 5.0f * maisLongo);
}

TEST_F(MapaReal, DarkNegroMeetsTheBrownSolimões) {
    const MapaRio& m = mundo->mapa();
    const Vec3 manaus = m.rota().pontoEm(0);
    EXPECT_GT(m.negritude(manaus.x, manaus.z), 0.9f);       // the Rio Negro at the capital
    // The Solimões enters the map's west edge south of the Negro: its deepest point there.
    Vec3 solimões;
    float fundo = 0;
    for (double lat = -3.18; lat > -3.45; lat -= 0.002) {
        const Vec3 p = ProjeçãoGeo::paraCena(-60.39, lat);
        if (m.distânciaMargem(p.x, p.z) < fundo) {
            fundo = m.distânciaMargem(p.x, p.z);
            solimões = p;
        }
    }
    ASSERT_LT(fundo, -10.0f);
    EXPECT_LT(m.negritude(solimões.x, solimões.z), 0.1f);   // the Solimões coming in from the west
    const Vec3 abaixo = m.rota().pontoEm(5000);
    EXPECT_LT(m.negritude(abaixo.x, abaixo.z), 0.05f);      // far downstream all is mixed brown
    // Just below the meeting the north side is still dark and the south side brown.
    const float s = 700;
    const Vec3 c = m.rota().pontoEm(s), d = m.rota().direçãoEm(s), esquerda{-d.z, 0, d.x};
    const Vec3 norte = c + esquerda * 100.0f, sul = c - esquerda * 100.0f;
    EXPECT_GT(m.negritude(norte.x, norte.z), m.negritude(sul.x, sul.z) + 0.3f);
}

TEST_F(MapaReal, NearestBankIsOnTheZeroLineAndTheGroundIsZeroThere) {
    const MapaRio& m = mundo->mapa();
    const RelevoTerreno& relevo = mundo->relevo();
    for (float s = 500; s < m.rota().comprimento(); s += 411.0f) {
        const Vec3 c = m.rota().pontoEm(s);
        for (float lado : {-1.0f, 1.0f}) {
            const Vec3 d = m.rota().direçãoEm(s);
            const Vec3 p = c + Vec3{d.z, 0, -d.x} * (lado * 120.0f);
            const Vec3 b = m.margemMaisPróxima(p);
            EXPECT_NEAR(m.distânciaMargem(b.x, b.z), 0.0f, 0.02f) << s;
            EXPECT_NEAR(relevo.altura(b.x, b.z), 0.0f, 0.02f) << s;
            // Out over the water the bed is below 0, inland the ground above it.
            const Vec3 fora = -m.paraTerra(b.x, b.z);
            EXPECT_LT(relevo.altura(b.x + fora.x * 6, b.z + fora.z * 6), -1.0f);
            EXPECT_GT(relevo.altura(b.x - fora.x * 6, b.z - fora.z * 6), 1.0f);
        }
    }
}

TEST_F(MapaReal, PlacesGoToTheBankTheyName) {
    const MapaRio& m = mundo->mapa();
    for (float s : {800.0f, 2600.0f, 4400.0f, 6200.0f})
        for (int margem : {-1, 1}) {
            EspecLugar e;
            e.origem = EspecLugar::Origem::Rota;
            e.aoLongo = s;
            e.margem = margem;
            e.recuo = 10;
            const LugarResolvido l = resolverLugar(m, e);
            const Vec3 d = m.rota().direçãoEm(s), c = m.rota().pontoEm(s);
            const Vec3 direita{d.z, 0, -d.x};
            EXPECT_GT(dot(l.posição - c, direita) * static_cast<float>(margem), 0.0f) << s << " " << margem;
            EXPECT_NEAR(m.distânciaMargem(l.posição.x, l.posição.z), -10.0f, 1.5f);
            // The heading looks out over the water.
            const Vec3 adiante = l.posição + direçãoDe(l.rumo) * 20.0f;
            EXPECT_LT(m.distânciaMargem(adiante.x, adiante.z), -20.0f);
        }
}
