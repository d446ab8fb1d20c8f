/*
 * Keeps a dropdown's chosen index, caption and scroll position together with its option list, and
 * computes where the open list and its rows lie on screen. The public setters go through set,
 * which clamps, refreshes the caption and then notifies. Geometry is worked out afresh on each
 * call from the same row height and row count, so row rectangles and hit tests agree.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

// State and caption are updated before the event, so a listener reads the new choice. With 3
// options, 7 is stored as 2; if 2 was already chosen nobody is notified, but the caption is still
// refreshed.
void Dropdown::set(int v, bool notify) {
    int count = static_cast<int>(options.size());
    int nv = count == 0 ? 0 : std::clamp(v, 0, count - 1);
    bool changed = nv != value_;
    value_ = nv;
    refreshShownValue();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Dropdown::setValue(int v) { set(v, true); }
void Dropdown::setValueWithoutNotify(int v) { set(v, false); }

void Dropdown::refreshShownValue() {
    // The range check is needed because options is public and may have shrunk below value_, which
    // is not corrected here.
    int count = static_cast<int>(options.size());
    caption_ = (value_ >= 0 && value_ < count) ? options[value_] : std::string();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    first_ = 0;
    open_ = false;
    refreshShownValue();
}

void Dropdown::show() {
    if (options.empty()) return;
    open_ = true;
    // Open with the chosen option in view.
    int rows = visibleOptionCount();
    // With 20 options, 5 rows and value 10 the list starts at 8; for value 19 the start 17 is
    // clamped to 15, so the last page stays full.
    first_ = std::clamp(value_ - rows / 2, 0, std::max(0, static_cast<int>(options.size()) - rows));
}

float Dropdown::rowHeightPx() const {
    float scale = scaleFactor();
    float h = itemHeight > 0 ? itemHeight * scale : screenRect().height;
    // The row height is a divisor elsewhere, so it must not reach zero.
    return std::max(h, 1.0f);
}

int Dropdown::visibleOptionCount() const {
    int count = static_cast<int>(options.size());
    if (count == 0) return 0;
    float row = rowHeightPx();
    float limit = maxListHeight * scaleFactor();
    if (objectPtr()) {
        // Never taller than the room on the larger side of the dropdown.
        Rect r = screenRect();
        float screenH = static_cast<float>(object().world().ui().screenHeight());
        limit = std::min(limit, std::max(r.y, screenH - r.yMax()));
    }
    int rows = static_cast<int>(std::floor(limit / row));
    // A limit of 360 with rows of 50 gives 7 rows. One row is kept even when the limit is smaller
    // than a row.
    return std::clamp(rows, 1, count);
}

Rect Dropdown::listRect() const {
    Rect r = screenRect();
    float h = rowHeightPx() * visibleOptionCount();
    float screenH = objectPtr() ? static_cast<float>(object().world().ui().screenHeight()) : r.yMax() + h;
    // Below wins when the list fits there or has at least as much room as above. On a screen 600
    // high, a dropdown from 400 to 430 with a list of 200 opens above, at 200.
    bool below = r.yMax() + h <= screenH || screenH - r.yMax() >= r.y;
    return {r.x, below ? r.yMax() : r.y - h, r.width, h};
}

Rect Dropdown::optionRect(int i) const {
    int rows = visibleOptionCount();
    if (i < first_ || i >= first_ + rows || i >= static_cast<int>(options.size())) return {};
    Rect list = listRect();
    float row = rowHeightPx();
    return {list.x, list.y + (i - first_) * row, list.width, row};
}

int Dropdown::optionAt(const Vec2& p) const {
    if (!open_) return -1;
    Rect list = listRect();
    if (!list.contains(p)) return -1;
    // The point is inside the list, so the offset is not negative and truncation gives the row: 65
    // pixels down with rows of 30 is the third row, first_ + 2.
    int i = first_ + static_cast<int>((p.y - list.y) / rowHeightPx());
    return i < static_cast<int>(options.size()) ? i : -1;
}

void Dropdown::scrollList(int rows) {
    int maxFirst = std::max(0, static_cast<int>(options.size()) - visibleOptionCount());
    first_ = std::clamp(first_ + rows, 0, maxFirst);
}

void Dropdown::pointerClick(const PointerEvent&) {
    if (!interactable) return;
    if (open_)
        hide();
    else
        show();
}

}  // namespace engine
