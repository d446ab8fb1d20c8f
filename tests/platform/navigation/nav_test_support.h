// A small river for the navigation tests: an L of water in a field of land.
#pragma once

#include <cmath>

#include "platform/navigation/nav_mesh.h"

namespace navtest {

// 100 × 60 cells of 5 units from (0, 0): a channel along z 50…100 (rows 10–20) the
// whole width, and a branch north along x 400…450 (columns 80–90) to the top.
inline engine::NavGridField riverL() {
    engine::NavGridField f;
    f.cellSize = 5;
    f.columns = 100;
    f.rows = 60;
    f.walkable.assign(static_cast<std::size_t>(f.columns) * f.rows, 0);
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.columns; ++c)
            if ((r >= 10 && r <= 20) || (c >= 80 && c <= 90 && r >= 10))
                f.walkable[static_cast<std::size_t>(r) * f.columns + c] = 1;
    return f;
}

/// True when (x, z) lies in a walkable cell of `f` (cells are centred on their nodes).
inline bool inWater(const engine::NavGridField& f, float x, float z) {
    const int c = static_cast<int>(std::floor((x - f.originX) / f.cellSize + 0.5f));
    const int r = static_cast<int>(std::floor((z - f.originZ) / f.cellSize + 0.5f));
    if (c < 0 || r < 0 || c >= f.columns || r >= f.rows) return false;
    return f.walkable[static_cast<std::size_t>(r) * f.columns + c] != 0;
}

}  // namespace navtest
