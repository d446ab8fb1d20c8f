// Collision detection for volumes, trigger contacts and static shapes.
// (Placeholder contract; the physics work fills it in.)
#pragma once

namespace engine {

class World;
class SceneObject;
class Component;

class PhysicsSystem {
public:
    explicit PhysicsSystem(World& world) : world_(world) {}
    ~PhysicsSystem();
    /// One physics step: pushes bodies out of static shapes, then computes
    /// trigger contacts and dispatches stay/exit hooks through World.
    void fixedStep();
    /// Called for each object about to be freed (exit hooks for its contacts).
    void onDestroying(SceneObject& object);
    /// Called for a component about to be removed.
    void onComponentRemoving(Component& component);

private:
    World& world_;
};

}  // namespace engine
