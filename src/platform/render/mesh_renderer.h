// Draws a mesh at its object's world pose.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

/// Puts a mesh on screen with one material per sub-mesh. Drawn while enabled
/// and its object is active in the hierarchy (never in a template).
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh_, std::vector<MaterialPtr> materials_)
        : mesh(std::move(mesh_)), materials(std::move(materials_)) {}

    MeshPtr mesh;  ///< shared with every copy; nullptr draws nothing
    /// Slot i draws sub-mesh i. A missing or null slot draws in neutral grey;
    /// extra slots are ignored. Replace the whole array to recolour.
    std::vector<MaterialPtr> materials;
    bool castShadows = true;     ///< takes part in the shadow pass when shadows are on
    bool receiveShadows = true;  ///< darkened by shadows of others

    /// Slot 0, or nullptr.
    MaterialPtr material() const { return materials.empty() ? nullptr : materials[0]; }
    /// Replaces the whole array (the way the game recolours).
    void setMaterials(std::vector<MaterialPtr> m) { materials = std::move(m); }
};

}  // namespace engine
