/*
 * Maintains a tree of scene objects, with parents owning children through shared pointers and
 * children pointing back with plain ones. Pose setters store local values and mark the object and
 * its descendants dirty; world getters recompute on demand, refreshing dirty ancestors first.
 * Activity, zone and destroy requests combine into two cached flags that updateLive pushes down
 * the tree and reports to the World. Structural edits also tell the World, and sibling keys give
 * the order that hierarchyBefore compares.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

// Looks only at the active flags up the chain, so unlike the cached live flag it ignores zones and
// destroy requests.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    world_->noteStructureChanged();
    updateLive();
}

void SceneObject::setTag(std::string t) {
    if (t == tag_) return;
    // The World is called on both sides of the assignment, so tag_ still holds the old tag in the
    // first call and the new one in the second.
    if (live_) world_->tagLeaves(*this);
    tag_ = std::move(t);
    if (live_) world_->tagJoins(*this);
}

// Shown ignores a destroy request and live does not: an active object under a live parent becomes
// shown but not live once its destruction is requested. Both flags are stored before the recursion
// because the children read them from their parent.
void SceneObject::updateLive() {
    bool shown = active_ && zone_ != Zone::Template && (!parent_ || parent_->shown_);
    bool live = shown && !destroyRequested_ && (!parent_ || parent_->live_);
    if (live == live_ && shown == shown_) return;  // the children's follow only from this one's
    live_ = live;
    shown_ = shown;
    world_->objectLiveChanged(*this);
    for (auto& c : children_) c->updateLive();
}

// Orders two objects as a depth-first walk would, with ancestors before descendants. The deeper
// one is lifted to the other's depth, then both climb until they share a parent. With depths 3 and
// 1, the first climbs two levels before the comparison.
bool SceneObject::hierarchyBefore(const SceneObject* a, const SceneObject* b) {
    if (a == b) return false;
    int da = 0, db = 0;
    for (const SceneObject* o = a->parent_; o; o = o->parent_) ++da;
    for (const SceneObject* o = b->parent_; o; o = o->parent_) ++db;
    const SceneObject* x = a;
    const SceneObject* y = b;
    for (; da > db; --da) x = x->parent_;
    if (x == b) return false;  // b is an ancestor of a
    for (; db > da; --db) y = y->parent_;
    if (y == a) return true;  // a is an ancestor of b
    while (x->parent_ != y->parent_) {
        x = x->parent_;
        y = y->parent_;
    }
    // Sibling keys compare only within one list, so roots of different zones are ordered by zone:
    // Persistent, then Scene, then the rest.
    if (!x->parent_ && x->zone_ != y->zone_) {
        auto rank = [](Zone z) { return z == Zone::Persistent ? 0 : z == Zone::Scene ? 1 : 2; };
        return rank(x->zone_) < rank(y->zone_);
    }
    return x->siblingKey_ < y->siblingKey_;
}

void SceneObject::appendTo(std::vector<std::shared_ptr<SceneObject>>& list, std::shared_ptr<SceneObject> o) {
    // Keys rise along a list but may have gaps: after removing the middle of 0, 1, 2, the next
    // object gets 3. Use them for order, not as indexes.
    o->siblingKey_ = list.empty() ? 0 : list.back()->siblingKey_ + 1;
    list.push_back(std::move(o));
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots(zone_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->rootsMut(zone_);
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // This copy keeps the object alive while it is out of the list.
    auto self = *it;
    list.erase(it);
    // Clamped after the removal, so in a list of three any index from 2 up means last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), self);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->siblingKey_ = i;
    world_->noteStructureChanged();
    world_->noteHierarchyReordered();
}

bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void SceneObject::setZoneRecursive(Zone z) {
    zone_ = z;
    for (auto& c : children_) c->setZoneRecursive(z);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // A cycle would make the walks up through parent_ endless.
    if (newParent == this || (newParent && newParent->isDescendantOf(this))) {
        log::error("setParent: '" + name_ + "' cannot become a child of itself or of its own descendant");
        return;
    }
    if (newParent && newParent->world_ != world_) {
        log::error("setParent: objects of different worlds");
        return;
    }
    // Read before the move, while the world pose still goes through the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();

    auto& from = parent_ ? parent_->children_ : world_->rootsMut(zone_);
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    std::shared_ptr<SceneObject> self = *it;
    from.erase(it);

    parent_ = newParent;
    Zone z = newParent ? newParent->zone_ : (zone_ == Zone::Template ? Zone::Template : Zone::Scene);
    if (!newParent && zone_ == Zone::Persistent) z = Zone::Persistent;
    // A child takes its new parent's zone; a detached object stays in Template or Persistent, and
    // otherwise goes to Scene. This must come before the root list is chosen, since that choice
    // reads zone_.
    setZoneRecursive(z);
    auto& to = newParent ? newParent->children_ : world_->rootsMut(zone_);
    appendTo(to, self);
    transformChanged();  // the old parent's world values no longer apply

    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
        // parent's scale is about zero, the world value is kept undivided.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    world_->noteStructureChanged();
    world_->noteHierarchyReordered();
    updateLive();
}

// For "arm/hand", each direct child named arm is tried in turn, and hand may lie at any depth
// below it.
SceneObject* SceneObject::find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string head = nameOrPath.substr(0, slash);
        for (auto& c : children_)
            if (c->name_ == head)
                if (SceneObject* r = c->find(nameOrPath.substr(slash + 1))) return r;
        return nullptr;
    }
    // Direct children win over deeper matches; after them the search goes depth first.
    for (auto& c : children_)
        if (c->name_ == nameOrPath) return c.get();
    for (auto& c : children_)
        if (SceneObject* r = c->find(nameOrPath)) return r;
    return nullptr;
}

void SceneObject::transformChanged() {
    // Counts every local change, even when the object is already dirty.
    ++transformVersion_;
    if (worldDirty_) return;  // its descendants are dirty already
    worldDirty_ = true;
    if (moveWatchers_) world_->noteMoved(*this);
    for (auto& c : children_) c->markWorldDirty();
}

// A dirty object has only dirty descendants, so the walk can stop here. Version and move notice
// therefore change once per clean-to-dirty step, however often an ancestor moves before the next
// read.
void SceneObject::markWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    ++transformVersion_;
    if (moveWatchers_) world_->noteMoved(*this);
    for (auto& c : children_) c->markWorldDirty();
}

void SceneObject::refreshWorld() const {
    Mat4 local = localMatrix();
    if (parent_) {
        // Refreshing the parent first keeps a clean object from sitting under a dirty one, which
        // the early exits in the marking code rely on.
        if (parent_->worldDirty_) parent_->refreshWorld();
        worldMatrix_ = parent_->worldMatrix_ * local;
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        // Multiplied axis by axis without regard to rotation, so it cannot express the skew of a
        // rotated child under uneven scale.
        worldScale_ = scaleBy(localScale_, parent_->worldScale_);
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_.normalized();
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

Vec3 SceneObject::position() const {
    if (worldDirty_) refreshWorld();
    return worldMatrix_.translation();
}

void SceneObject::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->worldToLocal().transformPoint(p) : p;
    transformChanged();
}

Quat SceneObject::rotation() const {
    if (worldDirty_) refreshWorld();
    return worldRotation_;
}

void SceneObject::setRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
    transformChanged();
}

Vec3 SceneObject::lossyScale() const {
    if (worldDirty_) refreshWorld();
    return worldScale_;
}

void SceneObject::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (d.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

void SceneObject::rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = Quat::euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        localRotation_ = (localRotation_ * r).normalized();
        transformChanged();
    } else
        setRotation(r * rotation());
}

void SceneObject::rotate(const Vec3& axis, float degrees, Space space) {
    Quat r = Quat::angleAxis(degrees, axis);
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * r).normalized();
        transformChanged();
    } else
        setRotation(r * rotation());
}

// Self turns delta by the rotation but does not scale it, so distances stay in world units.
void SceneObject::translate(const Vec3& delta, Space space) {
    if (space == Space::Self)
        setPosition(position() + rotation() * delta);
    else
        setPosition(position() + delta);
}

void SceneObject::attach(std::shared_ptr<Component> c) {
    // The owner is set before the World hears of the component, and the raw pointer is taken
    // before the move empties c.
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->noteStructureChanged();
    world_->componentAttached(*raw);
}

void SceneObject::destroyComponent(Component* c) { world_->destroy(c); }

}  // namespace engine
