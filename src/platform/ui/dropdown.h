// Dropdowns: a caption that opens a list of options.
#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/widget.h"

namespace engine {

/// A choice among text options; the chosen index is the value.
///
/// Writing `options` directly changes the list without touching the caption (the caption
/// keeps the text it last drew until refreshShownValue() or a value change);
/// addOptions() and clearOptions() refresh it.
class Dropdown : public ComponentOf<Dropdown, Widget> {
public:
    std::vector<std::string> options;  ///< UTF-8 option texts, index = value
    bool interactable = true;
    float fontSize = 14;               ///< reference pixels, caption and list
    float itemHeight = 0;              ///< reference pixels per list row; 0: the dropdown's own height
    float maxListHeight = 360;         ///< reference pixels; longer lists scroll
    Color textColor = Color::rgb8(50, 50, 50);
    Color backgroundColor = Color::white();
    Color listColor = Color::white();
    Color highlightColor = Color(0.8f, 0.9f, 1.0f, 1);  ///< the chosen option's row
    Event<int> onValueChanged;         ///< only when the value really changes

    int value() const { return value_; }
    /// Clamps into [0, options-1] (0 with no options), refreshes the caption, and notifies
    /// only when the value changes.
    void setValue(int v);
    /// The same without notifying.
    void setValueWithoutNotify(int v);
    /// The caption shown on the closed dropdown.
    const std::string& captionText() const { return caption_; }
    /// Caption := the text of the current option (empty with no options).
    void refreshShownValue();
    void addOptions(const std::vector<std::string>& texts);
    void addOption(const std::string& text) { addOptions({text}); }
    /// Removes every option; the value becomes 0 (without notifying) and the caption empty.
    void clearOptions();

    // --- the open list ---------------------------------------------------------
    bool isOpen() const { return open_; }
    void show();
    void hide() { open_ = false; }
    /// Index of the first row shown in the open list (the list scrolls when long).
    int firstVisibleOption() const { return first_; }
    /// Number of rows the open list shows at once.
    int visibleOptionCount() const;
    /// The open list's rectangle in screen pixels (below the dropdown, or above it when the
    /// screen has no room below).
    Rect listRect() const;
    /// Row rectangle of option i in screen pixels; empty (width 0) when not shown now.
    Rect optionRect(int i) const;
    /// Option under the screen point in the open list, or -1.
    int optionAt(const Vec2& p) const;
    /// Scrolls the open list by whole rows (positive: further down the list).
    void scrollList(int rows);

    WidgetKind kind() const override { return WidgetKind::Dropdown; }
    std::string visibleText() const override { return caption_; }
    bool handlesPointer() const override { return true; }
    bool acceptsInput() const override { return interactable; }
    void pointerClick(const PointerEvent& e) override;

private:
    float rowHeightPx() const;
    void set(int v, bool notify);

    int value_ = 0;
    std::string caption_;
    FreshFlag open_;
    int first_ = 0;
};

}  // namespace engine
