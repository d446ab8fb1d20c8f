// The river world: loading all its data, building one terrain chunk, putting it all in a scene,
// and the voyage scene manager's streaming and clock per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/world/mundo_cena.h"
#include "platform/core/world.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mundo_rio.h"
#include "catalog/biblioteca.h"
#include "platform/render/light.h"
#include "records/configuracoes.h"
#include "records/partida.h"
#include "world/concorrente_terreno.h"
#include "world/jogador_terreno.h"
#include "world/terreno.h"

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

// --- the voyage scene manager's per-frame work -----------------------------------------------

namespace {

/// A competitor as the streaming sees it: a model with a light group.
class ConcorrenteBanco : public engine::BehaviourOf<ConcorrenteBanco>, public ConcorrenteTerreno {
public:
    void DefCarregamento(const Partida&, int) override {}
    void DefSalvamento(Partida&) override {}
    void PrepararEmbarcação(Terreno&, Biblioteca&, const Configuracoes&) override {}
    engine::SceneObject* ModeloEmbarcação() override { return object().child(0); }
    engine::SceneObject* LuzesEmbarcação() override {
        engine::SceneObject* m = object().child(0);
        return m ? m->child(0) : nullptr;
    }
};

/// The clock's side of the player's vessel.
class JogadorBanco : public engine::BehaviourOf<JogadorBanco>, public JogadorTerreno {
public:
    float litros = 0;
    engine::SceneObject* ObjetoJogador() override { return &object(); }
    void DefTerreno(Terreno&) override {}
    float PotenciaAtual() const override { return 420; }
    void ConsumirCombustivel(float l) override { litros += l; }
    void AtualizarVariaveis() override {}
    void Relogio(const std::string& texto) override { benchmark::DoNotOptimize(texto.data()); }
};

}  // namespace

// Streaming (competitors, water and chunks, buildings) and the clock for one frame, on the
// authored world: 78 chunk templates, the water tiles and buildings of the river, a
// municipality's 13 handed-over objects and 5 vessels (2 competitors, 3 charters). The vessel
// lies in the Manaus harbour; the chunks around it were loaded by a first rotation.
void BM_StreamingERelogio(benchmark::State& state) {
    const GeografiaRio& g = geografia();
    engine::WorldConfig config;  // the settings are read from a scratch folder, not the player's
    config.dataDirectory = (std::filesystem::temp_directory_path() / "tucunavi-world-bench").string();
    engine::World w(config);
    MundoNaCena m = MontarMundoNaCena(w, g);
    engine::SceneObject* objeto = w.createObject("Terreno");
    objeto->setActive(false);
    auto* terreno = objeto->addComponent<Terreno>();
    for (auto* t : m.TerrenosPrefab) terreno->TerrenosPrefab.push_back(t);
    terreno->Aguas = m.Aguas;
    terreno->Edificios = m.Edificios;
    for (int i = 0; i < 13; ++i)
        w.createObject("Gerador " + std::to_string(i), m.Edificios)->setPosition({-2900.0f + 40 * i, 0, -90});
    terreno->Inimigos = w.createObject("Inimigos");
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* c = w.createObject("Concorrente " + std::to_string(i), terreno->Inimigos.get());
        c->setPosition({-3000.0f + 400 * i, 0, -100});
        w.createObject("Luzes", w.createObject("Modelo", c));
        c->addComponent<ConcorrenteBanco>();
    }
    engine::SceneObject* sol = w.createObject("Sol", objeto);
    sol->addComponent<engine::Light>()->type = engine::LightType::Directional;
    terreno->SolLight = sol;
    engine::SceneObject* barco = w.createObject("Player");
    barco->setPosition({-3042.7f, 0, -90.5f});
    auto* jogador = barco->addComponent<JogadorBanco>();
    Biblioteca* biblioteca = w.createObject("Biblioteca")->addComponent<Biblioteca>();
    terreno->Hora = 18;  // dusk: the clock takes its longest path each minute
    terreno->ConfigurarCena(jogador, *biblioteca, Partida{});
    w.time().deltaTime = 1.0f / 60;
    for (std::size_t i = 0; i < m.TerrenosPrefab.size(); ++i) terreno->update();
    for (auto _ : state) terreno->update();
    state.counters["Edificios"] = static_cast<double>(m.Edificios->childCount());
    state.counters["Aguas"] = static_cast<double>(m.Aguas->childCount());
}
BENCHMARK(BM_StreamingERelogio)->Unit(benchmark::kMicrosecond);
