// Scene objects: the nodes of the scene graph, with their transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class World;

/// Which part of the world an object lives in.
enum class Zone {
    Template,    ///< authored template: never reached by hooks, never drawn
    Persistent,  ///< survives scene changes (shared live state)
    Scene,       ///< belongs to the current scene
};

/// Axes a rotation or translation is given in: the object's own or the world's.
enum class Space { Self, World };

/// A node of the scene graph: name, tag, layer, active flag, transform, children, components.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    /// Made by World (createObject, createTemplate, instantiate), which places it in a zone.
    SceneObject(World& world, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }  ///< "Untagged" by default
    void setTag(std::string t);
    bool compareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }  ///< 0..31
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const;
    /// Active in the hierarchy, no destroy asked on it or an ancestor, outside
    /// templates: hooks, collision, widgets and findWithTag reach it.
    bool live() const { return live_; }
    /// Scene hierarchy order, the order a depth-first walk meets objects:
    /// persistent roots before scene roots, parents before children, siblings by index.
    static bool hierarchyBefore(const SceneObject* a, const SceneObject* b);
    void setActive(bool active);

    Zone zone() const { return zone_; }
    bool isTemplate() const { return zone_ == Zone::Template; }
    /// Destroy was requested; the object goes at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    // --- hierarchy -------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    /// Child by index, or nullptr when out of range.
    SceneObject* child(std::size_t index) const;
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    /// Index among the parent's children (or among the zone roots).
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    /// Moves under `newParent` (nullptr: a root of its zone). With keepWorldPose
    /// the world position, rotation and scale stay as they were.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    /// First descendant (depth first) with this name, or nullptr. A path "a/b" walks children.
    SceneObject* find(const std::string& nameOrPath) const;
    bool isDescendantOf(const SceneObject* ancestor) const;
    SceneObject* root();

    // --- transform -------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        transformChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = q.normalized();
        transformChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        transformChanged();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& e) {
        localRotation_ = Quat::euler(e);
        transformChanged();
    }

    /// Grows whenever this object's world transform may have changed (its own
    /// pose, an ancestor's pose or its parent changed) since a world value of it
    /// was last read. A system mirroring the object keeps the version it synced
    /// and reads a world value (position(), localToWorld(), ...) when it differs.
    std::uint64_t transformVersion() const { return transformVersion_; }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& e) { setRotation(Quat::euler(e)); }
    /// Product of the scales up the chain (ignores skew).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
    /// Cached; rebuilt from the parent chain only after a change.
    Mat4 localToWorld() const {
        if (worldDirty_) refreshWorld();
        return worldMatrix_;
    }
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(const Vec3& p) const { return localToWorld().transformPoint(p); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return worldToLocal().transformPoint(p); }
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return rotation().inverse() * d; }

    /// Turns forward toward a world point.
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3::up());
    /// Rotates by Euler angles (degrees) about the object's own or the world axes.
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    /// Moves along the object's own axes (Self) or the world axes.
    void translate(const Vec3& delta, Space space = Space::Self);

    // --- components ------------------------------------------------------
    template <class T, class... A>
    T* addComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first from this object; inactive objects only when includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// Removes a component at the end of the frame.
    void destroyComponent(Component* c);

private:
    friend class World;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    void attach(std::shared_ptr<Component> c);
    void setZoneRecursive(Zone z);
    /// This object's local pose changed: its world values and its descendants' go stale.
    void transformChanged();
    void markWorldDirty();
    void refreshWorld() const;
    /// Recomputes live_ after its own flags or its parent changed; tells the
    /// world about every object and component whose liveness flips.
    void updateLive();
    /// Appends to a list of children or roots, keeping the sibling keys increasing.
    static void appendTo(std::vector<std::shared_ptr<SceneObject>>& list, std::shared_ptr<SceneObject> o);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyRequested_ = false;
    bool live_ = false;
    bool shown_ = false;  ///< active in the hierarchy outside templates, destroy asked or not
    Zone zone_ = Zone::Scene;
    std::uint64_t siblingKey_ = 0;      ///< increases along the parent's children (or the zone's roots)
    void* tagBucket_ = nullptr;         ///< the world's list of live objects with this tag, while live
    std::size_t tagSlot_ = 0;           ///< place in it
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    // World values, valid while !worldDirty_. A dirty object's descendants are
    // all dirty too, so marking stops at the first one already dirty.
    mutable Mat4 worldMatrix_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_ = Vec3::one();
    mutable bool worldDirty_ = true;
    std::uint64_t transformVersion_ = 1;
    /// Systems that want to hear when this object's world transform goes stale.
    std::uint16_t moveWatchers_ = 0;
};

}  // namespace engine
