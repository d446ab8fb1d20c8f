// The voyage scene on the authored world and catalog: building it (the "Jogar" of the menu)
// and the preparation screen's start (the "Iniciar viagem" button to the first voyage frame).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "catalog/biblioteca.h"
#include "content/shared_state.h"
#include "content/vessels/catalogo_autorado.h"
#include "content/voyage/cena_viagem.h"
#include "content/voyage/tela_preparacao.h"
#include "platform/core/world.h"
#include "screen/preparacao.h"

namespace {

// A world with the authored catalog and a speedboat fitted out to sail; geography loaded.
struct MundoDaViagem {
    engine::World w;
    SharedState partilhado;
    explicit MundoDaViagem(const std::string& pasta) : w(config(pasta)) {
        partilhado = ensureSharedState(w, [](engine::World& m, Biblioteca& b) { MontarCatálogoAutorado(b, m, nullptr); });
        for (auto& e : partilhado.biblioteca->Embarcações)
            if (e && e->Classe == "LAN" && !partilhado.biblioteca->BarcoDef) partilhado.biblioteca->BarcoDef = e.get();
        partilhado.biblioteca->BarcoDef->IndexMotor = 1;
        partilhado.biblioteca->BarcoDef->IndexReves = 1;
        w.registerScene("Vazia", [](engine::World&) {});
        GeografiaDaViagem();
    }
    static engine::WorldConfig config(const std::string& pasta) {
        engine::WorldConfig c;  // settings and records in a scratch folder, not the player's
        c.dataDirectory = (std::filesystem::temp_directory_path() / pasta).string();
        return c;
    }
    Preparação* cena() {
        CenaViagem c = MontarCenaViagem(w);
        return MontarTelaPreparacao(w, c, partilhado);
    }
};

// Templates, water, buildings, ports, embarkables, municipalities and the screen, as a
// scene change builds them (the geography is loaded already, once per run).
void BM_MontarCenaViagem(benchmark::State& state) {
    MundoDaViagem m("tucunavi-viagem-bench-cena");
    for (auto _ : state) {
        m.w.loadSceneNow("Vazia");
        benchmark::DoNotOptimize(m.cena());
        m.w.step(0.02f);
    }
}
BENCHMARK(BM_MontarCenaViagem)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Iniciar viagem" (player created, municipality copied and its spawners run, scene set up,
// record saved) and the first frame after it (the vessel's set-up and its HUD).
void BM_IniciarPartida(benchmark::State& state) {
    MundoDaViagem m("tucunavi-viagem-bench-inicio");
    for (auto _ : state) {
        state.PauseTiming();
        m.w.loadSceneNow("Vazia");
        engine::Ref<Preparação> p = m.cena();
        m.w.step(0.02f);
        state.ResumeTiming();
        p->IniciarPartida();
        m.w.step(0.02f);
        m.w.step(0.02f);
    }
}
BENCHMARK(BM_IniciarPartida)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
