// What the placement data looks like on the river: ports, floating piers, fuel pontoons,
// barges, uncoupling points and save-point buoys, so the world can be judged before the voyage.
#pragma once

#include "content/world/dados_mundo.h"

namespace engine {
class SceneObject;
}
class MapaRio;

/// Builds a simple model for every placed object of `dados` under `grupo` (one object each,
/// named after the place, at its resolved pose). Returns the number of objects made.
int ConstruirEstruturas(engine::SceneObject& grupo, const MapaRio& mapa, const DadosMundo& dados);
