// Screen-anchored layout of widgets.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace engine {

/// Where a widget object sits inside its parent's rectangle.
///
/// Every UI value is in reference pixels of the canvas (1280×720 by default); on screen
/// they are multiplied by the canvas scale, screenHeight / 720 (screenWidth / 1280 when
/// the window is narrower than 16:9), so widgets grow with the window and always fit it. Coordinates follow the screen: x right, y DOWN, (0, 0) = top-left. So anchor
/// (0, 0) is the parent's top-left corner, (1, 1) its bottom-right; a positive
/// anchoredPosition.y moves the widget down.
///
/// The anchors pick a rectangle inside the parent (a point when anchorMin == anchorMax);
/// sizeDelta is added to that rectangle's size; the pivot point of the widget is placed at
/// the anchor point chosen by the pivot, moved by anchoredPosition. An object without a
/// RectLayout fills its parent's rectangle.
/// The object's local Euler z turns it (and its children) on screen about the pivot,
/// counter-clockwise for positive angles; hit tests ignore the turn.
class RectLayout : public ComponentOf<RectLayout> {
public:
    Vec2 anchorMin{0.5f, 0.5f};    ///< 0..1 of the parent, (0,0) = top-left
    Vec2 anchorMax{0.5f, 0.5f};    ///< 0..1 of the parent
    Vec2 pivot{0.5f, 0.5f};        ///< 0..1 of this rectangle, (0,0) = top-left
    Vec2 anchoredPosition{0, 0};   ///< reference pixels, pivot offset from its anchor point, y down
    Vec2 sizeDelta{100, 100};      ///< reference pixels added to the anchored rectangle's size

    /// Anchored to one point of the parent with a fixed size (reference px).
    void setFixed(const Vec2& anchor, const Vec2& position, const Vec2& size, const Vec2& pivotPoint = {0.5f, 0.5f});
    /// Fills the parent, inset by `left, top, right, bottom` reference pixels.
    void setStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    /// The computed rectangle in screen pixels (computed now, from the current screen size).
    Rect screenRect() const;
    /// The four corners in screen pixels: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    std::array<Vec2, 4> screenCorners() const;

    /// The rectangle of a child with this layout inside `parent` at `scale` screen px per reference px.
    Rect computeIn(const Rect& parent, float scale) const;
};

/// Root of a widget tree: its rectangle is the whole screen.
/// Canvases draw in ascending sort order; widgets of one canvas in depth-first hierarchy order.
class Canvas : public ComponentOf<Canvas> {
public:
    int sortOrder = 0;                ///< higher draws later (on top) and gets the pointer first
    Vec2 referenceSize{1280, 720};    ///< reference pixels; scale = min(screenWidth / x, screenHeight / y)
};

}  // namespace engine
