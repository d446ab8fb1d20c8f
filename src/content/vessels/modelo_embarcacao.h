// Builds a catalog vessel's template from its data: the whole model with every child the game reads.
#pragma once

#include <functional>

#include "catalog/catalogo_dados.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine
class ConfBarco;

/// Extra fittings the model builder cannot know about.
struct OpçõesModelo {
    /// Called for every camera rig once built (the voyage screen adds its rig behaviour here).
    std::function<void(engine::SceneObject& rig)> equiparCâmera;
};

/// Creates the vessel's template (a Template-zone root named by its vessel code) with its
/// `ConfBarco` filled from the data and every part wired: hull, glazing, doors, lining, flag,
/// name plates, searchlight, smoke, helm, camera rigs, seats, fenders, lights, accessories,
/// cargo groups with their item models, and the water-effects template. Returns the ConfBarco.
ConfBarco* ConstruirModeloEmbarcação(engine::World& world, const DadosEmbarcação& dados,
                                     const OpçõesModelo& opções = {});
