/*
 * Checks and stores a grid of heights, then answers height and normal queries on it. A new grid is
 * built aside and swapped in after the last check, so a refused call leaves the old one in use.
 * Both queries rest on one helper that finds the triangle under a local point and reads its plane.
 */
#include "platform/physics/height_field_shape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace engine {

bool HeightFieldShape::setHeights(int columns, int rows, std::vector<float> heights, float cellSize) {
    auto refuse = [](const std::string& why) {
        log::error("HeightFieldShape: " + why + "; the previous grid is kept");
        return false;
    };
    if (columns < 2 || rows < 2)
        return refuse("a grid needs at least 2 x 2 samples, got " + std::to_string(columns) + " x " +
                      std::to_string(rows));
    // Multiplied as long long, since the product of two large ints could overflow.
    if (static_cast<long long>(columns) * rows != static_cast<long long>(heights.size()))
        return refuse(std::to_string(heights.size()) + " heights for a " + std::to_string(columns) + " x " +
                      std::to_string(rows) + " grid");
    // Written as a negation so that NaN is refused too.
    if (!(cellSize > 0) || !std::isfinite(cellSize)) return refuse("cell size must be positive");
    auto grid = std::make_shared<Grid>();
    grid->columns = columns;
    grid->rows = rows;
    grid->cellSize = cellSize;
    grid->minHeight = grid->maxHeight = heights.front();
    for (float h : heights) {
        if (!std::isfinite(h)) return refuse("a height is not a finite number");
        grid->minHeight = std::min(grid->minHeight, h);
        grid->maxHeight = std::max(grid->maxHeight, h);
    }
    grid->heights = std::move(heights);
    // The physics system rebuilds its shape when this pointer differs, so new heights need a new
    // Grid, not edits in place.
    grid_ = std::move(grid);
    changed();
    return true;
}

bool HeightFieldShape::surface(float x, float z, float& height, float& slopeX, float& slopeZ) const {
    if (!grid_) return false;
    const Grid& g = *grid_;
    float u = (x - origin_.x) / g.cellSize;
    float v = (z - origin_.z) / g.cellSize;
    if (!(u >= 0 && v >= 0 && u <= g.columns - 1 && v <= g.rows - 1)) return false;
    // On the far edge the cell steps back: with 5 columns, u = 4 gives c = 3 and fu = 1, keeping c
    // + 1 inside the grid.
    int c = std::min(static_cast<int>(u), g.columns - 2);
    int r = std::min(static_cast<int>(v), g.rows - 2);
    float fu = u - c, fv = v - r;
    auto at = [&](int cc, int rr) { return g.heights[static_cast<std::size_t>(rr) * g.columns + cc]; };
    float h00 = at(c, r), h10 = at(c + 1, r), h01 = at(c, r + 1), h11 = at(c + 1, r + 1);
    // The same split as the collision triangles: diagonal from (c, r) to (c+1, r+1).
    float du, dv;
    // Heights h00 = 0, h01 = 2, h11 = 5 at fu = 0.25, fv = 0.5 give du = 3, dv = 2 and 1.75 before
    // the origin is added.
    if (fv >= fu) {
        du = h11 - h01;
        dv = h01 - h00;
    } else {
        du = h10 - h00;
        dv = h11 - h10;
    }
    height = h00 + fu * du + fv * dv + origin_.y;
    slopeX = du / g.cellSize;
    slopeZ = dv / g.cellSize;
    return true;
}

bool HeightFieldShape::heightAtLocal(float x, float z, float& height) const {
    float sx, sz;
    return surface(x, z, height, sx, sz);
}

bool HeightFieldShape::normalAtLocal(float x, float z, Vec3& normal) const {
    float h, sx, sz;
    if (!surface(x, z, h, sx, sz)) return false;
    // A slope of 1 along x alone gives about (-0.71, 0.71, 0).
    normal = Vec3{-sx, 1, -sz}.normalized();
    return true;
}

}  // namespace engine
