// What the voyage's ports, piers and vessels are filled with: the embarkable item and figure
// templates, the material pools they are dressed from, and the drop-off marks.
#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

/// The voyage scene's embarkables, in the order the scene manager indexes them.
struct EmbarcaveisViagem {
    /// Templates: 0 merchandise, 1 standing passenger, 2 seated figure, 3 figure in a hammock,
    /// 4 fish, 5 animal, 6 truck, 7 fuel drum. Each has its mesh renderer on the root.
    std::vector<engine::SceneObject*> Embarcavel;
    std::vector<engine::MaterialPtr> PelesAnimais;     ///< cattle and buffalo hides
    std::vector<engine::MaterialPtr> PelesMaterials;   ///< skin tones
    std::vector<engine::MaterialPtr> BlusaMaterials;   ///< shirts and dresses
    std::vector<engine::MaterialPtr> ConteinerMats;    ///< container colours
    std::vector<engine::MaterialPtr> PassageirosBase;  ///< the commander: trousers, uniform shirt, skin
    std::vector<engine::MaterialPtr> Desembarque;      ///< per kind (layer - 11, 7 entries): the drop-off mark
};

/// Material slots of a figure: 0 trousers, hair and shoes, 1 shirt, 2 skin.
constexpr int kSlotsFigura = 3;

/// Builds the eight templates in `world` (template zone) and the pools.
EmbarcaveisViagem ConstruirEmbarcaveis(engine::World& world);

/// The figure meshes (metres, origin on the floor where the feet go, facing +z; the hammock
/// figure's origin is under the middle of the hammock, lying along z).
engine::MeshPtr malhaFiguraEmPé();
engine::MeshPtr malhaFiguraSentada();
engine::MeshPtr malhaFiguraNaRede();
