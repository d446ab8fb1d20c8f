// The player's vessel's motion step, the per-frame cost of the voyage's own rules.
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "viagem_de_teste.h"
#include "voyage/controles.h"

namespace {

/// A riverboat cruising: power set, the speed already at its target.
void BM_PassoMovimentoCruzeiro(benchmark::State& state) {
    engine::log::setEcho(false);
    teste::Viagem v;
    v.forma.classe = "BAR";
    v.forma.comprimento = 22;
    teste::CenaViagem cena(v);
    cena.Iniciar();
    Player& j = *cena.jogador;
    cena.painel().potencia = [](float, int P) { return 0.8f * static_cast<float>(P); };
    cena.painel().leme = 3;
    for (int i = 0; i < 2000; ++i) j.PassoMovimento(0.02f);
    for (auto _ : state) {
        j.PassoMovimento(0.02f);
        benchmark::DoNotOptimize(j.object().position());
    }
}
BENCHMARK(BM_PassoMovimentoCruzeiro);

/// The worst frame: the power changes every frame (a held key), so the target speed,
/// gauges, sound, lever, smoke and water effects are all recomputed, through the
/// keyboard rules.
void BM_PassoMovimentoAcelerando(benchmark::State& state) {
    engine::log::setEcho(false);
    teste::Viagem v;
    v.forma.classe = "BAR";
    v.forma.comprimento = 22;
    teste::CenaViagem cena(v);
    cena.Iniciar();
    Player& j = *cena.jogador;
    EntradaControles e;
    e.Teclas.Direita = true;
    e.Teclas.Horizontal = 1;
    e.deltaTime = 0.02f;
    bool subindo = true;
    cena.painel().potencia = [&](float C, int P) {
        if (C >= static_cast<float>(P)) subindo = false;
        if (C <= 0) subindo = true;
        e.Teclas.Acelerar = subindo;
        e.Teclas.Desacelerar = !subindo;
        return PotenciaControles(3, C, P, e);
    };
    for (auto _ : state) {
        j.PassoMovimento(0.02f);
        benchmark::DoNotOptimize(j.object().position());
    }
}
BENCHMARK(BM_PassoMovimentoAcelerando);

}  // namespace
