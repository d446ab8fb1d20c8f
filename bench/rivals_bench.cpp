// Competitors on the river: a stretch's navigation mesh built cold and loaded from its
// cache, and twenty competitors sailing one stretch frame by frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "barco_de_teste.h"
#include "catalog/conf_motor.h"
#include "catalog/conf_reves.h"
#include "content/voyage/concorrentes_viagem.h"
#include "content/world/mundo_cena.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "records/configuracoes.h"
#include "records/sistema.h"
#include "voyage/enemy.h"
#include "world/geo/mapa_rio.h"
#include "world/geo/mundo_rio.h"
#include "world/terreno.h"

namespace {

// Loads the river's geography on first use and keeps it for the whole process, so the benchmarks
// share one copy and pay for it before their timed loops. Two of them derive a navigable field
// from one municipality and either build its mesh or read it back from a file. The last assembles
// a world with twenty competitors on such a mesh and times its steps once they are sailing.
const GeografiaRio& geografia() {
    static GeografiaRio g = [] {
        GeografiaRio x;
        std::string erro;
        CarregarGeografiaRio("", x, &erro);
        return x;
    }();
    return g;
}

std::string pastaCache() {
    static std::string p = [] {
        // The process id keeps two runs at the same time from sharing mesh files.
        auto d = std::filesystem::temp_directory_path() / ("tucunavi-bench-nav-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return p;
}

// Argument: the municipality's index (Manaus, Itacoatiara, Urucurituba, Parintins).
void BM_MalhaTrechoFria(benchmark::State& state) {
    engine::log::setEcho(false);
    const auto& g = geografia();
    const DadosMunicípio& m = g.dados.municípios.at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The field is derived inside the loop, so the result covers both it and the mesh build.
        const engine::NavGridField campo = CampoNavegável(g.mundo->mapa(), m, 8.0f);
        benchmark::DoNotOptimize(engine::NavMesh::build(campo));
    }
    state.SetLabel(m.Nome);
}
BENCHMARK(BM_MalhaTrechoFria)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The field is made anew each time (as at a voyage's start) and the file read and checked.
void BM_MalhaTrechoDoCache(benchmark::State& state) {
    engine::log::setEcho(false);
    const auto& g = geografia();
    const DadosMunicípio& m = g.dados.municípios.at(static_cast<std::size_t>(state.range(0)));
    // One file per municipality, so the four arguments don't overwrite each other's mesh.
    const std::string arquivo = pastaCache() + "/" + std::to_string(state.range(0)) + ".navmesh";
    // Fills the cache before timing; the calls in the loop must use the same field and settings to
    // find a file that matches.
    engine::loadOrBuildNavMesh(CampoNavegável(g.mundo->mapa(), m, 8.0f), {}, arquivo);
    for (auto _ : state) {
        engine::NavCacheOutcome o;
        auto malha = engine::loadOrBuildNavMesh(CampoNavegável(g.mundo->mapa(), m, 8.0f), {}, arquivo, &o);
        // A mesh that had to be rebuilt would report the cold cost as a cached one, so that
        // outcome turns the run into an error.
        if (o != engine::NavCacheOutcome::Loaded) state.SkipWithError("not loaded from the cache");
        benchmark::DoNotOptimize(malha);
    }
    state.SetLabel(m.Nome);
}
BENCHMARK(BM_MalhaTrechoDoCache)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Twenty competitors under way down the Itacoatiara stretch: a frame of 1/60 s is the
// crowd's step, every Enemy's power and target step, and the physics of their boxes.
void BM_VinteConcorrentesPorQuadro(benchmark::State& state) {
    engine::log::setEcho(false);
    const auto& g = geografia();
    const MapaRio& mapa = g.mundo->mapa();
    const DadosMunicípio& m = g.dados.municípios.at(1);
    // Declared before the world that keeps its data there, so the folder object is destroyed after
    // it.
    teste::DiretorioTemporario dir;
    engine::World w(teste::Configuracao(dir.str()));
    auto* sistema = w.createPersistent("Sistema")->addComponent<Sistema>();
    sistema->Sentido = -1;
    sistema->EmViagem = true;
    engine::SceneObject* marca = w.createTemplate("Localizador");
    auto* gatilho = marca->addComponent<engine::BoxVolume>();
    gatilho->setTrigger(true);
    gatilho->setSize({24, 8, 24});
    sistema->Localizador = marca;
    Biblioteca* bib = teste::CriarBiblioteca(w);
    auto* terreno = w.createObject("Terreno")->addComponent<Terreno>();
    // Switched off, yet still needed: it holds the rivals' group and is passed to each one's
    // preparation.
    terreno->object().setActive(false);
    ConfBarco* modelo = teste::CriarBarco(w, {});
    // One engine and one reverse gear serve all twenty rivals, which hold pointers to them; only
    // the hull is copied for each.
    auto* motor = w.createTemplate("Motor")->addComponent<ConfMotor>();
    motor->Potencia = 300;
    motor->PesoBruto = 400;
    auto* reves = w.createTemplate("Reves")->addComponent<ConfReves>();
    reves->Reversão = 2;
    reves->PesoBruto = 100;
    auto* grupo = w.createObject("Inimigos");
    auto* superfície = grupo->addComponent<engine::NavMeshSurface>();
    superfície->setMesh(MalhaDoTrecho("bench", CampoNavegável(mapa, m, 8.0f), pastaCache()));
    terreno->Inimigos = grupo;
    Configuracoes config;
    std::vector<Enemy*> rivais;
    for (int i = 0; i < 20; ++i) {
        // Starts are 25 apart along the route: rival 0 at 40 past the stretch's beginning, rival
        // 19 at 515.
        const float s = m.trechoDe + 40.0f + 25.0f * static_cast<float>(i);
        const engine::Vec3 p = mapa.rota().pontoEm(s), fim = mapa.rota().pontoEm(m.trechoAté - 60.0f);
        engine::SceneObject* o = w.createObject("Rival " + std::to_string(i), grupo);
        // Spreads them over three files, at -40, 0 and 40 along the world's x axis, whatever the
        // route's direction there.
        o->setPosition({p.x + static_cast<float>(i % 3 - 1) * 40.0f, 0, p.z});
        auto* agente = o->addComponent<engine::NavMeshAgent>();
        agente->acceleration = 0.8f;
        agente->surface = superfície;
        o->addComponent<engine::AudioSource>();
        o->addComponent<engine::BoxVolume>()->setTrigger(true);
        o->addComponent<engine::Body>();
        auto* e = o->addComponent<Enemy>();
        // A hull of its own, parented to the rival; DadosVessel has to point into this copy and
        // not at the shared model.
        engine::SceneObject* casco = w.instantiate(modelo->object(), o);
        e->DadosVessel = casco->getComponent<ConfBarco>();
        e->MotorVessel = motor;
        e->RevesVessel = reves;
        e->sistema = sistema;
        e->Posição2 = {fim.x, 90, fim.z};
        Partida salva;
        // A save with a single competitor: every list has one entry, matching the index 0 given to
        // DefCarregamento below.
        salva.ConPosX = {o->position().x};
        salva.ConPosZ = {o->position().z};
        salva.ConRotY = {90};
        salva.Passageiros = salva.Mercadorias = salva.Pescados = salva.Carretas = salva.Animais = salva.Galoes =
            salva.Veiculos = {0};
        e->DefCarregamento(salva, 0);
        e->PrepararEmbarcação(*terreno, *bib, config);
        rivais.push_back(e);
    }
    // Ten simulated seconds, left out of the timing so that the start from rest isn't measured.
    for (int i = 0; i < 600; ++i) w.step(1.0f / 60.0f);  // under way, at cruising power
    for (auto _ : state) w.step(1.0f / 60.0f);
    int sob = 0;
    // Each comparison adds 0 or 1. A count below 20 means that some rivals had no power at the
    // end, so the time isn't that of a full fleet.
    for (Enemy* e : rivais) sob += e->PotenciaAtual() > 0;
    state.counters["sailing"] = sob;
    state.counters["agents"] = superfície->activeAgentCount();
}
BENCHMARK(BM_VinteConcorrentesPorQuadro)->Unit(benchmark::kMicrosecond);

}  // namespace
