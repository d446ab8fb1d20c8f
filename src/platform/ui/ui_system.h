// Widget layout and routing of pointer and keyboard input to widgets.
//
// Only widgets on objects active in the hierarchy in the scene and persistent zones take
// part; templates and inactive objects are never drawn, hit or queried. Draw order: the
// outermost canvas of each branch (wherever it hangs) by ascending sort order, ties in
// hierarchy order with scene objects before persistent ones; inside a canvas depth first
// in hierarchy order, components of one object in their order; later is on top, and the
// pointer hits the topmost raycast target first. An open dropdown list is above everything.
// Widgets outside any canvas are laid out on the whole screen at sort order 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/rect.h"

namespace engine {

class World;
class Input;
class SceneObject;
class Widget;
class InputField;
class Dropdown;
struct InputEvent;

/// One thing for the renderer to draw, in order.
struct DrawItem {
    enum class Part {
        Widget,        ///< the widget itself in `rect`
        DropdownList,  ///< the open list of the Dropdown `widget`: rows at Dropdown::optionRect(i)
    };
    Widget* widget = nullptr;
    Part part = Part::Widget;
    Rect rect;                ///< screen pixels (for DropdownList: Dropdown::listRect())
    bool clipped = false;     ///< draw only inside `clip` (content of a scroll view)
    Rect clip;                ///< screen pixels
    float rotation = 0;       ///< degrees, counter-clockwise on screen, about `pivot`
    Vec2 pivot;               ///< screen pixels
    float scale = 1;          ///< screen pixels per reference pixel (font sizes, borders)
};

/// Lays widgets out for the current screen size and routes input to them.
class UiSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Frame phase 1: routes this frame's pointer and keyboard events to widgets.
    void processInput(Input& input);
    /// The window's drawable size in pixels (values below 1 become 1).
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    /// Screen pixels per reference pixel of a 1280×720 canvas: screenHeight / 720, or
    /// screenWidth / 1280 when the window is narrower than 16:9.
    float scaleFactor() const { return std::min(width_ / 1280.0f, height_ / 720.0f); }

    // --- queries (renderer, automation, game) ------------------------------------
    /// Every reachable widget in draw order with its screen rectangle.
    std::vector<DrawItem> drawList() const;
    /// The topmost reachable widget whose visible text or object name equals `text`; a label
    /// inside a button (or other handler showing the same text) gives the button. nullptr if none.
    Widget* findByTextOrName(const std::string& text) const;
    /// The same, limited to widgets of type T (on the matched object).
    template <class T>
    T* find(const std::string& text) const {
        for (Widget* w : matches(text))
            if (auto* t = dynamic_cast<T*>(w)) return t;
        return nullptr;
    }
    /// Screen rectangle of a widget or of any object, computed now.
    Rect rectOf(const Widget& widget) const;
    Rect rectOf(const SceneObject& object) const;
    /// Screen pixels per reference pixel for widgets under `object`.
    float scaleOf(const SceneObject& object) const;
    /// The texts on screen in draw order: labels, dropdown captions (and open lists),
    /// input field texts (the placeholder while empty). Empty texts are left out.
    std::vector<std::string> allVisibleTexts() const;
    /// The topmost reachable raycast target under the point, or nullptr.
    Widget* hitTest(const Vec2& point) const;

    // --- keyboard focus ----------------------------------------------------------
    /// The input field that has the keyboard focus, or nullptr.
    InputField* focused() const;
    /// Moves focus (nullptr: none); the previous field's edit ends. Unreachable fields are refused.
    void setFocus(InputField* field, bool revertPrevious = false);
    /// The widget holding the current press, or nullptr.
    Widget* pressed() const;

private:
    struct Entry;
    struct Node;
    struct Group;
    void collect(std::vector<Entry>& out) const;
    /// Rebuilds the widget tree when the world's structure changed since the last build.
    void refreshTree() const;
    std::vector<Widget*> matches(const std::string& text) const;
    Widget* handlerFor(Widget* hit, bool drag) const;
    static Widget* topmostAt(const std::vector<Entry>& entries, const Vec2& p);
    void onPointerDown(const Vec2& p);
    void onPointerMove(const Vec2& p);
    void onPointerUp(const Vec2& p);
    void onScroll(const Vec2& p, float notches);
    void onKey(const InputEvent& e);
    void dropUnreachable();

    World& world_;
    int width_ = 1280;
    int height_ = 720;
    Ref<Widget> press_;      ///< got the pointer down
    Ref<Widget> drag_;       ///< gets the drags of this press
    Ref<Widget> scrollParent_;  ///< a scroll view around the press that takes over a long drag
    bool pressCancelled_ = false;
    Vec2 pressPosition_;
    Vec2 lastPointer_;
    Ref<InputField> focus_;
    Ref<Dropdown> openList_;  ///< the list opened by the last click, closed when it is hidden

    // The objects that place widgets, depth first, found by a walk of the scene
    // only when World::structureVersion() moves; placements are computed from it
    // on each use (layouts, scroll offsets and sort orders are plain fields).
    mutable std::vector<Node> nodes_;
    mutable std::vector<Group> groups_;
    mutable std::uint64_t treeVersion_ = 0;
};

}  // namespace engine
