// Placement on the real river: start positions, ports, piers, pontoons, save points, stretches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "catalog/classe_barco.h"
#include "geografia_real.h"
#include "world/geo/lugar_margem.h"
#include "world/geo/mapa_rio.h"

using engine::Vec3;

namespace {

// Gives each test the real geography through two borrowed pointers; `mapa` points into the world
// that `geo` holds, and neither is freed here.
class ColocaçãoReal : public testing::Test {
protected:
    void SetUp() override {
        geo = geografiaReal();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them.
        ASSERT_NE(geo, nullptr);
        mapa = &geo->mundo->mapa();
    }
    // Signed distance to the bank: negative over water, positive on land, near zero at the water's
    // edge. A limit of -10 therefore means at least ten units out.
    float F(const Vec3& p) const { return mapa->distânciaMargem(p.x, p.z); }
    // A place on the bank: `recuo` out over the water, looking out over it.
    void naMargem(const std::string& nome, const EspecLugar& e) const {
        const LugarResolvido l = resolverLugar(*mapa, e);
        // The sign turns `recuo`, a distance out over the water, into F's convention: a `recuo` of
        // 4 must give between -5.5 and -2.5.
        EXPECT_NEAR(F(l.posição), -e.recuo, 1.5f) << nome << " is not at the water's edge";
        // The place could be at the right distance and still be turned inland, so a point 25 units
        // along its heading must be more than 10 units from the bank.
        EXPECT_LT(F(l.posição + direçãoDe(l.rumo) * 25.0f), -10.0f) << nome << " does not face the water";
    }
    const GeografiaRio* geo = nullptr;
    const MapaRio* mapa = nullptr;
};

// The zero defaults matter: maioresPorClasse starts each class from them, so the first vessel with
// a positive length replaces them.
struct Casco {
    float comprimento = 0, largura = 0, aguaRefer = 0;
};

// The longest hull of each class in the catalog.
std::map<std::string, Casco> maioresPorClasse() {
    std::map<std::string, Casco> m;
    for (const auto& e : catálogoReal().Embarcações) {
        // Indexing creates the zeroed entry the first time a class is met. The comparison below is
        // strict, so of two equally long hulls the one listed first stays.
        Casco& c = m[e.Classe];
        if (e.Comprimento > c.comprimento) c = {e.Comprimento, e.Largura, e.AguaRefer};
    }
    return m;
}

}  // namespace

TEST_F(ColocaçãoReal, StartPositionsAreInOpenWaterFacingAwayFromTheQuays) {
    // The longest hull stands for its whole class here, as it needs the most water ahead.
    const auto cascos = maioresPorClasse();
    ASSERT_EQ(geo->dados.posiçõesIniciais.size(), 11u);
    for (const PosiçãoInicial& p : geo->dados.posiçõesIniciais) {
        SCOPED_TRACE(p.Classe);
        ASSERT_TRUE(cascos.count(p.Classe));
        const Casco c = cascos.at(p.Classe);
        // The hull lies astern of this pivot by `aguaRefer`, while the way ahead is sampled every
        // unit for one length. For a hull 20 long and 5 wide, each sample from 0 to 20 must be
        // more than 2.5 from the bank.
        const Vec3 pivô{p.x, 0, p.z}, adiante = direçãoDe(p.rumo);
        EXPECT_LT(F(pivô), 0.0f) << "start position on land";
        // Open water ahead for one vessel length, wide enough for the beam.
        for (float t = 0; t <= c.comprimento; t += 1.0f)
            ASSERT_LT(F(pivô + adiante * t), -c.largura * 0.5f) << "blocked " << t << " ahead";
        // The hull itself, astern of the pivot, floats too.
        for (float t = 0; t <= c.aguaRefer; t += 1.0f) ASSERT_LT(F(pivô - adiante * t), 0.0f) << "hull aground " << t << " astern";
        // A quay is near: astern within two lengths, or alongside within a few beams.
        bool cais = false;
        // Land (F above 0) counts as the quay. The search starts where the hull ends, since the
        // water up to there was just asserted: with `aguaRefer` 15 and length 20 it looks from 15
        // to 55 astern.
        for (float t = c.aguaRefer; t <= c.aguaRefer + 2 * c.comprimento && !cais; t += 1.0f) cais = F(pivô - adiante * t) > 0;
        // The heading given a quarter turn in the horizontal plane: (0, 0, 1) becomes (1, 0, 0).
        // The other side is reached by subtracting it.
        const Vec3 lado{adiante.z, 0, -adiante.x};
        // Runs only if nothing was found astern, and tries both sides at once; a beam of 5 gives a
        // reach of 35 units.
        for (float t = 0; t <= 4 * c.largura + 15 && !cais; t += 1.0f)
            cais = F(pivô + lado * t) > 0 || F(pivô - lado * t) > 0;
        EXPECT_TRUE(cais) << "no quay near";
    }
}

TEST_F(ColocaçãoReal, PortsPiersAndPontoonsLieAtTheWatersEdge) {
    // The city's ports are kept apart from the municipalities' own lists, so the loop below would
    // miss them.
    for (const DadosPorto& p : geo->dados.PortosCidade) naMargem(p.Nome, p.lugar);
    for (const DadosMunicípio& m : geo->dados.municípios) {
        for (const DadosPorto& p : m.Portos) naMargem(p.Nome, p.lugar);
        for (const DadosFlutuante& f : m.Flutuantes) naMargem(f.Nome, f.lugar);
        for (const DadosPontão& t : m.Pontoes) naMargem(t.Nome, t.lugar);
        for (const DadosDesacoplamento& u : m.Desacoplamentos) naMargem(u.Nome, u.lugar);
    }
}

TEST_F(ColocaçãoReal, PlacesOfAMunicipalityLieInItsStretch) {
    for (const DadosMunicípio& m : geo->dados.municípios) {
        auto dentro = [&](const std::string& nome, const EspecLugar& e) {
            const LugarResolvido l = resolverLugar(*mapa, e);
            // Turns a position into a distance along the route, the measure in which stretches are
            // given.
            const float s = mapa->rota().projetar(l.posição.x, l.posição.z).aoLongo;
            // A place near a boundary may lie up to 60 units over it: a stretch from 1000 to 3000
            // accepts 940 to 3060.
            EXPECT_GE(s, m.trechoDe - 60.0f) << m.Nome << ": " << nome;
            EXPECT_LE(s, m.trechoAté + 60.0f) << m.Nome << ": " << nome;
        };
        for (const DadosPorto& p : m.Portos) dentro(p.Nome, p.lugar);
        for (const DadosFlutuante& f : m.Flutuantes) dentro(f.Nome, f.lugar);
        for (const DadosPontão& t : m.Pontoes) dentro(t.Nome, t.lugar);
        // Only the competitor's end is held to the stretch; its start is not checked here.
        for (const DadosConcorrente& c : m.Concorrentes) dentro(c.Nome + " (end)", c.fim);
    }
}

TEST_F(ColocaçãoReal, SavePointsCrossTheRiverBetweenTheirTwoMunicipalities) {
    const auto& ms = geo->dados.municípios;
    // Position of a municipality in the authored order, or -1 for an unknown name, which the
    // asserts below turn into a failure.
    auto índice = [&](const std::string& nome) {
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].Nome == nome) return static_cast<int>(i);
        return -1;
    };
    int vistos = 0;
    for (const DadosMunicípio& m : ms)
        for (const DadosPontoSalvamento& s : m.PontosSalvamento) {
            SCOPED_TRACE(s.Codigo);
            // Once `capital` is known to be 0 or more, an unknown `interior` of -1 can never equal
            // `capital` + 1, so one check covers both a missing name and a wrong order.
            const int capital = índice(s.MunicipioS), interior = índice(s.MunicipioD);
            ASSERT_GE(capital, 0);
            ASSERT_EQ(interior, capital + 1) << "MunicipioS is the stretch on the capital's side, MunicipioD the next one";
            EXPECT_TRUE(m.Nome == s.MunicipioS || m.Nome == s.MunicipioD) << "carried by " << m.Nome;
            // The point must sit exactly where the two stretches meet: the end of one and the
            // start of the next.
            EXPECT_FLOAT_EQ(s.aoLongo, ms[capital].trechoAté);
            EXPECT_FLOAT_EQ(s.aoLongo, ms[interior].trechoDe);
            EXPECT_LT(F(mapa->rota().pontoEm(s.aoLongo)), -100.0f) << "not out on the river";
            // Its trigger spans the channel, so no vessel slips past it.
            const Vec3 c = mapa->rota().pontoEm(s.aoLongo), d = mapa->rota().direçãoEm(s.aoLongo), lado{d.z, 0, -d.x};
            // The trigger is centred on the route, so each side gets half its width: with Caixa.x
            // 800, the points 400 to either side must be on land.
            for (float sinal : {-1.0f, 1.0f}) EXPECT_GT(F(c + lado * (sinal * s.Caixa.x * 0.5f)), 0.0f) << "does not reach the bank";
            ++vistos;
        }
    EXPECT_EQ(vistos, 6);  // three points, each in both municipalities it joins
}

TEST_F(ColocaçãoReal, StretchesCoverTheRouteAndALegTakesEightToFifteenMinutes) {
    const auto& ms = geo->dados.municípios;
    EXPECT_FLOAT_EQ(ms.front().trechoDe, 0.0f);
    EXPECT_NEAR(ms.back().trechoAté, mapa->rota().comprimento(), 30.0f);
    // Each stretch starts where the one before it ends, so with the two checks above the stretches
    // leave no gap and do not overlap.
    for (std::size_t i = 1; i < ms.size(); ++i) EXPECT_FLOAT_EQ(ms[i].trechoDe, ms[i - 1].trechoAté);
    // Cruising: full power of the strongest engine the hull can carry, with a reverser that
    // takes it, half loaded (weights lightened by the reverser) -- see docs/world.md.
    const CatalogoDados& cat = catálogoReal();
    const ConstantesClasse* bar = ConstantesDe("BAR");
    ASSERT_NE(bar, nullptr);
    int barcos = 0;
    for (const auto& e : cat.Embarcações) {
        if (e.Classe != "BAR") continue;
        ++barcos;
        // The cast cuts the sum to a whole number before FatorPeso multiplies it. For a length of
        // 16 and a width of 4.4 the sum is 13.2 + 48 + 70.4 = 131.6, so 131 is multiplied.
        const int casco = static_cast<int>(3 * e.Largura + (3 * e.Comprimento + e.Comprimento * e.Largura)) * bar->FatorPeso;
        // The limit for engine and reverser together, not for the engine alone.
        const int suporte = static_cast<int>(e.Comprimento * bar->SuportePorMetro + e.Largura * e.Largura * bar->SuportePorMetroQuad);
        int potência = 0, peso = 0, razão = 1;
        // Tries every engine with every reverser and keeps the strongest pair within both limits.
        // As only a greater power replaces the choice, the first fitting reverser in catalog order
        // stays for a given engine.
        for (const auto& mo : cat.Motores)
            for (const auto& r : cat.Reversores)
                if (r.PotenciaMax >= mo.Potencia && mo.PesoBruto + r.PesoBruto <= suporte && mo.Potencia > potência) {
                    potência = mo.Potencia;
                    peso = mo.PesoBruto + r.PesoBruto;
                    razão = r.Reversão;
                }
        // If no pair fits, the speed below would be 0 and the division for the minutes would mean
        // nothing.
        ASSERT_GT(potência, 0) << e.Modelo;
        // Half the places are taken. With `razão` 2 each person weighs 70 - 20 = 50.
        float carga = (e.Cadeiras + e.Poltronas + e.Redes) / 2 * (70 - 10 * razão);
        for (const auto& g : e.Carga) {
            // Indexed by Layer - 11. The guard below admits 12 to 17 only, which keeps the index
            // within 1 to 6 and leaves slot 0 unread. For Layer 14 and `razão` 2 the weight is 750
            // - 214 = 536 a unit.
            const int pesos[] = {0, 35 - 5 * razão, 45 - 6 * razão, 750 - 107 * razão, 150 - 21 * razão, 30 - 4 * razão, 300 - 28 * razão};
            if (g.Layer > 11 && g.Layer <= 17) carga += g.Capacidade / 2 * pesos[g.Layer - 11];
        }
        // Units per second: a power of 200 moving a total weight of 5500 gives 200 * 55 / 5500 =
        // 2.
        const float velocidade = potência * 55.0f / (casco + peso + carga);
        for (const DadosMunicípio& m : ms) {
            // At 2 units/s a stretch of 1200 units takes 600 s, or 10 minutes; the limits of 8 and
            // 15 minutes then allow 960 to 1800 units. Changing a stretch, an engine or a hull can
            // break this.
            const float minutos = (m.trechoAté - m.trechoDe) / velocidade / 60.0f;
            EXPECT_GE(minutos, 8.0f) << e.Modelo << " in " << m.Nome;
            EXPECT_LE(minutos, 15.0f) << e.Modelo << " in " << m.Nome;
        }
    }
    // Guards against a catalog without this class, for which the loop would check nothing.
    EXPECT_GT(barcos, 0);
}

TEST_F(ColocaçãoReal, TheRiverIsFiveLongestHullsWideAlongTheWholeVoyage) {
    float maisLongo = 0;
    for (const auto& e : catálogoReal().Embarcações) maisLongo = std::max(maisLongo, e.Comprimento);
    ASSERT_GT(maisLongo, 0.0f);
    const RotaRio& r = mapa->rota();
    // Starts where the widening begins, as the river before that is not held to this width, and
    // samples every 40 units, stopping short of the route's end.
    for (float s = geo->dados.canal.inícioAlargamento; s < r.comprimento() - 40.0f; s += 40.0f) {
        const Vec3 c = r.pontoEm(s), d = r.direçãoEm(s), lado{d.z, 0, -d.x};
        float largura = 0;
        // Walks from the route to the first land on each side and adds up the steps: banks at 60
        // and 90 give 150. The cap of 3000 ends the walk where no bank is met, and a route point
        // on land gives a width of 0.
        for (float sinal : {1.0f, -1.0f})
            for (float t = 0; t < 3000 && F(c + lado * (sinal * t)) < 0; t += 1.0f) largura += 1.0f;
        ASSERT_GE(largura, 5.0f * maisLongo) << "at " << s;
    }
}

TEST_F(ColocaçãoReal, CompetitorsAndBargesStartAfloat) {
    for (const DadosMunicípio& m : geo->dados.municípios) {
        for (const DadosConcorrente& c : m.Concorrentes) {
            EXPECT_LT(F(resolverLugar(*mapa, c.início).posição), -10.0f) << c.Nome;
            EXPECT_LT(F(resolverLugar(*mapa, c.fim).posição), -10.0f) << c.Nome;
        }
        for (const DadosBalsa& b : m.Balsas) {
            const LugarResolvido l = resolverLugar(*mapa, b.lugar);
            // The barge's axis and its perpendicular, so the corners below turn with its heading.
            const Vec3 eixo = direçãoDe(l.rumo), lado{eixo.z, 0, -eixo.x};
            // Takes the four corners, half a length along the axis and half a width across it.
            for (float a : {-0.5f, 0.5f})
                for (float w : {-0.5f, 0.5f})
                    EXPECT_LT(F(l.posição + eixo * (a * b.Comprimento) + lado * (w * b.Largura)), 0.0f) << b.Nome;
            // A tug coming up astern in line with the barge meets the coupling trigger in open water.
            const Vec3 gatilho = l.posição + eixo * b.Acoplamento.z;
            // Acoplamento.z is negative, so the trigger lies astern and the tug's point 30 units
            // further back: with -20 that is 50 units behind the barge's centre.
            EXPECT_LT(F(gatilho - eixo * 30.0f), -5.0f) << b.Nome;
        }
    }
}

TEST_F(ColocaçãoReal, TownsStandOnTheirBanks) {
    // Each authored town must have been placed; one dropped on the way would otherwise go
    // unnoticed by the loop.
    ASSERT_EQ(geo->povoados.size(), geo->dados.povoados.size());
    for (const PovoadoPosto& p : geo->povoados) {
        EXPECT_NEAR(F(p.margem.posição), 0.0f, 0.1f) << p.dados->Nome;
        EXPECT_GT(F(p.área.centro), 0.0f) << p.dados->Nome << ": its ground is on land";
    }
}
