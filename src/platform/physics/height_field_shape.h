// A chunk of terrain as a regular grid of heights.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/static_shape.h"

namespace engine {

/// Heights sampled on a square grid in the object's local x-z plane.
/// Sample (column c, row r) sits at local origin + (c * cellSize, height, r * cellSize).
/// Each cell is split into two triangles along the diagonal from (c, r) to (c+1, r+1).
class HeightFieldShape : public ComponentOf<HeightFieldShape, StaticShape> {
public:
    /// The grid data, shared between copies of a chunk template.
    struct Grid {
        int columns = 0;             ///< samples along local x, >= 2
        int rows = 0;                ///< samples along local z, >= 2
        float cellSize = 1.0f;       ///< local units between samples, > 0
        std::vector<float> heights;  ///< local units, row by row: index r * columns + c
        float minHeight = 0;         ///< lowest of heights
        float maxHeight = 0;         ///< highest of heights
    };

    /// Replaces the grid. On bad data (fewer than 2 x 2 samples, a count that is not
    /// columns * rows, a non-finite height, cellSize <= 0) logs why, keeps the old grid
    /// and returns false.
    bool setHeights(int columns, int rows, std::vector<float> heights, float cellSize);
    bool hasData() const override { return grid_ != nullptr; }
    /// The grid, or nullptr before a successful setHeights.
    const std::shared_ptr<const Grid>& grid() const { return grid_; }

    /// Local position of sample (0, 0) at height 0.
    Vec3 origin() const { return origin_; }
    void setOrigin(const Vec3& o) {
        origin_ = o;
        changed();
    }

    /// Surface height (local units) at local (x, z) on the collision triangles;
    /// false outside the grid or without data.
    bool heightAtLocal(float x, float z, float& height) const;
    /// Upward unit normal (local space) of the collision triangle under local (x, z);
    /// false outside the grid or without data.
    bool normalAtLocal(float x, float z, Vec3& normal) const;

private:
    /// Height and slopes (local units per local unit) of the triangle under (x, z).
    bool surface(float x, float z, float& height, float& slopeX, float& slopeZ) const;

    std::shared_ptr<const Grid> grid_;
    Vec3 origin_;  ///< local units
};

}  // namespace engine
