// Coming alongside and leaving again on the authored world, as the scripts' `berth` and
// `pilot` do: a riverboat outbound on "Manaus - Itacoatiara" comes alongside the Porto do
// Careiro (a headland just past its berth), puts its load ashore there, and sails on to
// PS-01 without running aground: a long hull turning off a quay swings its stern onto the
// bank, and one that goes on ahead runs onto the headland.
#include <gtest/gtest.h>

#include <cmath>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "cena_de_teste.h"
#include "content/voyage/tela_preparacao.h"
#include "records/sistema.h"
#include "screen/tela_jogo.h"
#include "voyage/comando_atracar.h"
#include "voyage/comando_pilot.h"
#include "voyage/player.h"
#include "world/geo/mundo_rio.h"

TEST(SairDoPorto, ARiverboatComesAlongsideTheCareiroAndSailsOnToPS01WithoutGrounding) {
    CenaDeTeste c;
    engine::World& w = *c.w;
    w.registerScene("MenudeJogo", [](engine::World&) {});
    Biblioteca& b = *c.partilhado.biblioteca;
    Sistema& s = *c.partilhado.sistema;
    ConfBarco* barco = nullptr;
    for (auto& e : b.Embarcações)
        if (e && e->Código() == "BAR16-4.4") barco = e.get();
    ASSERT_NE(barco, nullptr);
    barco->IndexMotor = 6;  // five steps up the shop's list, as the scripts fit it
    barco->IndexReves = 1;
    barco->Combustivel = static_cast<float>(barco->CapTanque());
    b.BarcoDef = barco;
    s.Controles = 3;
    s.Sentido = -1;
    Configuracoes config;
    config.Controles = 3;
    config.Inimigo = 0;  // nobody else takes the port's items
    ASSERT_TRUE(Sistema::SalvarConfiguracoes(config));
    DadosGerais progresso;
    progresso.Codigos = {barco->Código()};
    progresso.Combustivel = {barco->Combustivel};
    ASSERT_TRUE(Sistema::SalvarDados(progresso));

    const RotaRio& rota = c.geo->mundo->mapa().rota();
    const engine::Vec3 partida = rota.pontoEm(800), rumo = rota.direçãoEm(800);
    Partida emCurso;
    emCurso.EmViagem = true;
    emCurso.Municipio = 1;  // Itacoatiara
    emCurso.Linha = 0;      // Manaus - Itacoatiara
    emCurso.Sentido = -1;
    emCurso.Estagio = 1;    // Manaus
    emCurso.JogPosX = partida.x;
    emCurso.JogPosZ = partida.z;
    emCurso.JogRotY = std::atan2(rumo.x, rumo.z) * 180.0f / 3.1415927f;
    emCurso.JogPassageiros = 6;
    emCurso.JogMercadorias = 4;
    ASSERT_TRUE(Sistema::SalvarViagem(emCurso));
    s.EmViagem = true;

    MontarTelaPreparacao(w, c.cena, c.partilhado);
    w.step(0.02f);
    w.step(0.02f);
    auto jogadores = w.findComponents<Player>();
    ASSERT_EQ(jogadores.size(), 1u);
    Player* j = jogadores[0];
    auto geo = c.geo;
    auto mapa = [geo]() -> const MapaRio* { return geo ? &geo->mundo->mapa() : nullptr; };

    ComandoAtracar atracar("Porto do Careiro", mapa);
    ComandoAtracar::Resultado r = ComandoAtracar::Resultado::Continua;
    for (int i = 0; i < 60 * 600 && r == ComandoAtracar::Resultado::Continua; ++i) {
        r = atracar.Passo(w);
        w.step(1.0f / 60.0f);
    }
    ASSERT_EQ(r, ComandoAtracar::Resultado::Pronto) << atracar.Motivo();
    int aBordo = 0;
    for (auto& g : j->DadosVessel->Embarcados) aBordo += g ? g->Quantidade : 0;
    EXPECT_EQ(aBordo, 0) << "the passengers and goods went ashore";
    EXPECT_EQ(j->Encalhes(), 0) << "aground coming alongside";

    PedidoPilot pedido;
    std::string motivo;
    ASSERT_TRUE(LerPedidoPilot({"PS-01"}, pedido, motivo)) << motivo;
    ComandoPilot piloto(pedido, mapa);
    ComandoPilot::Resultado p = ComandoPilot::Resultado::Continua;
    for (int i = 0; i < 60 * 900 && p == ComandoPilot::Resultado::Continua; ++i) {
        p = piloto.Passo(w);
        w.step(1.0f / 60.0f);
    }
    ASSERT_EQ(p, ComandoPilot::Resultado::Pronto) << piloto.Motivo();
    EXPECT_TRUE(j->PernaEncerrada()) << "the save point ended the leg";
    EXPECT_EQ(j->Encalhes(), 0) << "aground leaving the quay";
}
