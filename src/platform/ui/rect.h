// Screen rectangles of the widget layer.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace engine {

/// An axis-aligned rectangle in screen pixels: origin top-left, y down.
struct Rect {
    float x = 0;       ///< left edge, pixels
    float y = 0;       ///< top edge, pixels
    float width = 0;   ///< pixels, >= 0
    float height = 0;  ///< pixels, >= 0

    Rect() = default;
    Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    /// Inclusive of the top-left edges, exclusive of the bottom-right ones.
    bool contains(const Vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    /// The overlap of two rectangles (empty, at a's corner, when they do not overlap).
    static Rect intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
