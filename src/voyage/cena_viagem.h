// What the player's vessel takes from the voyage scene manager at its set-up: the
// figure templates and material pools, and the scene's barges. One place, so the rest
// of the vessel's code does not depend on how the scene manager stores them.
#pragma once

#include <vector>

#include "platform/render/material.h"

namespace engine {
class SceneObject;
}
class Terreno;
class Reboque;

namespace cena_viagem {

/// The seated figure template (commander, passengers on chairs and armchairs), or nullptr.
const engine::SceneObject* FiguraSentada(const Terreno* terreno);
/// The figure-in-a-hammock template, or nullptr.
const engine::SceneObject* FiguraRede(const Terreno* terreno);
/// The commander figure's materials.
std::vector<engine::MaterialPtr> MateriaisComandante(const Terreno* terreno);
/// Container and cargo colours for trucks.
std::vector<engine::MaterialPtr> MateriaisConteiner(const Terreno* terreno);
/// A random passenger material: 1 a shirt, otherwise a skin tone (nullptr when the pool is empty).
engine::MaterialPtr MaterialPassageiro(Terreno* terreno, int indice);
/// Barge `indice` of the scene's barge list, or nullptr when there is none.
Reboque* BalsaDaLista(Terreno* terreno, int indice);

}  // namespace cena_viagem
