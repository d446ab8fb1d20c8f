// A headless voyage frame with the whole scene: a riverboat leaving the Manaus harbour on the
// line "Manaus - Itacoatiara", steered by the autopilot toward PS-01 through the keyboard
// controls, with streaming, the clock, physics, competitors and the HUD running, no window.
// One iteration is one frame of `tucunavi --headless` (the pilot's step, then a 1/60 s step).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "automation/command_registry.h"
#include "automation/headless_play.h"
#include "catalog/biblioteca.h"
#include "content/comandos_jogo.h"
#include "content/shared_state.h"
#include "content/vessels/catalogo_autorado.h"
#include "content/voyage/cena_viagem.h"
#include "content/voyage/tela_preparacao.h"
#include "platform/core/world.h"
#include "records/configuracoes.h"
#include "records/sistema.h"
#include "voyage/player.h"

namespace {

engine::WorldConfig Configuração() {
    engine::WorldConfig c;  // settings and records in a scratch folder, not the player's
    c.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-viagem-headless-bench").string();
    return c;
}

void BM_QuadroViagemHeadless(benchmark::State& state) {
    engine::World w(Configuração());
    SharedState partilhado =
        ensureSharedState(w, [](engine::World& m, Biblioteca& b) { MontarCatálogoAutorado(b, m, nullptr); });
    ConfBarco* barco = nullptr;
    for (auto& e : partilhado.biblioteca->Embarcações)
        if (e && e->Classe == "BAR" && !barco) barco = e.get();
    if (!barco) {
        state.SkipWithError("no riverboat in the catalog");
        return;
    }
    barco->IndexMotor = 6;  // the engine of the demo and the e2e test: five steps up the shop's list
    barco->IndexReves = 1;
    barco->Combustivel = static_cast<float>(barco->CapTanque());
    partilhado.biblioteca->BarcoDef = barco;
    partilhado.sistema->Controles = 3;
    Configuracoes config;
    config.Controles = 3;
    Sistema::SalvarConfiguracoes(config);
    partilhado.sistema->EmViagem = false;
    w.registerScene("Vazia", [](engine::World&) {});
    CenaViagem cena = MontarCenaViagem(w);
    if (!cena.terreno) {
        state.SkipWithError("no river world");
        return;
    }
    MontarTelaPreparacao(w, cena, partilhado);

    automation::CommandRegistry comandos;
    RegistrarComandosDoJogo(comandos);
    // The preparation screen as a player uses it, then two minutes of sailing out of the
    // harbour so the streaming has the chunks around the vessel.
    automation::HeadlessResult r = automation::playHeadless(
        w, "wait 2\nselect DefMunicípio 1\nwait 2\nclick \"Iniciar viagem\"\nwait 2s\n", 2000, &comandos);
    if (r.status != automation::AutomationRunner::Status::Finished) {
        state.SkipWithError(("the voyage did not start: " + r.error).c_str());
        return;
    }
    automation::ParsedScript roteiro = automation::parseScript("pilot PS-01\n", comandos);
    automation::AutomationRunner piloto(std::move(roteiro), false);
    for (int i = 0; i < 120 * 60; ++i) {
        piloto.tick(w);
        w.step(automation::kHeadlessFrameSeconds);
    }
    for (auto _ : state) {
        if (piloto.tick(w) != automation::AutomationRunner::Status::Running) {
            state.SkipWithError(("the pilot stopped: " + piloto.error()).c_str());
            break;
        }
        w.step(automation::kHeadlessFrameSeconds);
    }
    auto jogadores = w.findComponents<Player>();
    if (!jogadores.empty()) state.counters["percorrido"] = static_cast<double>(jogadores[0]->DistTrajeto);
}
BENCHMARK(BM_QuadroViagemHeadless)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
