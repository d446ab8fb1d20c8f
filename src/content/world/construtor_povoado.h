// Towns and riverside communities: buildings and their lit windows as separate objects.
#pragma once

#include <vector>

#include "content/world/dados_mundo.h"
#include "world/geo/lugar_margem.h"
#include "world/geo/relevo_terreno.h"

namespace engine {
class SceneObject;
}
class MundoRio;

/// A settlement placed on the bank: where its waterfront is and the ground it levels.
struct PovoadoPosto {
    const DadosPovoado* dados = nullptr;
    LugarResolvido margem;  ///< its waterfront on the bank, facing the water
    ÁreaPlana área;         ///< its levelled ground
};

/// Puts each settlement on its bank and works out the ground it levels.
std::vector<PovoadoPosto> PosicionarPovoados(const MapaRio& mapa, const std::vector<DadosPovoado>& povoados);

/// Builds every settlement under `edifícios`: per town block (or per community) one object
/// on layer 0 with the buildings and one on layer 2 with the lit windows (night only).
/// Returns the number of objects made.
int ConstruirPovoados(engine::SceneObject& edifícios, const MundoRio& mundo, const std::vector<PovoadoPosto>& povoados);
