// Towns and riverside communities: buildings and their lit windows as separate objects.
#pragma once

#include <vector>

#include "content/world/dados_mundo.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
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

/// The lit windows' reflections on the river at night: for each window of `janelas`
/// (a windows mesh placed at `origem`) that looks out over water no farther than
/// 60 units away, a flat streak on the water running out from the bank below it,
/// longer for higher windows. In the windows mesh's own frame; nullptr when no
/// window sees the water.
engine::MeshPtr ReflexosDasJanelas(const engine::Mesh& janelas, const engine::Vec3& origem, const MapaRio& mapa);
/// Additive, unlit, with a broken, fading streak texture: shared by every reflection.
engine::MaterialPtr MaterialReflexos();

/// Builds every settlement under `edifícios`: per town block (or per community) one object
/// on layer 0 with the buildings and one on layer 2 with the lit windows (night only),
/// the windows' reflections on the water ("reflexos") a child of the latter.
/// Returns the number of objects made.
int ConstruirPovoados(engine::SceneObject& edifícios, const MundoRio& mundo, const std::vector<PovoadoPosto>& povoados);
