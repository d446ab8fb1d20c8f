// The first leg of "Manaus - Parintins" on the authored world: a speedboat with a load,
// on the channel below Manaus, is sailed by the autopilot to save point PS-01; the save
// point stores the voyage and opens the report toward Itacoatiara, and "Concluir" credits
// the leg with the fuel left and opens the menu.
#include <gtest/gtest.h>

#include <cmath>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "cena_de_teste.h"
#include "content/voyage/tela_preparacao.h"
#include "platform/core/log.h"
#include "platform/ui/label.h"
#include "records/sistema.h"
#include "screen/preparacao.h"
#include "screen/tela_final.h"
#include "screen/tela_jogo.h"
#include "voyage/comando_pilot.h"
#include "world/geo/mundo_rio.h"
#include "voyage/player.h"

namespace {

std::string Texto(engine::World& w, const std::string& nome) {
    engine::SceneObject* o = w.findObject(nome);
    auto* l = o ? o->getComponent<engine::Label>() : nullptr;
    return l ? l->text : std::string();
}

}  // namespace

TEST(PernaManaus, ASpeedboatSailsToPS01AndTheReportNamesItacoatiara) {
    CenaDeTeste c;
    engine::World& w = *c.w;
    w.registerScene("MenudeJogo", [](engine::World&) {});
    Biblioteca& b = *c.partilhado.biblioteca;
    Sistema& s = *c.partilhado.sistema;
    ConfBarco* barco = nullptr;
    for (auto& e : b.Embarcações)
        if (e && e->Classe == "LAN" && !barco) barco = e.get();
    ASSERT_NE(barco, nullptr);
    barco->IndexMotor = static_cast<int>(b.Motores.size());  // the strongest engine
    barco->IndexReves = 1;
    barco->Combustivel = static_cast<float>(barco->CapTanque());
    b.BarcoDef = barco;
    s.Controles = 3;  // the autopilot drives by the keyboard
    s.Sentido = -1;
    s.Moedas = 1000;
    Configuracoes config;
    config.Controles = 3;
    ASSERT_TRUE(Sistema::SalvarConfiguracoes(config));
    DadosGerais progresso;
    progresso.Codigos = {barco->Código()};
    progresso.Combustivel = {barco->Combustivel};
    ASSERT_TRUE(Sistema::SalvarDados(progresso));

    // The leg is continued from the open channel 300 units before PS-01 (Rota 1700), with
    // passengers and goods on board: the harbour's way out is the autopilot's business.
    const RotaRio& rota = c.geo->mundo->mapa().rota();
    const engine::Vec3 partida = rota.pontoEm(1400);
    const engine::Vec3 rumo = rota.direçãoEm(1400);
    Partida emCurso;
    emCurso.EmViagem = true;
    emCurso.Municipio = 3;  // Parintins
    emCurso.Linha = 0;      // Manaus - Parintins
    emCurso.Sentido = -1;
    emCurso.Estagio = 3;    // Manaus, the stage the outbound voyage starts in
    emCurso.JogPosX = partida.x;
    emCurso.JogPosZ = partida.z;
    emCurso.JogRotY = std::atan2(rumo.x, rumo.z) * 180.0f / 3.1415927f;
    emCurso.JogPassageiros = 3;
    emCurso.JogMercadorias = 2;
    ASSERT_TRUE(Sistema::SalvarViagem(emCurso));
    s.EmViagem = true;

    // A saved voyage continues at once: the preparation screen starts it and goes.
    MontarTelaPreparacao(w, c.cena, c.partilhado);
    w.step(0.02f);
    w.step(0.02f);
    auto jogadores = w.findComponents<Player>();
    ASSERT_EQ(jogadores.size(), 1u);
    Player* j = jogadores[0];
    int aBordo = 0;
    for (auto& g : j->DadosVessel->Embarcados) aBordo += g ? g->Quantidade : 0;
    EXPECT_GT(aBordo, 0) << "the saved load is on board";

    PedidoPilot pedido;
    std::string motivo;
    ASSERT_TRUE(LerPedidoPilot({"PS-01"}, pedido, motivo)) << motivo;
    auto geo = c.geo;
    ComandoPilot piloto(pedido, [geo]() -> const MapaRio* { return geo ? &geo->mundo->mapa() : nullptr; });
    auto* tela = dynamic_cast<TelaJogo*>(j->Painel());
    ASSERT_NE(tela, nullptr);
    int quadros = 0;
    while (!tela->Painel[3]->activeSelf() && quadros < 60 * 600) {
        const ComandoPilot::Resultado r = piloto.Passo(w);

        ASSERT_NE(r, ComandoPilot::Resultado::Falhou) << piloto.Motivo();
        w.step(1.0f / 60.0f);
        ++quadros;
        // Arrived but the save point's volume was not reached: keep going slowly through it.
        if (r == ComandoPilot::Resultado::Pronto) break;
    }
    for (int i = 0; i < 120 && !tela->Painel[3]->activeSelf(); ++i) w.step(1.0f / 60.0f);
    ASSERT_TRUE(tela->Painel[3]->activeSelf()) << "after " << quadros << " frames";
    EXPECT_GT(j->DistTrajeto, 200) << "sailed there, " << quadros << " frames";

    EXPECT_EQ(Texto(w, "StatusViag"), "Status: Viagem Salva");
    EXPECT_EQ(Texto(w, "GemasGanho"), "Próximo Município : Itacoatiara");
    const Partida viagem = Sistema::CarregarViagem();
    EXPECT_TRUE(viagem.EmViagem);
    ASSERT_TRUE(viagem.UltimoPS.has_value());
    EXPECT_EQ(*viagem.UltimoPS, "PS-01");
    EXPECT_EQ(viagem.Estagio, 2);
    // One entry per competitor that answers for itself, the same in all ten lists.
    for (std::size_t n : {viagem.ConPosZ.size(), viagem.ConRotY.size(), viagem.Passageiros.size(),
                          viagem.Veiculos.size()})
        EXPECT_EQ(n, viagem.ConPosX.size());

    const int ganho = j->ValorGanho + j->EmbAluguel;
    const float restante = j->DadosVessel->Combustivel;
    EXPECT_LT(restante, static_cast<float>(barco->CapTanque()));
    tela->Painel[3]->getComponent<TelaFinal>()->Concluir();
    EXPECT_EQ(w.pendingScene(), "MenudeJogo");
    const DadosGerais d = Sistema::CarregarDados();
    EXPECT_EQ(d.Moedas, 1000 + ganho);
    EXPECT_EQ(d.Experiencia, j->ExperGanho);
    ASSERT_EQ(d.Combustivel.size(), 1u);
    EXPECT_FLOAT_EQ(d.Combustivel[0], restante);
    EXPECT_FLOAT_EQ(barco->Combustivel, restante) << "the menu's copy carries the fuel left";
}
