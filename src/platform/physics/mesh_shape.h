// A static triangle mesh for collision (banks, piers, anything not a height field).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/static_shape.h"

namespace engine {

/// Triangles in the object's local space; both faces collide.
class MeshShape : public ComponentOf<MeshShape, StaticShape> {
public:
    /// The triangle data, shared between copies of a template.
    struct Triangles {
        std::vector<Vec3> vertices;          ///< local units
        std::vector<std::uint32_t> indices;  ///< three per triangle
    };

    /// Replaces the triangles. On bad data (no triangle, an index count that is not a
    /// multiple of 3, an index out of range, a non-finite vertex) logs why, keeps the
    /// old triangles and returns false.
    bool setTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    bool hasData() const override { return data_ != nullptr; }
    /// The triangles, or nullptr before a successful setTriangles.
    const std::shared_ptr<const Triangles>& triangles() const { return data_; }

private:
    std::shared_ptr<const Triangles> data_;
};

}  // namespace engine
