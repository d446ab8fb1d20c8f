// A tug's whole barge cycle on the authored world, sailed by the autopilot: outbound it
// couples the loaded "Balsa Carreteira" at the Manaus terminal, leaves it at the Careiro
// uncoupling point and ends the leg at its port; inbound it finds the barge there, couples
// it again full, the marker shows where it was first taken, it leaves it there and ends
// the voyage at the Terminal de Balsas. A destination refuses the tug while a barge is on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "cena_de_teste.h"
#include "content/voyage/tela_preparacao.h"
#include "platform/storage/preferences.h"
#include "records/chaves_preferencias.h"
#include "records/sistema.h"
#include "screen/preparacao.h"
#include "screen/tela_final.h"
#include "screen/tela_jogo.h"
#include "voyage/comando_pilot.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/geo/mundo_rio.h"
#include "world/terreno.h"
#include "platform/physics/volume.h"

namespace {

constexpr float kQuadro = 1.0f / 30.0f;

float Horizontal(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Ciclo {
    CenaDeTeste c;
    engine::World& w = *c.w;
    Player* j = nullptr;
    TelaJogo* tela = nullptr;

    /// The preparation screen on the scene as it is; a new voyage is started from it.
    void Iniciar() {
        MontarTelaPreparacao(w, c.cena, c.partilhado);
        w.step(kQuadro);
        w.step(kQuadro);
        auto preparações = w.findComponents<Preparação>();
        ASSERT_EQ(preparações.size(), 1u);
        preparações[0]->IniciarPartida();
        w.step(kQuadro);
        w.step(kQuadro);
        auto jogadores = w.findComponents<Player>();
        ASSERT_EQ(jogadores.size(), 1u);
        j = jogadores[0];
        tela = dynamic_cast<TelaJogo*>(j->Painel());
        ASSERT_NE(tela, nullptr);
    }
    /// `pilot ALVO`, frame by frame, until it is there.
    void Pilotar(const std::string& alvo, float velocidade = 1) {
        PedidoPilot pedido;
        std::string motivo;
        ASSERT_TRUE(LerPedidoPilot({alvo, std::to_string(velocidade)}, pedido, motivo)) << motivo;
        auto geo = c.geo;
        ComandoPilot piloto(pedido, [geo]() -> const MapaRio* { return geo ? &geo->mundo->mapa() : nullptr; });
        for (int q = 0; q < 30 * 1800; ++q) {
            const ComandoPilot::Resultado r = piloto.Passo(w);
            ASSERT_NE(r, ComandoPilot::Resultado::Falhou) << alvo << ": " << piloto.Motivo();
            if (r == ComandoPilot::Resultado::Pronto) return;
            w.step(kQuadro);
            if (tela->Painel[3]->activeSelf()) return;
        }
        FAIL() << "pilot " << alvo << " did not get there";
    }
    /// At the port's quay: the destination's contact, as a docking gives it (coming
    /// alongside a quay is the autopilot's and the ports' business, not the tug's).
    void Atracar() {
        ASSERT_TRUE(j->Destino);
        ASSERT_LT(Horizontal(j->object().position(), j->Destino->position()), 60) << "the pilot brought it there";
        j->Contato(*j->Destino);
        w.step(kQuadro);
    }
    /// A few frames for the contacts of where the vessel stopped.
    void Esperar(int quadros) {
        for (int i = 0; i < quadros; ++i) w.step(kQuadro);
    }
    Reboque* Carreteira() {
        engine::SceneObject* o = w.findObject("Balsa Carreteira");
        return o ? o->getComponent<Reboque>() : nullptr;
    }
    engine::Preferences& prefs() { return w.preferences(); }
    void Concluir() {
        ASSERT_TRUE(tela->Painel[3]->activeSelf()) << "the report is up";
        tela->Painel[3]->getComponent<TelaFinal>()->Concluir();
        EXPECT_EQ(w.pendingScene(), "MenudeJogo");
        w.step(kQuadro);
    }
};

}  // namespace

TEST(ReboqueManaus, ATugTakesTheBargeToTheInteriorAndBringsItBack) {
    Ciclo t;
    engine::World& w = t.w;
    w.registerScene("MenudeJogo", [](engine::World&) {});
    Biblioteca& b = *t.c.partilhado.biblioteca;
    Sistema& s = *t.c.partilhado.sistema;
    ConfBarco* barco = nullptr;
    // The pusher with the strongest engine and reverser its hull carries, as a player would
    // sail it: Andiroba 1200 and Guará R4 on the 22 × 8.5 hull.
    for (auto& e : b.Embarcações)
        if (e && e->Código() == "RBC22-8.5") barco = e.get();
    ASSERT_NE(barco, nullptr);
    barco->IndexMotor = 12;
    barco->IndexReves = 5;
    ASSERT_LE(b.Motores[11]->PesoBruto + b.Reversores[4]->PesoBruto, barco->SuporteBrt());
    barco->Combustivel = static_cast<float>(barco->CapTanque());
    b.BarcoDef = barco;
    s.Controles = 3;  // the autopilot drives by the keyboard
    s.Moedas = 1000;
    Configuracoes config;
    config.Controles = 3;
    ASSERT_TRUE(Sistema::SalvarConfiguracoes(config));
    DadosGerais progresso;
    progresso.Codigos = {barco->Código()};
    progresso.Combustivel = {barco->Combustivel};
    ASSERT_TRUE(Sistema::SalvarDados(progresso));
    // Stale keys of some earlier voyage: the outbound leg marks that no barge is parked.
    t.prefs().setInt(Chave::Balsa_Acoplada, 0);

    // --- outbound: Manaus - Careiro da Várzea ---------------------------------------------------
    t.Iniciar();
    Reboque* balsa = t.Carreteira();
    ASSERT_NE(balsa, nullptr);
    const engine::Vec3 terminal = balsa->object().position();
    EXPECT_EQ(t.prefs().getInt(Chave::Balsa_Acoplada), -1);
    const std::string destino = t.j->Destino ? t.j->Destino->name() : std::string();
    ASSERT_FALSE(destino.empty());

    t.Pilotar("Balsa Carreteira");
    ASSERT_EQ(t.j->Balsa.get(), balsa) << "coupled at the terminal";
    for (const auto& g : balsa->Embarcados) EXPECT_EQ(g->Quantidade, g->Capacidade);
    EXPECT_NEAR(t.prefs().getFloat(Chave::BalsaAcopladaX), terminal.x, 1.0f);
    const float rumoTerminal = balsa->object().eulerAngles().y;

    t.Pilotar("Desacoplamento do Careiro");
    t.Esperar(30);
    ASSERT_TRUE(t.tela->BotãoAcopl && t.tela->BotãoAcopl->activeSelf()) << "the uncouple button at the point";
    t.tela->DesacoplarRebocador();
    ASSERT_FALSE(t.j->Balsa);
    const engine::Vec3 deixada = balsa->object().position();
    EXPECT_GT(Horizontal(deixada, terminal), 300) << "left in the interior";
    EXPECT_EQ(t.prefs().getInt(Chave::Balsa_Acoplada), 0);
    EXPECT_FLOAT_EQ(t.prefs().getFloat(Chave::BalsaDesacopladaX), deixada.x);
    EXPECT_FLOAT_EQ(t.prefs().getFloat(Chave::BalsaDesacopladaZ), deixada.z);
    EXPECT_EQ(w.findObject("Desacoplamento do Careiro"), nullptr) << "used once";

    t.Pilotar(destino);
    t.Atracar();
    EXPECT_EQ(Sistema::CarregarViagem().Sentido, 1) << "the next leg returns";
    t.Concluir();

    // --- inbound: the barge waits where it was left ---------------------------------------------
    t.c.cena = MontarCenaViagem(w);
    t.Iniciar();
    balsa = t.Carreteira();
    ASSERT_NE(balsa, nullptr);
    EXPECT_NEAR(Horizontal(balsa->object().position(), deixada), 0, 0.01f);
    engine::SceneObject& obj = balsa->object();
    EXPECT_TRUE(obj.child(obj.childCount() - 1)->activeSelf()) << "its coupling trigger is on";

    t.Pilotar("Balsa Carreteira");
    ASSERT_EQ(t.j->Balsa.get(), balsa) << "coupled again";
    for (const auto& g : balsa->Embarcados) EXPECT_EQ(g->Quantidade, g->Capacidade) << "full again";
    engine::SceneObject* marca = w.findObject("Retorno da balsa");
    ASSERT_NE(marca, nullptr) << "the marker where the barge was first taken";
    EXPECT_NEAR(marca->position().x, t.prefs().getFloat(Chave::BalsaAcopladaX), 0.01f);
    EXPECT_NEAR(marca->position().z, t.prefs().getFloat(Chave::BalsaAcopladaZ), 0.01f);
    // Where the barge's bow lay at the terminal (its trigger plus its length).
    EXPECT_LT(Horizontal(marca->position(), terminal + engine::Vec3(0, 0, 38)), 1.0f);
    EXPECT_NEAR(engine::wrapDegrees180(marca->eulerAngles().y - rumoTerminal), 0, 0.5f);

    // The city port refuses a tug with a barge on.
    const std::string cidade = t.j->Destino ? t.j->Destino->name() : std::string();
    ASSERT_FALSE(cidade.empty());
    t.j->Velocidade = 0.5f;
    t.j->Contato(*t.j->Destino);
    EXPECT_FALSE(t.tela->Painel[3]->activeSelf());
    EXPECT_TRUE(t.j->Balsa);

    t.Pilotar("Retorno da balsa");
    t.Esperar(30);
    ASSERT_TRUE(t.tela->BotãoAcopl->activeSelf());
    t.tela->DesacoplarRebocador();
    ASSERT_FALSE(t.j->Balsa);
    EXPECT_LT(Horizontal(balsa->object().position(), terminal), 60) << "back at the terminal";

    t.Pilotar(cidade);
    t.Atracar();
    EXPECT_EQ(Sistema::CarregarViagem().Sentido, -1);
    t.Concluir();
}
