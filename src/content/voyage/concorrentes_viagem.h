// The competitor vessels of the voyage scene: their objects, their stretch's navigation
// mesh built from the river's water, the charter slots and the final-marker template.
#pragma once

#include <memory>
#include <string>

#include "platform/navigation/nav_mesh.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class Biblioteca;
class MapaRio;
class Sistema;
struct DadosMunicípio;

/// The water of a municipality's stretch as walkable cells: the river world's 5-unit nodes
/// whose distance to the bank is at least `margem`, over the stretch's route, its competitors'
/// places and 300 units around them.
engine::NavGridField CampoNavegável(const MapaRio& mapa, const DadosMunicípio& m, float margem);

/// What the banks must be kept off by: half the widest hull of the catalog and 2 units.
float MargemNavegação(const Biblioteca* biblioteca);

/// Where the meshes are cached: $TUCUNAVI_CACHE_DIR, else the user's cache directory.
std::string DiretórioCacheNavegação(const std::string& produto);

/// The stretch's mesh, shared while anything holds it: from the cache file
/// "<diretório>/trecho-<nome>.navmesh" when it matches the field, else built and written.
std::shared_ptr<engine::NavMesh> MalhaDoTrecho(const std::string& nome, const engine::NavGridField& campo,
                                               const std::string& diretório);

/// The competitors of `m` as children of `grupo` (the municipality's "Inimigos"), each named
/// after its data name, with a lazy navigation surface on the group itself.
void MontarConcorrentes(engine::World& w, engine::SceneObject& grupo, const DadosMunicípio& m, const MapaRio& mapa,
                        const Biblioteca* biblioteca, Sistema* sistema);

/// An empty competitor vessel object for charter slot `indice` (0-based): what a chartered
/// fleet vessel sails in.
engine::SceneObject* MontarVagaFrete(engine::World& w, int indice, Sistema* sistema);

/// The final-marker template: a trigger box a competitor stops in.
engine::SceneObject* MontarLocalizador(engine::World& w);
