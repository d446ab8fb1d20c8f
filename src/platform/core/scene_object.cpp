#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    world_->noteStructureChanged();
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
    auto self = *it;
    list.erase(it);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), self);
    world_->noteStructureChanged();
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
    if (newParent == this || (newParent && newParent->isDescendantOf(this))) {
        log::error("setParent: '" + name_ + "' cannot become a child of itself or of its own descendant");
        return;
    }
    if (newParent && newParent->world_ != world_) {
        log::error("setParent: objects of different worlds");
        return;
    }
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
    setZoneRecursive(z);
    auto& to = newParent ? newParent->children_ : world_->rootsMut(zone_);
    to.push_back(self);
    transformChanged();  // the old parent's world values no longer apply

    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    world_->noteStructureChanged();
}

SceneObject* SceneObject::find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string head = nameOrPath.substr(0, slash);
        for (auto& c : children_)
            if (c->name_ == head)
                if (SceneObject* r = c->find(nameOrPath.substr(slash + 1))) return r;
        return nullptr;
    }
    for (auto& c : children_)
        if (c->name_ == nameOrPath) return c.get();
    for (auto& c : children_)
        if (SceneObject* r = c->find(nameOrPath)) return r;
    return nullptr;
}

void SceneObject::transformChanged() {
    ++transformVersion_;
    if (worldDirty_) return;  // its descendants are dirty already
    worldDirty_ = true;
    if (moveWatchers_) world_->noteMoved(*this);
    for (auto& c : children_) c->markWorldDirty();
}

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
        if (parent_->worldDirty_) parent_->refreshWorld();
        worldMatrix_ = parent_->worldMatrix_ * local;
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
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
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
    transformChanged();
}

Vec3 SceneObject::lossyScale() const {
    if (worldDirty_) refreshWorld();
    return worldScale_;
}

void SceneObject::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    if (d.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

void SceneObject::rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = Quat::euler(eulerDegrees);
    if (space == Space::Self) {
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

void SceneObject::translate(const Vec3& delta, Space space) {
    if (space == Space::Self)
        setPosition(position() + rotation() * delta);
    else
        setPosition(position() + delta);
}

void SceneObject::attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    components_.push_back(std::move(c));
    world_->noteStructureChanged();
}

void SceneObject::destroyComponent(Component* c) { world_->destroy(c); }

}  // namespace engine
