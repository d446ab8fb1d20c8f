// The competitors' water: each stretch's navigation mesh keeps off the banks, holds every
// competitor's start and end, and reaches the ports their tags send them to.
#include <gtest/gtest.h>

#include "cena_de_teste.h"
#include "content/voyage/concorrentes_viagem.h"
#include "catalog/biblioteca.h"
#include "content/world/dados_mundo.h"
#include "platform/physics/volume.h"
#include "records/sistema.h"
#include "world/geo/lugar_margem.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mundo_rio.h"

namespace {

TEST(ConcorrentesViagem, EachStretchMeshHoldsItsCompetitorsAndKeepsOffTheBanks) {
    auto geo = GeografiaDaViagem();
    ASSERT_TRUE(geo);
    const MapaRio& mapa = geo->mundo->mapa();
    enginetest::TempDir cache;
    const float margem = 8.0f;
    for (const DadosMunicípio& m : geo->dados.municípios) {
        SCOPED_TRACE(m.Nome);
        const engine::NavGridField campo = CampoNavegável(mapa, m, margem);
        engine::NavCacheOutcome o;
        auto malha = engine::loadOrBuildNavMesh(campo, {}, cache / (m.Nome + ".navmesh"), &o);
        ASSERT_TRUE(malha);
        EXPECT_EQ(o, engine::NavCacheOutcome::Built);
        for (const DadosConcorrente& c : m.Concorrentes)
            for (const EspecLugar* l : {&c.início, &c.fim}) {
                const engine::Vec3 p = resolverLugar(mapa, *l).posição;
                EXPECT_TRUE(malha->contains(p, 6.0f)) << c.Nome << " at " << p.x << ", " << p.z;
            }
        // Every point of the mesh, sampled on its own cells, is water at least the margin off the bank.
        int fora = 0, amostras = 0;
        for (int r = 0; r < campo.rows; r += 7)
            for (int k = 0; k < campo.columns; k += 7) {
                const engine::Vec3 p{campo.originX + campo.cellSize * k, 0, campo.originZ + campo.cellSize * r};
                if (!malha->contains(p, 0.1f)) continue;
                ++amostras;
                if (mapa.distânciaMargem(p.x, p.z) > -margem + 3.5f) ++fora;
            }
        EXPECT_GT(amostras, 100);
        EXPECT_EQ(fora, 0);
        // The tagged ports: a competitor sent there reaches water beside the quay.
        for (const DadosPorto& p : m.Portos) {
            const engine::Vec3 q = resolverLugar(mapa, p.lugar).posição;
            auto perto = malha->nearestPoint(q, 200);
            ASSERT_TRUE(perto) << p.Nome;
            EXPECT_LT(engine::distance(*perto, {q.x, 0, q.z}), 60.0f) << p.Nome;
        }
    }
}

TEST(ConcorrentesViagem, TheMarginIsHalfTheWidestHull) {
    CenaDeTeste t;
    float largura = 0;
    for (const auto& e : t.partilhado.biblioteca->Embarcações) largura = std::max(largura, e->Largura);
    EXPECT_FLOAT_EQ(MargemNavegação(t.partilhado.biblioteca), largura / 2 + 2);
    EXPECT_FLOAT_EQ(MargemNavegação(nullptr), 8.0f);
    ASSERT_TRUE(t.partilhado.sistema->Localizador);
    EXPECT_TRUE(t.partilhado.sistema->Localizador->getComponent<engine::BoxVolume>()->isTrigger());
}

}  // namespace

#include <functional>

#include "catalog/conf_motor.h"
#include "catalog/embarcaveis.h"
#include "content/voyage/tela_preparacao.h"
#include "records/partida.h"
#include "screen/preparacao.h"
#include "voyage/enemy.h"
#include "world/terreno.h"

namespace {

int Carga(const Enemy& e) {
    int n = 0;
    for (const auto& g : e.DadosVessel->Embarcados) n += g ? g->Quantidade : 0;
    return n;
}

// An outbound leg from Manaus with competitors on: each leaves at its hour, calls at port
// items with its tag and puts cargo ashore there, and stops at its final marker; a save
// then holds one entry per vessel of the group.
TEST(ConcorrentesViagem, OnAnOutboundLegEachCompetitorCallsAtItsPortsAndEndsAtItsMarker) {
    enginetest::TempDir cache;
    setenv("TUCUNAVI_CACHE_DIR", cache.str().c_str(), 1);
    CenaDeTeste t;
    Biblioteca& b = *t.partilhado.biblioteca;
    ConfBarco* barco = nullptr;
    for (auto& e : b.Embarcações)
        if (e && e->Classe == "LAN" && !barco) barco = e.get();
    barco->IndexMotor = 1;
    barco->IndexReves = 1;
    b.BarcoDef = barco;
    Partida r;
    r.Sentido = -1;
    Sistema::SalvarViagem(r);
    engine::Ref<Preparação> prep = MontarTelaPreparacao(*t.w, t.cena, t.partilhado);
    t.w->step(0.02f);
    prep->DefMunicípio->setValue(0);
    prep->DefinirLinha->setValue(0);
    prep->Desembarque->setValue(6);
    prep->IniciarPartida();
    t.w->step(0.02f);

    Terreno& terreno = *t.cena.terreno;
    ASSERT_TRUE(terreno.Inimigos);
    std::vector<Enemy*> rivais;
    for (const auto& f : terreno.Inimigos->children())
        if (auto* e = f->getComponent<Enemy>()) rivais.push_back(e);
    ASSERT_EQ(rivais.size(), 2u);
    std::vector<int> cargaInicial, menorCarga;
    std::vector<double> partida(rivais.size(), -1);
    for (Enemy* e : rivais) {
        cargaInicial.push_back(Carga(*e));
        menorCarga.push_back(Carga(*e));
        EXPECT_GT(cargaInicial.back(), 0) << e->object().name();
    }
    const double t0 = t.w->time().time;
    bool todos = false;
    while (!todos && t.w->time().time - t0 < 2400) {
        t.w->step(0.25f);
        todos = true;
        for (std::size_t i = 0; i < rivais.size(); ++i) {
            if (partida[i] < 0 && rivais[i]->enabled()) partida[i] = t.w->time().time - t0;
            menorCarga[i] = std::min(menorCarga[i], Carga(*rivais[i]));
            todos = todos && rivais[i]->Chegou();
        }
    }
    for (std::size_t i = 0; i < rivais.size(); ++i) {
        const Enemy& e = *rivais[i];
        SCOPED_TRACE(e.object().name());
        EXPECT_NEAR(partida[i], e.HoraDiferenca * 480.0, 1.0) << "leaves at its hour";
        EXPECT_LT(menorCarga[i], cargaInicial[i]) << "put cargo ashore on the way";
        EXPECT_TRUE(e.Chegou());
        ASSERT_TRUE(e.PortoFinal);
        EXPECT_LT(engine::distance(e.object().position(), e.PortoFinal->position()), 20.0f);
    }
    Partida salvo;
    for (Enemy* e : rivais) e->DefSalvamento(salvo);
    EXPECT_EQ(salvo.ConPosX.size(), rivais.size());
    EXPECT_EQ(salvo.Veiculos.size(), rivais.size());
    unsetenv("TUCUNAVI_CACHE_DIR");
}

}  // namespace

#include "catalog/conf_reves.h"
#include "world/municipio.h"

namespace {

// Their engines move them like the player's boats: three quarters loaded, at full power,
// between 1.5 and 4 units a second (the speedboats the quicker), never crawling at the
// contacts' speed while cruising.
TEST(ConcorrentesViagem, CompetitorsCruiseAtABoatsSpeed) {
    CenaDeTeste t;
    int vistos = 0;
    for (engine::SceneObject* m : t.cena.municípios) {
        auto* mun = m->getComponent<Municipio>();
        for (const auto& f : mun->Inimigos->children()) {
            auto* e = f->getComponent<Enemy>();
            ASSERT_TRUE(e && e->MotorVessel && e->RevesVessel) << f->name();
            for (auto& g : e->DadosVessel->Embarcados)
                if (g) g->Quantidade = g->Capacidade * 3 / 4;
            const float peso = static_cast<float>(e->MotorVessel->PesoBruto + e->RevesVessel->PesoBruto +
                                                  e->DadosVessel->PesoAtual());
            const float v = static_cast<float>(e->MotorVessel->Potencia) * 55.0f / peso;
            EXPECT_GT(v, 1.5f) << f->name();
            EXPECT_LT(v, 4.0f) << f->name();
            EXPECT_LE(e->MotorVessel->Potencia, e->RevesVessel->PotenciaMax) << f->name();
            ++vistos;
        }
    }
    EXPECT_EQ(vistos, 8);
}

}  // namespace
