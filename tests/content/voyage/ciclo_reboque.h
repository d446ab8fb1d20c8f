// A tug's voyage on the authored world, sailed by the autopilot frame by frame: the fixture
// of the towing game tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "cena_de_teste.h"
#include "content/voyage/tela_preparacao.h"
#include "platform/storage/preferences.h"
#include "records/sistema.h"
#include "screen/preparacao.h"
#include "screen/tela_final.h"
#include "screen/tela_jogo.h"
#include "voyage/comando_atracar.h"
#include "voyage/comando_pilot.h"
#include "voyage/player.h"
#include "voyage/reboque.h"
#include "world/geo/mundo_rio.h"

namespace ciclo_reboque {

constexpr float kQuadro = 1.0f / 30.0f;

inline float Horizontal(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Ciclo {
    CenaDeTeste c;
    engine::World& w = *c.w;
    Player* j = nullptr;
    TelaJogo* tela = nullptr;
    /// Where the vessel ran aground (the physics lifted it), one entry per grounding.
    std::vector<engine::Vec3> encalhes;
    /// The player's only vessel: hull `código` with the engine and reverser of those places
    /// in the shop's lists (1-based), tank full, keyboard controls.
    ConfBarco* Equipar(const std::string& código, int motor, int reves) {
        Biblioteca& b = *c.partilhado.biblioteca;
        Sistema& s = *c.partilhado.sistema;
        ConfBarco* barco = nullptr;
        for (auto& e : b.Embarcações)
            if (e && e->Código() == código) barco = e.get();
        EXPECT_NE(barco, nullptr) << código;
        if (!barco) return nullptr;
        barco->IndexMotor = motor;
        barco->IndexReves = reves;
        EXPECT_GE(b.SuporteEmbarcação(*barco), 0) << "the shop lets it sail: " << código;
        barco->Combustivel = static_cast<float>(barco->CapTanque());
        b.BarcoDef = barco;
        s.Controles = 3;  // the autopilot drives by the keyboard
        s.Moedas = 1000;
        Configuracoes config;
        config.Controles = 3;
        EXPECT_TRUE(Sistema::SalvarConfiguracoes(config));
        DadosGerais progresso;
        progresso.Codigos = {barco->Código()};
        progresso.Combustivel = {barco->Combustivel};
        EXPECT_TRUE(Sistema::SalvarDados(progresso));
        return barco;
    }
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
    /// `pilot ALVO`, frame by frame, until it is there (or the report is up). Each grounding
    /// on the way is kept in `encalhes`.
    void Pilotar(const std::string& alvo, float velocidade = 1) {
        PedidoPilot pedido;
        std::string motivo;
        ASSERT_TRUE(LerPedidoPilot({alvo, std::to_string(velocidade)}, pedido, motivo)) << motivo;
        auto geo = c.geo;
        ComandoPilot piloto(pedido, [geo]() -> const MapaRio* { return geo ? &geo->mundo->mapa() : nullptr; });
        bool encalhado = false;
        // The pilot keeps its own game-time limit; this only stops a run that never ends.
        for (int q = 0; q < 30 * 36000; ++q) {
            const ComandoPilot::Resultado r = piloto.Passo(w);
            ASSERT_NE(r, ComandoPilot::Resultado::Falhou) << alvo << ": " << piloto.Motivo();
            if (r == ComandoPilot::Resultado::Pronto) return;
            w.step(kQuadro);
            const bool agora = j->object().position().y >= 0.01f;
            if (agora && !encalhado) encalhes.push_back(j->object().position());
            encalhado = agora;
            if (tela->Painel[3]->activeSelf()) return;
        }
        FAIL() << "pilot " << alvo << " did not get there";
    }
    /// Near the port: the destination's contact, as coming alongside gives it.
    void Contatar() {
        ASSERT_TRUE(j->Destino);
        ASSERT_LT(Horizontal(j->object().position(), j->Destino->position()), 60) << "the pilot brought it there";
        j->Contato(*j->Destino);
        w.step(kQuadro);
    }
    /// `berth ALVO`, frame by frame, until it is alongside and done (at the destination: the
    /// report is up).
    void Atracar(const std::string& alvo) {
        auto geo = c.geo;
        ComandoAtracar berço(alvo, [geo]() -> const MapaRio* { return geo ? &geo->mundo->mapa() : nullptr; });
        for (int q = 0; q < 30 * 7200; ++q) {
            const ComandoAtracar::Resultado r = berço.Passo(w);
            ASSERT_NE(r, ComandoAtracar::Resultado::Falhou) << alvo << ": " << berço.Motivo();
            if (r == ComandoAtracar::Resultado::Pronto) return;
            w.step(kQuadro);
        }
        FAIL() << "berth " << alvo << " did not get there";
    }
    /// A few frames for the contacts of where the vessel stopped.
    void Esperar(int quadros) {
        for (int i = 0; i < quadros; ++i) w.step(kQuadro);
    }
    Reboque* Balsa(const std::string& nome) {
        engine::SceneObject* o = w.findObject(nome);
        return o ? o->getComponent<Reboque>() : nullptr;
    }
    Reboque* Carreteira() { return Balsa("Balsa Carreteira"); }
    engine::Preferences& prefs() { return w.preferences(); }
    void Concluir() {
        ASSERT_TRUE(tela->Painel[3]->activeSelf()) << "the report is up";
        tela->Painel[3]->getComponent<TelaFinal>()->Concluir();
        EXPECT_EQ(w.pendingScene(), "MenudeJogo");
        w.step(kQuadro);
    }
};

}  // namespace ciclo_reboque
