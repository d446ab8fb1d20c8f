// The voyage scene "Background": the river world, the scene manager with everything it
// refers to, the municipality templates and the preparation screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine
struct GeografiaRio;
class Terreno;

/// The river's geography, loaded from data/ on first use and kept for the run (loading takes
/// most of a second, every later voyage reuses it). nullptr, with the reason logged once,
/// when the data cannot be read.
std::shared_ptr<const GeografiaRio> GeografiaDaViagem();

/// What the voyage scene holds, for the preparation screen and for tests.
struct CenaViagem {
    Terreno* terreno = nullptr;                   ///< on the inactive object "Terreno"
    std::vector<engine::SceneObject*> municípios;  ///< templates, in IndexMunicipio order
    engine::SceneObject* natal = nullptr;         ///< the Christmas decoration in the Manaus square
    engine::SceneObject* câmera = nullptr;        ///< the scene's view while the voyage is prepared
};

/// Builds the voyage's world in the current scene of `world`: river, buildings, ports, the
/// sun, the embarkable templates and pools, the municipality templates and the Terreno
/// object wired to all of them. The templates of an earlier build are removed first.
/// Returns an empty result (terreno null) when the geography cannot be loaded.
CenaViagem MontarCenaViagem(engine::World& world);

/// Puts each water tile's object at its chunk's centre (mesh moved back), so the streaming's
/// distance to a tile is the distance to its middle.
void CentrarAguas(engine::SceneObject& aguas);

/// The voyage scene's templates are made anew at each build: templates made from now on
/// (roots of the template zone after the first `desde`) are removed by the next build.
void LembrarModelosDaViagem(engine::World& world, std::size_t desde);
