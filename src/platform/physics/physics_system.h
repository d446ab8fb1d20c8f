// Collision detection for volumes, trigger contacts and static shapes.
//
// The world tells the system which volumes and shapes are live and which of
// them moved or changed; each fixed step (World calls fixedStep() once per
// 0.02 s of scaled time) and each query re-syncs only those into a Bullet
// collision world, then, in a step, in this order:
//   1. push-out: each Body whose solid (non-trigger) volumes penetrate a static
//      shape has its object moved along the contact normal by the depth;
//   2. trigger contacts: a contact exists while a volume overlaps a trigger
//      volume with real penetration or touching (distance <= 0), one side has a
//      Body and the two sides do not share it. Each step every contact calls the
//      stay hook on both sides (the volume's object and, when the Body sits on an
//      ancestor, the Body's object too); when it ends the exit hook runs once.
// Contacts are kept and dispatched in the order in which their volumes were
// first seen, so runs repeat exactly.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class World;
class SceneObject;
class Component;
class Volume;
class StaticShape;
class PhysicsComponent;

/// Where a ray met a static shape.
struct RaycastHit {
    Vec3 point;                    ///< world units
    Vec3 normal;                   ///< unit, world space, facing the ray's origin side
    float distance = 0;            ///< world units from the ray's origin
    StaticShape* shape = nullptr;  ///< the shape that was hit
};

/// Which volumes an overlap query returns.
enum class QueryTriggers { Include, Ignore };

/// The collision service of a World.
class PhysicsSystem {
public:
    explicit PhysicsSystem(World& world);
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;
    ~PhysicsSystem();

    /// One physics step: pushes bodies out of static shapes, then computes
    /// trigger contacts and dispatches stay/exit hooks through World.
    void fixedStep();
    /// Called for each object about to be freed (exit hooks for its contacts).
    void onDestroying(SceneObject& object);
    /// Called for a component about to be removed.
    void onComponentRemoving(Component& component);
    /// Called by World when a physics component starts or stops taking part
    /// (enabled, its object active in the hierarchy, outside templates).
    void onLiveChanged(PhysicsComponent& component, bool live);
    /// Called by World when the world pose of an object with live volumes or shapes went stale.
    void onObjectMoved(SceneObject& object);
    /// A live component's own data changed (size, trigger flag, heights...).
    void onComponentChanged(PhysicsComponent& component);

    // --- queries (they see the scene as it is at the call) ---------------
    /// Volumes touching or penetrating a world-space sphere, in a stable order.
    std::vector<Volume*> overlapSphere(const Vec3& center, float radius,
                                       QueryTriggers triggers = QueryTriggers::Include);
    /// Volumes touching or penetrating a world-space box (full edge lengths `size`).
    std::vector<Volume*> overlapBox(const Vec3& center, const Vec3& size, const Quat& rotation = Quat::identity(),
                                    QueryTriggers triggers = QueryTriggers::Include);
    /// First static shape along a ray (direction of any length > 0) within maxDistance world units.
    std::optional<RaycastHit> raycastStatic(const Vec3& origin, const Vec3& direction, float maxDistance);
    /// Height (world y) of the first static surface straight below `point`, within maxDrop world units.
    std::optional<float> heightBelow(const Vec3& point, float maxDrop = 10000.0f);

    /// Trigger contacts alive after the last step (for diagnostics and tests).
    std::size_t contactCount() const;

private:
    struct Impl;
    /// The collision record a component carries (see PhysicsComponent).
    static void*& proxySlot(PhysicsComponent& c);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
