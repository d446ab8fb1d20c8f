// The common steps of every item a spawner places: copy, tag, layer, pose, dress, mark, detach.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace engine {
class SceneObject;
}

/// One item to place, in the spawner's local frame.
struct ItemEmbarcavel {
    std::string tag;             ///< boarding tag
    int layer = 0;               ///< the kind, 11..17
    engine::Vec3 posição;        ///< local to the spawner
    engine::Vec3 rotação;        ///< local Euler angles, degrees
    /// Outbound: the disembark material that overwrites every slot (nullptr inbound).
    engine::MaterialPtr desembarque;
    /// Dresses the copied material slots (and may add to the object) before the overwrite.
    std::function<void(std::vector<engine::MaterialPtr>& materiais, engine::SceneObject& item)> vestir;
    /// Runs after the item is dressed and before it is detached (the stacked item goes here).
    std::function<void()> antesDeSoltar;
};

/// Instantiates `modelo` under `gerador`, applies `item` and detaches it keeping its world
/// placement; the material slots are those of the first mesh renderer of the copy.
engine::SceneObject* ColocarEmbarcavel(engine::SceneObject& gerador, const engine::SceneObject& modelo,
                                       const ItemEmbarcavel& item);

/// A stacked item: like ColocarEmbarcavel, but outbound only its first slot takes the mark.
engine::SceneObject* ColocarEmbarcavelSuperior(engine::SceneObject& gerador, const engine::SceneObject& modelo,
                                               const std::string& tag, int layer, const engine::Vec3& posição,
                                               const engine::MaterialPtr& desembarque);

/// tags[random index]; an empty entry is logged with the spawner's name and gives "Untagged".
std::string SortearTag(const std::vector<std::string>& tags, const engine::SceneObject& gerador);
