// Triangle meshes with sub-meshes, one per material slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// Vertices shared by sub-meshes; sub-mesh i is drawn with material slot i of
/// its MeshRenderer. Shared by std::shared_ptr: every copy of a vessel draws
/// the same hull mesh. Object space is the engine's frame (left-handed, y up,
/// +z forward); triangles wind clockwise seen from their front.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}

    std::string name;
    std::vector<Vec3> vertices;  ///< object-space positions
    std::vector<Vec3> normals;   ///< unit, one per vertex; empty: recalculateNormals() or flat from the renderer
    std::vector<Vec2> uvs;       ///< texture coordinates, one per vertex, v down; or empty
    std::vector<Color> colors;   ///< per-vertex colours; when present they stand in for the material colour (rgb); or empty
    /// Triangle lists, three vertex indices per triangle.
    std::vector<std::vector<std::uint32_t>> subMeshes;

    std::size_t subMeshCount() const { return subMeshes.size(); }
    /// Appends a triangle list; returns its index (= its material slot).
    std::size_t addSubMesh(std::vector<std::uint32_t> triangles);
    /// Smooth, area-weighted normals from the triangles.
    void recalculateNormals();

    /// Axis-aligned box around the vertices.
    struct Bounds {
        Vec3 min, max;  ///< object space; both zero for an empty mesh
        Vec3 center() const { return (min + max) * 0.5f; }
        Vec3 size() const { return max - min; }
    };
    /// The box around every vertex (computed on each call).
    Bounds bounds() const;

    /// Empty when well-formed; otherwise why not (attribute count, index out of range, ...).
    std::string validate() const;
    /// Triangles over all sub-meshes.
    std::size_t triangleCount() const;

    /// Appends `other` transformed by `m`, its sub-meshes merged into the matching slots.
    void append(const Mesh& other, const Mat4& m);

    /// Bumped by markChanged(); after editing a mesh already drawn, call it so the renderer rebuilds.
    std::uint64_t revision() const { return revision_; }
    void markChanged() { ++revision_; }

private:
    std::uint64_t revision_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
