// A tug's whole barge cycle on the authored world, sailed by the autopilot: outbound it
// couples the loaded "Balsa Carreteira" at the Manaus terminal, leaves it at the Careiro
// uncoupling point and ends the leg alongside its port; inbound it leaves that berth, finds
// the barge where it was left, couples it again full, the marker shows where it was first
// taken, it leaves it there and ends the voyage alongside the Terminal de Balsas (`berth`
// both times, as a player comes alongside). A destination refuses the tug while a barge is on.
#include <gtest/gtest.h>

#include <string>

#include "catalog/embarcaveis.h"
#include "ciclo_reboque.h"
#include "records/chaves_preferencias.h"

using namespace ciclo_reboque;

TEST(ReboqueManaus, ATugTakesTheBargeToTheInteriorAndBringsItBack) {
    Ciclo t;
    engine::World& w = t.w;
    w.registerScene("MenudeJogo", [](engine::World&) {});
    // The pusher with the strongest engine and reverser its hull carries, as a player would
    // sail it: Andiroba 1200 and Guará R4 on the 22 × 8.5 hull.
    ASSERT_NE(t.Equipar("RBC22-8.5", 12, 5), nullptr);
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

    t.Atracar(destino);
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

    t.Atracar(cidade);
    EXPECT_EQ(Sistema::CarregarViagem().Sentido, -1);
    t.Concluir();
}
