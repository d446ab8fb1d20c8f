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
