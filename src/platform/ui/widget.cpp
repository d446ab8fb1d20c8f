/*
 * Answers a widget's questions about its owning object: reachability and the label search walk the
 * object tree here, while rectangle and scale are asked of the world's UI system on each call.
 * With no object, the results are unreachable, a default rectangle, scale 1 and no label.
 */
#include "platform/ui/widget.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"

namespace engine {

bool Widget::isReachable() const {
    const SceneObject* o = objectPtr();
    if (!o || !enabled() || o->isTemplate() || !o->activeInHierarchy()) return false;
    // A pending destroy on an ancestor counts too, since the child's own flag may still be unset.
    for (const SceneObject* p = o; p; p = p->parent())
        if (p->destroyRequested()) return false;
    return true;
}

Rect Widget::screenRect() const {
    if (!objectPtr()) return {};
    return object().world().ui().rectOf(*this);
}

float Widget::scaleFactor() const {
    if (!objectPtr()) return 1;
    return object().world().ui().scaleOf(object());
}

namespace {

Label* firstActiveLabel(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* l = dynamic_cast<Label*>(c.get()); l && l->enabled()) return l;
    for (auto& ch : o.children()) {
        // An inactive child hides its whole subtree; the starting object's own active state is not
        // tested.
        if (!ch->activeSelf()) continue;
        if (Label* l = firstActiveLabel(*ch)) return l;
    }
    return nullptr;
}

}  // namespace

Label* Widget::childLabel() const {
    const SceneObject* o = objectPtr();
    return o ? firstActiveLabel(*o) : nullptr;
}

}  // namespace engine
