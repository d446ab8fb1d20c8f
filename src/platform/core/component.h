// Base of everything that can be attached to a scene object.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/ref.h"

namespace engine {

class SceneObject;
class World;

/// A piece of data or behaviour attached to one scene object.
/// Copyable by its copy constructor; see ref.h for the cloning rule.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The object this component is attached to (always set once attached).
    SceneObject& object() const { return *object_; }
    SceneObject* objectPtr() const { return object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);

    /// A copy of this component, not yet attached to anything.
    virtual std::shared_ptr<Component> clone() const = 0;

protected:
    /// Called when the enabled flag changes.
    virtual void onEnabledChanged() {}

public:
    /// Attached, enabled, on an object active in the hierarchy, not destroyed,
    /// outside templates: the world's systems reach it. Kept by the world.
    bool live() const { return live_; }

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    std::uint8_t kinds_ = 0;  ///< which of the world's registries it belongs to (found once, when attached)
    std::uint64_t order_ = 0;  ///< attach order within the world: the stable order of registries
};

/// CRTP helper giving a component its clone().
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
