#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"

namespace engine {

namespace {

// A press that travels this far (pixels) inside a scroll view becomes a scroll
// instead of a click on the button it started on.
constexpr float kScrollDragThreshold = 10.0f;

// Where an object sits on screen, and what it inherits from its ancestors.
struct Placement {
    Rect rect;             ///< the object's own rectangle
    Rect content;          ///< where its children are laid out (moved by a scroll view)
    bool clipped = false;
    Rect clip;
    float rotation = 0;    ///< degrees, accumulated
    float scale = 1;
};

// The UI components of one object, found in a single pass over its components
// (most objects of a scene are 3D objects with none).
struct Parts {
    const Canvas* canvas = nullptr;  ///< enabled canvas
    bool disabledCanvas = false;
    const RectLayout* layout = nullptr;
    const ScrollView* scroll = nullptr;  ///< enabled scroll view
};

Parts partsOf(const SceneObject& o) {
    Parts parts;
    for (auto& c : o.components()) {
        Component* raw = c.get();
        if (auto* cv = dynamic_cast<const Canvas*>(raw)) {
            if (cv->enabled())
                parts.canvas = parts.canvas ? parts.canvas : cv;
            else
                parts.disabledCanvas = true;
        } else if (auto* l = dynamic_cast<const RectLayout*>(raw)) {
            parts.layout = parts.layout ? parts.layout : l;
        } else if (auto* sv = dynamic_cast<const ScrollView*>(raw); sv && sv->enabled()) {
            parts.scroll = parts.scroll ? parts.scroll : sv;
        }
    }
    if (parts.canvas) parts.disabledCanvas = false;
    return parts;
}

const Canvas* activeCanvas(const SceneObject& o) { return partsOf(o).canvas; }

// The reference layout keeps its share of the window height, unless the window is
// narrower than the reference shape: then it shrinks to the width, so that a screen
// laid out for 16:9 still fits a 4:3 window instead of running off both sides.
float canvasScale(const Canvas* c, int screenWidth, int screenHeight) {
    float refW = (c && c->referenceSize.x > 0) ? c->referenceSize.x : 1280.0f;
    float refH = (c && c->referenceSize.y > 0) ? c->referenceSize.y : 720.0f;
    return std::min(screenWidth / refW, screenHeight / refH);
}

// Places `o` inside its parent's placement. `root` is true for objects that
// start a widget tree (the outermost canvas of a branch, or a root object
// outside any canvas); only then does `parts.canvas` make it span the screen.
Placement place(const SceneObject& o, const Parts& parts, const Placement& parent, bool root, int w, int h) {
    Placement p;
    p.clipped = parent.clipped;
    p.clip = parent.clip;
    p.scale = parent.scale;
    p.rotation = parent.rotation;
    if (root && parts.canvas) {
        // A canvas is the screen itself: whatever holds it (a rolling vessel)
        // neither turns nor clips it.
        p.scale = canvasScale(parts.canvas, w, h);
        p.rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
        p.rotation = 0;
        p.clipped = false;
    } else {
        if (root) p.scale = canvasScale(nullptr, w, h);
        // Only laid-out objects turn their widgets: the roll of a 3D object that
        // happens to hold a widget must not spin it.
        p.rect = parts.layout ? parts.layout->computeIn(parent.content, p.scale) : parent.content;
        if (parts.layout) p.rotation += wrapDegrees180(o.localEulerAngles().z);
    }
    p.content = p.rect;
    if (parts.scroll) {
        p.content.x -= parts.scroll->contentOffset.x * p.scale;
        p.content.y -= parts.scroll->contentOffset.y * p.scale;
        p.clip = p.clipped ? Rect::intersect(p.clip, p.rect) : p.rect;
        p.clipped = true;
    }
    return p;
}

Vec2 pivotOf(const Parts& parts, const Rect& r) {
    Vec2 pv = parts.layout ? parts.layout->pivot : Vec2{0.5f, 0.5f};
    return {r.x + pv.x * r.width, r.y + pv.y * r.height};
}

bool live(const SceneObject& o) { return o.activeSelf() && !o.destroyRequested() && !o.isTemplate(); }

}  // namespace

struct UiSystem::Entry {
    Widget* widget = nullptr;
    Placement placement;
    Vec2 pivot;
};

// An object on the way to a widget. Objects with no UI part and no widget of
// their own pass their parent's placement through unchanged, so they are left out.
struct UiSystem::Node {
    const SceneObject* object = nullptr;
    Parts parts;              ///< canvas kept only where it starts a group
    int parent = -1;          ///< nearest node above, or -1: the screen
    bool root = false;        ///< starts a widget tree (zone root or outermost canvas)
    std::size_t group = 0;
    std::vector<Widget*> widgets;  ///< enabled widgets of the object, in component order
};

// Widgets drawn together: a zone root's tree outside canvases, or an outermost canvas.
struct UiSystem::Group {
    const Canvas* canvas = nullptr;  ///< nullptr: sort order 0
    std::size_t widgets = 0;
};

UiSystem::UiSystem(World& world) : world_(world) {
    setScreenSize(world.config().screenWidth, world.config().screenHeight);
}

UiSystem::~UiSystem() = default;

void UiSystem::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// --- layout ------------------------------------------------------------------

void UiSystem::refreshTree() const {
    if (treeVersion_ == world_.structureVersion()) return;
    treeVersion_ = world_.structureVersion();
    nodes_.clear();
    groups_.clear();

    // The outermost canvas of a branch starts a group of its own, wherever it
    // hangs (a HUD under a vessel object); widgets outside any canvas stay in
    // their root's group, laid out on the whole screen.
    struct Walker {
        std::vector<Node>& nodes;
        std::vector<Group>& groups;
        void visit(const SceneObject& o, int parent, std::size_t group, bool inCanvas, bool root) {
            if (!live(o)) return;
            Parts parts = partsOf(o);
            if (parts.disabledCanvas) return;  // a disabled canvas hides its tree
            bool startsCanvas = parts.canvas && !inCanvas;
            if (startsCanvas) {
                groups.push_back(Group{parts.canvas, 0});
                group = groups.size() - 1;
            } else {
                parts.canvas = nullptr;  // a nested canvas lays out like any object
            }
            std::vector<Widget*> widgets;
            for (auto& c : o.components())
                if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled()) widgets.push_back(w);
            bool needed = root || startsCanvas || parts.layout || parts.scroll || !widgets.empty();
            int self = parent;
            std::size_t first = nodes.size();
            if (needed) {
                groups[group].widgets += widgets.size();
                nodes.push_back(Node{&o, parts, parent, root || startsCanvas, group, std::move(widgets)});
                self = static_cast<int>(first);
            }
            for (auto& ch : o.children()) visit(*ch, self, group, inCanvas || startsCanvas, false);
            // A branch without widgets places nothing.
            bool any = false;
            for (std::size_t i = first; i < nodes.size() && !any; ++i) any = !nodes[i].widgets.empty();
            if (!any) nodes.resize(first);
        }
    };

    // Scene objects first, then the persistent ones: overlays that outlive
    // scenes (an advert) sit above the scene's own screens at equal order.
    Walker walker{nodes_, groups_};
    for (Zone zone : {Zone::Scene, Zone::Persistent}) {
        for (auto& r : world_.roots(zone)) {
            groups_.push_back(Group{nullptr, 0});
            std::size_t g = groups_.size() - 1;
            walker.visit(*r, -1, g, false, true);
            if (groups_.back().widgets == 0 && groups_.size() == g + 1) groups_.pop_back();
        }
    }
}

void UiSystem::collect(std::vector<Entry>& out) const {
    refreshTree();
    Placement screen;
    screen.rect = screen.content = Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    std::vector<Placement> placed(nodes_.size());
    std::vector<std::vector<Entry>> byGroup(groups_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        const Placement& parent = n.parent < 0 ? screen : placed[static_cast<std::size_t>(n.parent)];
        placed[i] = place(*n.object, n.parts, parent, n.root, width_, height_);
        for (Widget* w : n.widgets) byGroup[n.group].push_back(Entry{w, placed[i], pivotOf(n.parts, placed[i].rect)});
    }
    std::vector<std::size_t> order(groups_.size());
    for (std::size_t g = 0; g < order.size(); ++g) order[g] = g;
    auto sortOrder = [this](std::size_t g) { return groups_[g].canvas ? groups_[g].canvas->sortOrder : 0; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sortOrder(a) < sortOrder(b); });
    for (std::size_t g : order)
        for (auto& e : byGroup[g]) out.push_back(std::move(e));
}

Rect UiSystem::rectOf(const SceneObject& object) const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
    // The outermost canvas on the chain spans the screen; what lies above it does not matter.
    std::size_t start = 0;
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (activeCanvas(*chain[i])) {
            start = i;
            break;
        }
    Placement p;
    p.rect = p.content = Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
    for (std::size_t i = start; i < chain.size(); ++i) {
        Parts parts = partsOf(*chain[i]);
        if (i != start) parts.canvas = nullptr;
        p = place(*chain[i], parts, p, i == start, width_, height_);
    }
    return p.rect;
}

Rect UiSystem::rectOf(const Widget& widget) const {
    return widget.objectPtr() ? rectOf(widget.object()) : Rect{};
}

float UiSystem::scaleOf(const SceneObject& object) const {
    // The outermost canvas decides the scale of everything under it.
    const Canvas* outer = nullptr;
    for (const SceneObject* a = &object; a; a = a->parent())
        if (const Canvas* c = activeCanvas(*a)) outer = c;
    return canvasScale(outer, width_, height_);
}

// --- queries -----------------------------------------------------------------

std::vector<DrawItem> UiSystem::drawList() const {
    std::vector<Entry> entries;
    collect(entries);
    std::vector<DrawItem> out;
    out.reserve(entries.size());
    std::vector<Dropdown*> open;
    for (auto& e : entries) {
        DrawItem d;
        d.widget = e.widget;
        d.rect = e.placement.rect;
        d.clipped = e.placement.clipped;
        d.clip = e.placement.clip;
        d.rotation = e.placement.rotation;
        d.pivot = e.pivot;
        d.scale = e.placement.scale;
        out.push_back(d);
        if (auto* dd = dynamic_cast<Dropdown*>(e.widget); dd && dd->isOpen()) open.push_back(dd);
    }
    for (Dropdown* dd : open) {
        DrawItem d;
        d.widget = dd;
        d.part = DrawItem::Part::DropdownList;
        d.rect = dd->listRect();
        d.scale = dd->scaleFactor();
        d.pivot = d.rect.center();
        out.push_back(d);
    }
    return out;
}

std::vector<Widget*> UiSystem::matches(const std::string& text) const {
    std::vector<Entry> entries;
    collect(entries);
    std::vector<Widget*> out;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Widget* w = it->widget;
        bool byText = w->visibleText() == text;
        if (!byText && w->object().name() != text) continue;
        Widget* pick = w;
        if (byText && !w->handlesPointer()) {
            // Prefer the control that shows this text through its label.
            for (SceneObject* a = w->object().parent(); a; a = a->parent()) {
                bool found = false;
                for (auto& c : a->components())
                    if (auto* h = dynamic_cast<Widget*>(c.get());
                        h && h->enabled() && h->handlesPointer() && h->visibleText() == text) {
                        pick = h;
                        found = true;
                        break;
                    }
                if (found) break;
            }
        }
        if (std::find(out.begin(), out.end(), pick) == out.end()) out.push_back(pick);
    }
    return out;
}

Widget* UiSystem::findByTextOrName(const std::string& text) const {
    auto m = matches(text);
    return m.empty() ? nullptr : m.front();
}

std::vector<std::string> UiSystem::allVisibleTexts() const {
    std::vector<Entry> entries;
    collect(entries);
    std::vector<std::string> out;
    auto add = [&out](const std::string& s) {
        if (!s.empty()) out.push_back(s);
    };
    std::vector<Dropdown*> open;
    for (auto& e : entries) {
        if (auto* l = dynamic_cast<Label*>(e.widget)) {
            add(l->text);
        } else if (auto* d = dynamic_cast<Dropdown*>(e.widget)) {
            add(d->captionText());
            if (d->isOpen()) open.push_back(d);
        } else if (auto* f = dynamic_cast<InputField*>(e.widget)) {
            add(f->text().empty() ? f->placeholder : f->text());
        }
    }
    for (Dropdown* d : open) {
        int first = d->firstVisibleOption();
        int end = std::min(static_cast<int>(d->options.size()), first + d->visibleOptionCount());
        for (int i = first; i < end; ++i) add(d->options[i]);
    }
    return out;
}

Widget* UiSystem::topmostAt(const std::vector<Entry>& entries, const Vec2& p) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->widget->raycastTarget) continue;
        if (it->placement.clipped && !it->placement.clip.contains(p)) continue;
        if (it->placement.rect.contains(p)) return it->widget;
    }
    return nullptr;
}

Widget* UiSystem::hitTest(const Vec2& point) const {
    std::vector<Entry> entries;
    collect(entries);
    return topmostAt(entries, point);
}

Widget* UiSystem::handlerFor(Widget* hit, bool drag) const {
    if (!hit) return nullptr;
    for (SceneObject* o = hit->objectPtr(); o; o = o->parent()) {
        // The hit widget itself comes first, then the others on its object.
        if (o == hit->objectPtr() && (drag ? hit->handlesDrag() : hit->handlesPointer())) return hit;
        for (auto& c : o->components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (!w || !w->enabled()) continue;
            if (drag ? w->handlesDrag() : w->handlesPointer()) return w;
        }
    }
    return nullptr;
}

InputField* UiSystem::focused() const { return focus_.get(); }
Widget* UiSystem::pressed() const { return press_.get(); }

void UiSystem::setFocus(InputField* field, bool revertPrevious) {
    if (field == focus_.get()) return;
    if (field && (!field->isReachable() || !field->interactable)) return;
    InputField* previous = focus_.get();
    focus_ = nullptr;
    // The previous field's end-edit listeners may move focus themselves; let
    // them, and do not override their choice.
    if (previous) previous->focusChanged(false, revertPrevious);
    if (focus_.get()) return;
    if (field && field->isReachable()) {
        focus_ = field;
        field->focusChanged(true);
    }
}

// --- routing -----------------------------------------------------------------

void UiSystem::dropUnreachable() {
    if (Widget* p = press_.get(); p && !p->isReachable()) {
        press_ = nullptr;
        drag_ = nullptr;
        p->pointerCancel();
    } else if (!press_.get()) {
        drag_ = nullptr;
    }
    if (Widget* d = drag_.get(); d && !d->isReachable()) drag_ = nullptr;
    if (InputField* f = focus_.get(); f && !f->isReachable()) setFocus(nullptr);
    // A list left open while its screen was hidden must not pop up again with it.
    if (Dropdown* d = openList_.get(); d && !d->isReachable()) {
        d->hide();
        openList_ = nullptr;
    }
}

void UiSystem::processInput(Input& input) {
    dropUnreachable();
    // Copy: listeners may feed the input (an automation step) while we route.
    std::vector<InputEvent> events = input.events();
    for (const auto& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerMove: onPointerMove(e.position); break;
            case InputEvent::Type::PointerDown: onPointerDown(e.position); break;
            case InputEvent::Type::PointerUp: onPointerUp(e.position); break;
            case InputEvent::Type::Scroll: onScroll(e.position, e.scroll); break;
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyRepeat:
            case InputEvent::Type::Text: onKey(e); break;
            case InputEvent::Type::KeyUp: break;
        }
        dropUnreachable();
    }
}

void UiSystem::onPointerDown(const Vec2& p) {
    if (Widget* old = press_.get()) {  // a lost release: end that press first
        press_ = nullptr;
        old->pointerCancel();
    }
    drag_ = nullptr;
    scrollParent_ = nullptr;
    pressCancelled_ = false;
    pressPosition_ = lastPointer_ = p;

    std::vector<Entry> entries;
    collect(entries);

    // An open list takes the press before anything else: a row chooses, and any
    // other press only closes it (it must not click what lies under the list).
    bool anyOpen = false;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        auto* d = dynamic_cast<Dropdown*>(it->widget);
        if (!d || !d->isOpen()) continue;
        if (!anyOpen) {
            int i = d->optionAt(p);
            if (i >= 0) {
                d->hide();
                if (d->interactable) d->setValue(i);
                anyOpen = true;
                continue;
            }
        }
        d->hide();
        anyOpen = true;
    }
    if (anyOpen) {
        setFocus(nullptr);
        return;
    }

    Widget* hit = topmostAt(entries, p);
    Widget* handler = handlerFor(hit, false);
    auto* field = dynamic_cast<InputField*>(handler);
    if (!field || !field->acceptsInput()) setFocus(nullptr);
    if (!handler || !handler->acceptsInput()) return;
    if (field) setFocus(field);

    press_ = handler;
    if (handler->handlesDrag())
        drag_ = handler;
    else
        scrollParent_ = dynamic_cast<ScrollView*>(handlerFor(hit, true));
    PointerEvent ev{p, p, {}};
    handler->pointerDown(ev);
}

void UiSystem::onPointerMove(const Vec2& p) {
    Vec2 delta = p - lastPointer_;
    lastPointer_ = p;
    Widget* press = press_.get();
    if (!press) return;
    PointerEvent ev{p, pressPosition_, delta};
    if (Widget* sp = scrollParent_.get(); sp && !drag_.get() && (p - pressPosition_).length() > kScrollDragThreshold) {
        // The finger is scrolling the list, not pressing the button it started on.
        press_ = sp;
        drag_ = sp;
        scrollParent_ = nullptr;
        pressCancelled_ = true;
        press->pointerCancel();
        sp->pointerDrag(PointerEvent{p, pressPosition_, p - pressPosition_});
        return;
    }
    if (Widget* d = drag_.get())
        d->pointerDrag(ev);
    else
        press->pointerDrag(ev);  // lets a button follow whether the pointer is still over it
}

void UiSystem::onPointerUp(const Vec2& p) {
    Widget* press = press_.get();
    press_ = nullptr;
    drag_ = nullptr;
    scrollParent_ = nullptr;
    if (!press) return;
    std::vector<Entry> entries;
    collect(entries);
    bool inside = handlerFor(topmostAt(entries, p), false) == press;
    PointerEvent ev{p, pressPosition_, p - lastPointer_};
    lastPointer_ = p;
    Ref<Widget> keep(press);
    press->pointerUp(ev, inside);
    if (inside && !pressCancelled_ && keep.get() && press->isReachable() && press->acceptsInput()) {
        press->pointerClick(ev);
        if (auto* d = dynamic_cast<Dropdown*>(keep.get()); d && d->isOpen()) openList_ = d;
    }
}

void UiSystem::onScroll(const Vec2& p, float notches) {
    std::vector<Entry> entries;
    collect(entries);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        auto* d = dynamic_cast<Dropdown*>(it->widget);
        if (d && d->isOpen() && d->listRect().contains(p)) {
            // Wheel away from the user shows earlier rows.
            d->scrollList(notches > 0 ? -1 : 1);
            return;
        }
    }
    Widget* hit = topmostAt(entries, p);
    for (SceneObject* o = hit ? hit->objectPtr() : nullptr; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* s = dynamic_cast<Widget*>(c.get()); s && s->enabled() && s->handlesScroll()) {
                s->scrolled(notches);
                return;
            }
}

void UiSystem::onKey(const InputEvent& e) {
    // Escape closes an open list first, as a press outside it would, choosing nothing.
    if (e.type == InputEvent::Type::KeyDown && e.key == "escape") {
        std::vector<Entry> entries;
        collect(entries);
        bool closed = false;
        for (auto& en : entries)
            if (auto* d = dynamic_cast<Dropdown*>(en.widget); d && d->isOpen()) {
                d->hide();
                closed = true;
            }
        if (closed) return;
    }
    InputField* f = focus_.get();
    if (!f) return;
    if (e.type == InputEvent::Type::Text)
        f->insertText(e.text);
    else
        f->editKey(e.key);
}

}  // namespace engine
