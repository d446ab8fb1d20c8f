// Terreno's world streaming: four rotating cursors, one member of each group per frame,
// so the cost of a frame does not grow with the world.
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "world/concorrente_terreno.h"
#include "world/terreno.h"

namespace {

/// Lights and night-only buildings: 19:00 to 4:59 (the sun's day is 6:00 to 17:59).
bool noite(int hora) { return hora < 5 || hora > 18; }

/// The cursor kept inside a group that may have shrunk since the last frame.
std::size_t dentro(int& cursor, std::size_t total) {
    if (cursor < 0 || static_cast<std::size_t>(cursor) >= total) cursor = 0;
    return static_cast<std::size_t>(cursor);
}

void avancar(int& cursor, std::size_t total) {
    ++cursor;
    if (static_cast<std::size_t>(cursor) >= total) cursor = 0;
}

}  // namespace

void Terreno::OtimizaçãoInimigas() {
    if (!Jogador || !Inimigos || Inimigos->childCount() == 0) return;
    const std::size_t total = Inimigos->childCount();
    const std::size_t i = dentro(EnemyNumber, total);
    engine::SceneObject* filho = Inimigos->child(i);
    const float d = engine::distance(Jogador->position(), filho->position());
    // Only the model is switched: the competitor keeps sailing out of range.
    ConcorrenteTerreno* c = ConcorrenteDe(i, *filho);
    engine::SceneObject* modelo = c ? c->ModeloEmbarcação() : filho;
    if (modelo) {
        if (modelo->activeSelf()) {
            if (c)
                if (engine::SceneObject* luzes = c->LuzesEmbarcação()) luzes->setActive(noite(Hora));
            if (d > Distancia) modelo->setActive(false);
        } else if (d <= Distancia) {
            modelo->setActive(true);
        }
    }
    avancar(EnemyNumber, total);
}

void Terreno::OtimizaçãoTerrenos() {
    if (!Jogador) return;
    const engine::Vec3 centro = Jogador->position();
    const float r = Distancia + 250;
    if (Aguas && Aguas->childCount() > 0) {
        const std::size_t total = Aguas->childCount();
        engine::SceneObject* agua = Aguas->child(dentro(AguaNumber, total));
        if (auto* malha = agua->getComponent<engine::MeshRenderer>())
            malha->setEnabled(engine::distance(centro, agua->position()) < r);
        avancar(AguaNumber, total);
    }
    if (TerrenosPrefab.empty()) return;
    const std::size_t total = TerrenosPrefab.size();
    if (TerrenosNaCena.size() != total) TerrenosNaCena.resize(total);
    const std::size_t i = dentro(TerrenoNumber, total);
    if (engine::SceneObject* modelo = TerrenosPrefab[i].get()) {
        const float d = engine::distance(centro, modelo->position() + OrigemTerrenos);
        engine::Ref<engine::SceneObject>& vaga = TerrenosNaCena[i];
        if (d < r && !vaga) {
            vaga = world().instantiate(*modelo);
        } else if (d >= r && vaga) {
            world().destroy(vaga.get());
            vaga = nullptr;
        }
    }
    avancar(TerrenoNumber, total);
}

void Terreno::OtimizaçãoEdificios() {
    if (!Jogador || !Edificios || Edificios->childCount() == 0) return;
    const std::size_t total = Edificios->childCount();
    engine::SceneObject* casa = Edificios->child(dentro(CasaNumber, total));
    const bool perto = engine::distance(Jogador->position(), casa->position()) < Distancia;
    const bool ativo = casa->layer() == 2 ? perto && noite(Hora) : perto;
    if (casa->activeSelf() != ativo) casa->setActive(ativo);
    avancar(CasaNumber, total);
}
