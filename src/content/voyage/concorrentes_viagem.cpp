/*
 * Puts a stretch's rival vessels on the river and gives them water to steer through.
 * MontarConcorrentes hangs a navigation surface on the group, then builds each rival under it as
 * an object with an agent tied to that surface, a hull copied from the catalog and an Enemy
 * holding its vessel, engine and destination. The surface's mesh starts as a grid that
 * CampoNavegável cuts from the river map, and MalhaDoTrecho loads or builds it on request, sharing
 * live meshes through a static table. Equipar gives rivals and charter slots the same basic
 * components.
 */
#include "content/voyage/concorrentes_viagem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

#include "catalog/biblioteca.h"
#include "catalog/conf_barco.h"
#include "content/voyage/tela_jogo_layout.h"
#include "content/world/dados_mundo.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "records/sistema.h"
#include "voyage/enemy.h"
#include "world/geo/lugar_margem.h"
#include "world/geo/mapa_rio.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// The other vessels on the maps: pale, so the player's own yellow arrow stands out.
const engine::Color kCorNoMapa(0.92f, 0.94f, 0.97f, 1);

// Gives a 1-based position so that 0 can mean "not found": in {"A", "B"}, "B" gives 2. The first
// of several equal marks wins.
int índicePorMarca(const std::vector<std::string>& marcas, const std::string& marca) {
    for (std::size_t i = 0; i < marcas.size(); ++i)
        if (marcas[i] == marca) return static_cast<int>(i) + 1;
    return 0;
}

/// A livery of the competitor's own, the same for the same name: its colours are not the
/// player's even when the player owns the same model.
std::string LibréDe(const std::string& nome, const Biblioteca& b) {
    // FNV-1a over the name's bytes. Unlike std::hash, its result is fixed by the arithmetic, so a
    // name keeps its livery between runs and platforms; the unsigned overflow is intended.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : nome) h = (h ^ c) * 16777619u;
    auto tirar = [&](std::size_t n) {
        // The state advances even when the list is empty, so the draws after it don't depend on
        // that. The low bits of such a generator repeat quickly, hence the shift by 8.
        h = h * 1103515245u + 12345u;
        return n ? static_cast<int>((h >> 8) % n) : 0;
    };
    const std::size_t cores = b.Colorações.size();
    std::vector<int> c(23, 0);
    for (int i = 0; i < 7; ++i) c[static_cast<std::size_t>(i)] = tirar(cores);
    // The loop's own draw for c[1] is discarded but still moves the sequence on; skipping it would
    // change every later colour.
    c[1] = c[0];  // the hull's two sides in one colour, as riverboats are painted
    c[8] = tirar(cores);
    c[9] = tirar(cores);
    c[10] = tirar(b.Forro.size());
    c[13] = tirar(b.Vidraças.size());
    c[17] = tirar(b.Poltronas.size());
    std::string s;
    for (std::size_t i = 0; i < c.size(); ++i) s += (i ? "," : "") + std::to_string(c[i]);
    return s;
}

/// The agent, sound, contact box and body every competitor object carries.
engine::NavMeshAgent* Equipar(SceneObject& o, float largura) {
    auto* agente = o.addComponent<engine::NavMeshAgent>();
    agente->acceleration = 0.8f;
    agente->angularSpeed = 30.0f;
    agente->stoppingDistance = 0;
    // Half the beam plus 1 unit, never under 3: a beam of 8 gives 5, a beam of 3 gives 3 instead
    // of 2.5.
    agente->radius = std::max(3.0f, largura * 0.5f + 1.0f);
    agente->destinationSearch = 400;
    o.addComponent<engine::AudioSource>();
    auto* caixa = o.addComponent<engine::BoxVolume>();
    caixa->setTrigger(true);  // it never pushes against the banks: the mesh keeps it off them
    o.addComponent<engine::Body>()->setMass(10000);
    return agente;
}

}  // namespace

engine::NavGridField CampoNavegável(const MapaRio& mapa, const DadosMunicípio& m, float margem) {
    // The bounds start inverted, so the first point included sets all four.
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    auto incluir = [&](const Vec3& p) {
        x0 = std::min(x0, p.x);
        z0 = std::min(z0, p.z);
        x1 = std::max(x1, p.x);
        z1 = std::max(z1, p.z);
    };
    for (float s = m.trechoDe; s <= m.trechoAté; s += 20.0f) incluir(mapa.rota().pontoEm(s));
    // Steps of 20 can stop short of the end: a stretch from 0 to 50 samples 0, 20 and 40, and this
    // adds 50.
    incluir(mapa.rota().pontoEm(m.trechoAté));
    for (const DadosConcorrente& c : m.Concorrentes) {
        incluir(resolverLugar(mapa, c.início).posição);
        incluir(resolverLugar(mapa, c.fim).posição);
    }
    const float folga = 300.0f, cs = MapaRio::kCélula;
    // Rounding down here and up for the far corner keeps the full 300 units of slack; the clamps
    // keep the indices on the map. With 5-unit cells, an edge 1012 units past kXMín falls in
    // column 202.
    const int c0 = std::max(0, static_cast<int>(std::floor((x0 - folga - MapaRio::kXMín) / cs)));
    const int r0 = std::max(0, static_cast<int>(std::floor((z0 - folga - MapaRio::kZMín) / cs)));
    const int c1 = std::min(MapaRio::kColunas - 1, static_cast<int>(std::ceil((x1 + folga - MapaRio::kXMín) / cs)));
    const int r1 = std::min(MapaRio::kLinhas - 1, static_cast<int>(std::ceil((z1 + folga - MapaRio::kZMín) / cs)));
    engine::NavGridField f;
    f.cellSize = cs;
    f.originX = MapaRio::kXMín + cs * static_cast<float>(c0);
    f.originZ = MapaRio::kZMín + cs * static_cast<float>(r0);
    // Both end columns count, hence the + 1. A box wholly off the map would give a negative count,
    // which becomes an empty grid.
    f.columns = std::max(0, c1 - c0 + 1);
    f.rows = std::max(0, r1 - r0 + 1);
    f.walkable.resize(static_cast<std::size_t>(f.columns) * static_cast<std::size_t>(f.rows));
    // Cells are stored row by row. Water nodes are negative, growing with distance from the bank:
    // with a margin of 8, a node at -8.5 is walkable and one at -7 is not.
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.columns; ++c)
            f.walkable[static_cast<std::size_t>(r) * f.columns + c] = mapa.nó(c0 + c, r0 + r) <= -margem ? 1 : 0;
    return f;
}

// One margin serves the whole catalog, so the mesh suits its widest hull: a beam of 9 gives 6.5.
// Without a catalog the assumed beam of 12 gives 8.
float MargemNavegação(const Biblioteca* biblioteca) {
    float largura = 12.0f;
    if (biblioteca) {
        largura = 0;
        for (const auto& e : biblioteca->Embarcações)
            if (e) largura = std::max(largura, e->Largura);
    }
    return largura * 0.5f + 2.0f;
}

std::string DiretórioCacheNavegação(const std::string& produto) {
    const char* d = std::getenv("TUCUNAVI_CACHE_DIR");
    // A variable set to an empty string counts as unset.
    if (d && d[0]) return d;
    return engine::userCacheDirectory(produto);
}

std::shared_ptr<engine::NavMesh> MalhaDoTrecho(const std::string& nome, const engine::NavGridField& campo,
                                               const std::string& diretório) {
    // Voyage after voyage the same stretch: the mesh stays in memory while a surface holds it.
    static std::mutex trava;
    // Keyed by the field's key, not the stretch's name, so a changed field doesn't get the old
    // mesh. Weak pointers let a mesh go once its last holder does.
    static std::map<std::uint64_t, std::weak_ptr<engine::NavMesh>> vivas;
    const std::uint64_t chave = engine::navMeshKey(campo, {});
    // Held through the load or build as well, so a second caller waits and finds the finished mesh
    // instead of building it again.
    std::lock_guard<std::mutex> l(trava);
    if (auto m = vivas[chave].lock()) return m;
    auto m = engine::loadOrBuildNavMesh(campo, {}, diretório + "/trecho-" + nome + ".navmesh");
    vivas[chave] = m;
    return m;
}

void MontarConcorrentes(engine::World& w, SceneObject& grupo, const DadosMunicípio& m, const MapaRio& mapa,
                        const Biblioteca* biblioteca, Sistema* sistema) {
    auto* superfície = grupo.addComponent<engine::NavMeshSurface>();
    auto campo = std::make_shared<const engine::NavGridField>(CampoNavegável(mapa, m, MargemNavegação(biblioteca)));
    // The source may run after this function returns, so it owns copies of the strings and a share
    // of the field rather than references to `m`.
    const std::string nome = m.Nome, diretório = DiretórioCacheNavegação(w.productName());
    superfície->setMeshSource([campo, nome, diretório] { return MalhaDoTrecho(nome, *campo, diretório); });
    // Without a catalog the group still has its surface, but no rivals.
    if (!biblioteca) return;

    std::vector<std::string> motores, reversores;
    // A null entry keeps its place as an empty mark; dropping it would shift the indices of those
    // after it.
    for (const auto& r : biblioteca->Motores) motores.push_back(r ? r->Marca : "");
    for (const auto& r : biblioteca->Reversores) reversores.push_back(r ? r->Marca : "");
    for (const DadosConcorrente& c : m.Concorrentes) {
        const ConfBarco* modelo = nullptr;
        // There is no break, so the last model with a matching code is used.
        for (const auto& e : biblioteca->Embarcações)
            if (e && e->Código() == c.Embarcação) modelo = e.get();
        const LugarResolvido início = resolverLugar(mapa, c.início);
        const LugarResolvido fim = resolverLugar(mapa, c.fim);
        SceneObject* o = w.createObject(c.Nome, &grupo);
        // Map coordinates go in as a local position, so they hold only while the group sits
        // unturned at the origin.
        o->setLocalPosition(início.posição);
        o->setLocalEulerAngles({0, início.rumo, 0});
        // A rival of unknown model stays as a bare named object at its start, without agent or
        // Enemy.
        if (!modelo) {
            engine::log::warning("concorrente " + c.Nome + ": embarcação " + c.Embarcação + " fora do catálogo");
            continue;
        }
        engine::NavMeshAgent* agente = Equipar(*o, modelo->Largura);
        agente->surface = superfície;
        auto* e = o->addComponent<Enemy>();
        SceneObject* casco = w.instantiate(modelo->object(), o);
        casco->setActive(true);
        // The settings below go to the instance's own ConfBarco, leaving the catalog's model as it
        // was.
        ConfBarco* barco = casco->getComponent<ConfBarco>();
        barco->Título = false;
        barco->Fretante = 0;
        barco->Nomeclatura = c.Nome;
        barco->Registro = "Manaus";
        barco->Pinturas = LibréDe(c.Nome, *biblioteca);
        barco->IndexMotor = índicePorMarca(motores, c.Motor);
        barco->IndexReves = índicePorMarca(reversores, c.Reversor);
        // An unmatched mark is only logged; the rival is still completed with index 0.
        if (barco->IndexMotor == 0 || barco->IndexReves == 0)
            engine::log::warning("concorrente " + c.Nome + ": motor \"" + c.Motor + "\" ou reversor \"" + c.Reversor +
                                 "\" fora do catálogo");
        e->DadosVessel = barco;
        // Looked up only after both indices are set on `barco`, which is what the catalog is
        // given.
        e->MotorVessel = biblioteca->MotorDe(*barco);
        e->RevesVessel = biblioteca->RevesDe(*barco);
        e->HoraDiferenca = c.HoraDiferenca;
        e->TagEmbarque = c.TagEmbarque;
        e->sistema = sistema;
        // The middle component carries the final heading, not a height: x 120, z -40 and heading
        // 90 become {120, 90, -40}.
        e->Posição2 = {fim.posição.x, fim.rumo, fim.posição.z};
        SetaNoMapa(w, *o, "Marcador", kCorNoMapa, 0.7f);
    }
}

SceneObject* MontarVagaFrete(engine::World& w, int indice, Sistema* sistema) {
    SceneObject* o = w.createObject("Frete " + std::to_string(indice + 1));
    // Equipped for a beam of 8, so the radius is 5. The agent's surface and the Enemy's vessel
    // data are not set here.
    Equipar(*o, 8.0f);
    o->addComponent<Enemy>()->sistema = sistema;
    return o;
}

SceneObject* MontarLocalizador(engine::World& w) {
    SceneObject* t = w.createTemplate("Localizador");
    auto* v = t->addComponent<engine::BoxVolume>();
    v->setTrigger(true);
    v->setSize({24, 8, 24});
    return t;
}
