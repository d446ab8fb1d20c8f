// The river world: loading all its data, building one terrain chunk, putting it all in a scene.
#include <benchmark/benchmark.h>

#include "content/world/mundo_cena.h"
#include "platform/core/world.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mundo_rio.h"

namespace {

const GeografiaRio& geografia() {
    static GeografiaRio g = [] {
        GeografiaRio x;
        std::string erro;
        CarregarGeografiaRio("", x, &erro);
        return x;
    }();
    return g;
}

// Mask, shore field, route, the two waters, authored data and the settlements' places.
void BM_CarregarGeografia(benchmark::State& state) {
    for (auto _ : state) {
        GeografiaRio g;
        std::string erro;
        if (!CarregarGeografiaRio("", g, &erro)) state.SkipWithError(erro.c_str());
        benchmark::DoNotOptimize(g.mundo);
    }
}
BENCHMARK(BM_CarregarGeografia)->Unit(benchmark::kMillisecond)->Iterations(3);

// Everything a scene gets up front: chunk templates (no geometry), water tiles, buildings.
void BM_MontarMundoNaCena(benchmark::State& state) {
    const GeografiaRio& g = geografia();
    for (auto _ : state) {
        engine::World w;
        MundoNaCena m = MontarMundoNaCena(w, g);
        benchmark::DoNotOptimize(m.Edificios);
    }
}
BENCHMARK(BM_MontarMundoNaCena)->Unit(benchmark::kMillisecond)->Iterations(3);

// One chunk's ground, collision heights and canopy: the cost of a streaming step that
// instantiates a chunk. Arg: 0 a riverside chunk at Itacoatiara, 1 the Manaus harbour, 2 deep forest.
void BM_ConstruirTrecho(benchmark::State& state) {
    const GeografiaRio& g = geografia();
    static const int trechos[][2] = {{6, 1}, {1, 1}, {9, 5}};
    const int* t = trechos[state.range(0)];
    for (auto _ : state) {
        auto d = g.mundo->gerador().construir(t[0], t[1]);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_ConstruirTrecho)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
