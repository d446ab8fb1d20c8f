// Coming alongside on the authored world: a vessel laid against the water edge of each port and
// floating pier of the Manaus stretch, engine running and stopped, takes the waiting items on
// board on an inbound leg and puts its load ashore on an outbound one, within a few seconds.
// The place alongside comes from the structure's pose and its model's edge, never from where
// the items stand, so items placed out of reach fail here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "cena_de_teste.h"
#include "content/voyage/tela_preparacao.h"
#include "platform/physics/volume.h"
#include "records/sistema.h"
#include "voyage/player.h"
#include "world/geo/mundo_rio.h"

namespace {

constexpr float kPi = 3.1415927f;

struct Atracação {
    const char* nome;
    bool flutuante;  ///< a floating pier (its side) rather than a port (its front)
    int lateral;     ///< the pier's item side
    int camada;      ///< the kind waiting there
    int linha;       ///< a line of the stretch whose destination is not this port
};

// The port's deck front is 6 ahead of its origin; a pier's item side runs 0.8 from its axis.
constexpr float kFrentePorto = 6, kLadoFlutuante = 0.8f, kPopaFlutuante = -2;

const Atracação kManaus[] = {
    {"Porto do Careiro", false, 0, 11, 1},
    {"Porto do Careiro", false, 0, 12, 1},
    {"Porto da Terra Nova", false, 0, 11, 0},
    {"Porto da Terra Nova", false, 0, 12, 0},
    {"Flutuante do Careiro", true, 1, 12, 0},
    {"Flutuante do Lago do Rei", true, -1, 15, 0},
    {"Flutuante da Terra Nova", true, 1, 11, 0},
    {"Flutuante dos Pescadores", true, 1, 13, 0},
};

Embarcaveis* GrupoDe(ConfBarco& barco, int camada) {
    for (auto& g : barco.Embarcados)
        if (g && g->LayerEmbarcavel == camada) return g.get();
    return nullptr;
}

int* CargaNoRegistro(Partida& p, int camada) {
    switch (camada) {
    case 11: return &p.JogPassageiros;
    case 12: return &p.JogMercadorias;
    case 13: return &p.JogPescados;
    case 15: return &p.JogAnimais;
    default: return nullptr;
    }
}

/// Lays the vessel alongside and lets three seconds pass.
void Atracar(const Atracação& a, int sentido) {
    CenaDeTeste c;
    engine::World& w = *c.w;
    w.registerScene("MenudeJogo", [](engine::World&) {});
    Biblioteca& b = *c.partilhado.biblioteca;
    Sistema& s = *c.partilhado.sistema;
    // The smallest hull that carries the kind: the one a player brings alongside a pier.
    ConfBarco* barco = nullptr;
    float menor = 1e9f;
    for (auto& e : b.Embarcações) {
        Embarcaveis* g = e ? GrupoDe(*e, a.camada) : nullptr;
        auto* casco = e ? e->object().getComponent<engine::BoxVolume>() : nullptr;
        if (!g || g->Capacidade < 2 || !casco) continue;
        if (casco->size().z < menor) {
            menor = casco->size().z;
            barco = e.get();
        }
    }
    ASSERT_NE(barco, nullptr) << "no vessel carries layer " << a.camada;
    barco->IndexMotor = 1;
    barco->IndexReves = 1;
    barco->Combustivel = static_cast<float>(barco->CapTanque());
    b.BarcoDef = barco;
    s.Controles = 3;
    s.Sentido = sentido;
    Configuracoes config;
    config.Controles = 3;
    ASSERT_TRUE(Sistema::SalvarConfiguracoes(config));
    DadosGerais progresso;
    progresso.Codigos = {barco->Código()};
    progresso.Combustivel = {barco->Combustivel};
    ASSERT_TRUE(Sistema::SalvarDados(progresso));

    const RotaRio& rota = c.geo->mundo->mapa().rota();
    const engine::Vec3 partida = rota.pontoEm(900);
    Partida emCurso;
    emCurso.EmViagem = true;
    emCurso.Municipio = 0;
    emCurso.Linha = a.linha;
    emCurso.Sentido = sentido;
    emCurso.Estagio = 0;  // Manaus, the stretch's only stage
    emCurso.JogPosX = partida.x;
    emCurso.JogPosZ = partida.z;
    const int aLevar = 2;
    if (sentido == -1) *CargaNoRegistro(emCurso, a.camada) = aLevar;
    ASSERT_TRUE(Sistema::SalvarViagem(emCurso));
    s.EmViagem = true;

    MontarTelaPreparacao(w, c.cena, c.partilhado);
    w.step(0.02f);
    w.step(0.02f);
    auto jogadores = w.findComponents<Player>();
    ASSERT_EQ(jogadores.size(), 1u);
    Player* j = jogadores[0];
    Embarcaveis* grupo = GrupoDe(*j->DadosVessel, a.camada);
    ASSERT_NE(grupo, nullptr);
    const int antes = grupo->Quantidade;
    if (sentido == -1) {
        ASSERT_EQ(antes, aLevar) << "the saved load is on board";
    }

    engine::SceneObject* lugar = w.findObject(a.nome);
    ASSERT_NE(lugar, nullptr) << a.nome << " is not in the scene";
    const float phi = lugar->eulerAngles().y * kPi / 180;
    const engine::Vec3 eixoX{std::cos(phi), 0, -std::sin(phi)}, eixoZ{std::sin(phi), 0, std::cos(phi)};
    auto* caixa = j->object().getComponent<engine::BoxVolume>();
    ASSERT_NE(caixa, nullptr);
    const float meiaLargura = caixa->size().x / 2;
    // Where the hull box's centre lies when its side rests against the structure's edge.
    engine::Vec3 centro;
    float psi;
    if (a.flutuante) {
        psi = phi;
        // Along the pier with the stern a little off its landward end, the bow out over the river:
        // the pier stands 6 off the bank and a long hull centred on it would lie aground.
        centro = lugar->position() + eixoX * (static_cast<float>(a.lateral) * (kLadoFlutuante + meiaLargura)) +
                 eixoZ * (kPopaFlutuante + caixa->size().z / 2);
    } else {
        psi = phi + kPi / 2;
        centro = lugar->position() + eixoZ * (kFrentePorto + meiaLargura);
    }
    const float cz = caixa->center().z;
    const engine::Vec3 p{centro.x - std::sin(psi) * cz, j->object().position().y, centro.z - std::cos(psi) * cz};
    j->object().setEulerAngles({0, psi * 180 / kPi, 0});
    j->object().setPosition(p);
    if (!j->MotorLigado()) j->MotorIgnição();
    ASSERT_TRUE(j->MotorLigado());

    for (int i = 0; i < 180; ++i) w.step(1.0f / 60.0f);
    const int depois = grupo->Quantidade;
    if (sentido == 1)
        EXPECT_GT(depois, antes) << "nothing taken on alongside " << a.nome << " by " << barco->Código();
    else
        EXPECT_LT(depois, antes) << "nothing put ashore alongside " << a.nome << " by " << barco->Código();
    EXPECT_LT(std::fabs(j->object().position().x - p.x) + std::fabs(j->object().position().z - p.z), 1.0f)
        << "the vessel stayed alongside";
}

}  // namespace

TEST(Atracar, AlongsideEveryPortAndPierOfManausTheItemsComeAboardInbound) {
    for (const Atracação& a : kManaus) {
        SCOPED_TRACE(std::string(a.nome) + " layer " + std::to_string(a.camada));
        Atracar(a, 1);
    }
}

TEST(Atracar, AlongsideEveryPortAndPierOfManausTheLoadGoesAshoreOutbound) {
    for (const Atracação& a : kManaus) {
        SCOPED_TRACE(std::string(a.nome) + " layer " + std::to_string(a.camada));
        Atracar(a, -1);
    }
}
