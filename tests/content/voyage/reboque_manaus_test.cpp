// A tug's whole barge cycle on the authored world, sailed by the autopilot: outbound it
// couples the loaded "Balsa Carreteira" at the Manaus terminal, leaves it at the Careiro
// uncoupling point and ends the leg at its port; inbound it finds the barge there, couples
// it again full, the marker shows where it was first taken, it leaves it there and ends
// the voyage at the Terminal de Balsas. A destination refuses the tug while a barge is on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "catalog/biblioteca.h"
#include "catalog/embarcaveis.h"
#include "cena_de_teste.h"
#include "content/voyage/tela_preparacao.h"
#include "platform/storage/preferences.h"
#include "platform/ui/input.h"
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
#include "world/geo/mapa_rio.h"
#include "platform/physics/physics_system.h"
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
    /// Creeps on toward `alvo`'s box at a walking pace, as a commander coming alongside,
    /// until `pronto` (or a minute of game time).
    void Encostar(engine::SceneObject& alvo, const std::function<bool()>& pronto) {
        engine::Input& in = w.input();
        auto* caixa = alvo.getComponent<engine::BoxVolume>();
        const engine::Vec3 centro = caixa ? caixa->worldCenter() : alvo.position();
        std::set<std::string> seguradas;
        auto segurar = [&](const char* k, bool s) {
            if (s && !seguradas.count(k)) {
                in.keyDown(k);
                seguradas.insert(k);
            } else if (!s && seguradas.count(k)) {
                in.keyUp(k);
                seguradas.erase(k);
            }
        };
        for (int q = 0; q < 30 * 60 && !pronto(); ++q) {
            const engine::Vec3 p = j->object().position();
            const float rumo = std::atan2(centro.x - p.x, centro.z - p.z) * 180.0f / 3.1415927f;
            const float erro = engine::wrapDegrees180(rumo - j->object().eulerAngles().y);
            segurar("w", j->Velocidade < 0.4f);
            segurar("s", j->Velocidade > 0.6f);
            segurar("a", erro < -2);
            segurar("d", erro > 2);
            w.step(kQuadro);
        }
        for (const char* k : {"w", "s", "a", "d"}) segurar(k, false);
    }
    /// Astern off the quay the leg starts at, as a commander backs out before turning.
    void Recuar(float segundos) {
        engine::Input& in = w.input();
        in.keyDown("s");
        for (int q = 0; q < static_cast<int>(segundos * 30); ++q) w.step(kQuadro);
        in.keyUp("s");
        in.keyDown("w");
        for (int q = 0; q < 30 * 30 && j->Velocidade < 0; ++q) w.step(kQuadro);
        in.keyUp("w");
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
    for (auto& e : b.Embarcações)
        if (e && e->Classe == "RBC" && !barco) barco = e.get();
    ASSERT_NE(barco, nullptr);
    barco->IndexMotor = static_cast<int>(b.Motores.size());
    barco->IndexReves = static_cast<int>(b.Reversores.size());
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

    {
        const engine::Vec3 e = t.j->object().eulerAngles();
        std::fprintf(stderr, "start: y %.2f euler (%.2f %.2f %.2f)\n", t.j->object().position().y, e.x, e.y, e.z);
    }
    t.Pilotar("Balsa Carreteira");
    {
        const engine::Vec3 e = t.j->object().eulerAngles();
        std::fprintf(stderr, "coupled: y %.2f euler (%.2f %.2f %.2f)\n", t.j->object().position().y, e.x, e.y, e.z);
    }
    ASSERT_EQ(t.j->Balsa.get(), balsa) << "coupled at the terminal";
    for (const auto& g : balsa->Embarcados) EXPECT_EQ(g->Quantidade, g->Capacidade);
    EXPECT_NEAR(t.prefs().getFloat(Chave::BalsaAcopladaX), terminal.x, 1.0f);
    const float rumoTerminal = balsa->object().eulerAngles().y;

    {
        engine::SceneObject* p = w.findObject("Desacoplamento do Careiro");
        ASSERT_NE(p, nullptr);
        std::fprintf(stderr, "tug (%.1f %.1f) barge (%.1f %.1f) point (%.1f %.1f) t=%.1f\n", t.j->object().position().x,
                     t.j->object().position().z, balsa->object().position().x, balsa->object().position().z,
                     p->position().x, p->position().z, w.time().time);
    }
    t.Pilotar("Desacoplamento do Careiro");
    t.Esperar(30);
    std::fprintf(stderr, "tug (%.1f %.1f) t=%.1f V=%.2f on=%d\n", t.j->object().position().x, t.j->object().position().z, w.time().time, t.j->Velocidade, t.j->MotorLigado());
    if (engine::SceneObject* p = w.findObject("Desacoplamento do Careiro"))
        for (auto* v : w.physics().overlapBox(p->position(), {30, 6, 30}))
            std::fprintf(stderr, "  in the point: %s (parent %s)\n", v->object().name().c_str(), v->object().parent() ? v->object().parent()->name().c_str() : "-");
    for (auto* v : w.physics().overlapBox(balsa->object().position(), {40, 10, 80}))
        std::fprintf(stderr, "  at the barge: %s\n", v->object().name().c_str());
    for (auto* v : w.physics().overlapBox(terminal, {40, 10, 80}))
        std::fprintf(stderr, "  at the terminal: %s\n", v->object().name().c_str());
    {
        auto* cx = balsa->object().getComponent<engine::BoxVolume>();
        for (auto* v : w.physics().overlapBox(cx->worldCenter(), {1, 1, 1}))
            std::fprintf(stderr, "  at the barge's centre: %s\n", v->object().name().c_str());
        const engine::Vec3 f = balsa->object().forward();
        for (float k : {-24.0f, -18.0f, -10.0f, 10.0f, 18.0f, 24.0f}) {
            int n = 0;
            for (auto* v : w.physics().overlapBox(cx->worldCenter() + f * k, {1, 1, 1}))
                n += v->object().name() == "Balsa Carreteira";
            const engine::Vec3 q = cx->worldCenter() + f * k;
            std::fprintf(stderr, "  along %+.0f: %d at (%.1f %.1f %.1f)\n", k, n, q.x, q.y, q.z);
        }
        engine::SceneObject* p = w.findObject("Desacoplamento do Careiro");
        std::fprintf(stderr, "point y %.2f rot %.1f\n", p->position().y, p->eulerAngles().y);
        const engine::Vec3 e = t.j->object().eulerAngles(), eb = balsa->object().eulerAngles(), lb = balsa->object().localPosition();
        std::fprintf(stderr, "player y %.2f euler (%.2f %.2f %.2f) barge euler (%.2f %.2f %.2f) local (%.2f %.2f %.2f) y %.2f casco y %.2f\n", t.j->object().position().y, e.x, e.y, e.z, eb.x, eb.y, eb.z, lb.x, lb.y, lb.z, balsa->object().position().y, balsa->object().child(0)->localPosition().y);
        std::fprintf(stderr, "barge box enabled %d active %d wc (%.1f %.1f)\n", cx->enabled(), balsa->object().activeInHierarchy(), cx->worldCenter().x, cx->worldCenter().z);
    }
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
    t.Encostar(*t.j->Destino, [&] { return t.tela->Painel[3]->activeSelf(); });
    {
        auto* cx = t.j->Destino->getComponent<engine::BoxVolume>();
        std::fprintf(stderr, "dest %s at (%.1f %.1f) box wc (%.1f %.1f) size (%.1f %.1f %.1f) tug (%.1f %.1f) V %.2f t=%.1f\n", destino.c_str(), t.j->Destino->position().x, t.j->Destino->position().z, cx->worldCenter().x, cx->worldCenter().z, cx->size().x, cx->size().y, cx->size().z, t.j->object().position().x, t.j->object().position().z, t.j->Velocidade, w.time().time);
    }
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

    {
        const MapaRio& m = t.c.geo->mundo->mapa();
        const engine::Vec3 g = obj.child(obj.childCount() - 1)->position();
        const float r = obj.eulerAngles().y * 3.1415927f / 180;
        const engine::Vec3 s0{g.x - std::sin(r) * 70, 0, g.z - std::cos(r) * 70};
        std::fprintf(stderr, "inbound tug (%.1f %.1f) rumo %.1f; trigger (%.1f %.1f) F %.1f, staging (%.1f %.1f) F %.1f, heading %.1f\n",
                     t.j->object().position().x, t.j->object().position().z, t.j->object().eulerAngles().y, g.x, g.z,
                     m.distânciaMargem(g.x, g.z), s0.x, s0.z, m.distânciaMargem(s0.x, s0.z), obj.eulerAngles().y);
    }
    t.Recuar(25);
    t.Pilotar("Balsa Carreteira");
    ASSERT_EQ(t.j->Balsa.get(), balsa) << "coupled again";
    for (const auto& g : balsa->Embarcados) EXPECT_EQ(g->Quantidade, g->Capacidade) << "full again";
    engine::SceneObject* marca = w.findObject("Retorno da balsa");
    ASSERT_NE(marca, nullptr) << "the marker where the barge was first taken";
    EXPECT_NEAR(marca->position().x, t.prefs().getFloat(Chave::BalsaAcopladaX), 0.01f);
    EXPECT_NEAR(marca->position().z, t.prefs().getFloat(Chave::BalsaAcopladaZ), 0.01f);
    EXPECT_LT(Horizontal(marca->position(), terminal), 25);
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
    t.Encostar(*t.j->Destino, [&] { return t.tela->Painel[3]->activeSelf(); });
    EXPECT_EQ(Sistema::CarregarViagem().Sentido, -1);
    t.Concluir();
}
