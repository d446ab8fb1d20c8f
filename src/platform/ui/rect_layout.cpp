/*
 * Turns anchors, pivot and reference-pixel offsets into screen rectangles; computeIn does the
 * arithmetic for a given parent, while screenRect asks UiSystem for the object's rectangle.
 */
#include "platform/ui/rect_layout.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

void RectLayout::setFixed(const Vec2& anchor, const Vec2& position, const Vec2& size, const Vec2& pivotPoint) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

void RectLayout::setStretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(top + bottom)};
    // The centred pivot shifts by half the inset difference: left 10 and right 30 in a 200-wide
    // parent at scale 1 give width 160, the pivot at 90 and edges at 10 and 170.
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

Rect RectLayout::computeIn(const Rect& parent, float scale) const {
    float ax0 = parent.x + anchorMin.x * parent.width;
    float ay0 = parent.y + anchorMin.y * parent.height;
    float ax1 = parent.x + anchorMax.x * parent.width;
    float ay1 = parent.y + anchorMax.y * parent.height;
    float w = (ax1 - ax0) + sizeDelta.x * scale;
    float h = (ay1 - ay0) + sizeDelta.y * scale;
    // A negative size (insets larger than the parent) collapses to nothing
    // rather than turning the rectangle inside out.
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    // The pivot picks both the anchor point and the widget point placed on it, so with no offset
    // pivot 0 aligns left edges and 1 right edges.
    float px = lerpf(ax0, ax1, pivot.x) + anchoredPosition.x * scale;
    float py = lerpf(ay0, ay1, pivot.y) + anchoredPosition.y * scale;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectLayout::screenRect() const {
    if (!objectPtr()) return {};
    return object().world().ui().rectOf(object());
}

std::array<Vec2, 4> RectLayout::screenCorners() const {
    Rect r = screenRect();
    return {Vec2{r.x, r.yMax()}, Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}};
}

}  // namespace engine
