// Agents steered over a navigation mesh, and the surface that moves them.
//
// A NavMeshSurface (a behaviour, usually on the object of the stretch the agents
// sail) holds a crowd over its mesh; each frame it adds the agents that became
// enabled at their objects' positions, drops the disabled or destroyed ones,
// passes on changed settings and destinations, steps the crowd with the scaled
// frame time and writes each agent's x and z back to its object (y is left as
// the object has it), turning the object toward its velocity.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class NavMesh;
class NavMeshSurface;

/// A navigation agent: destination, speed and enabled flag, with the steering settings.
class NavMeshAgent : public BehaviourOf<NavMeshAgent> {
public:
    NavMeshAgent() = default;
    /// A copy is a new agent: not on any crowd yet, same settings and destination.
    NavMeshAgent(const NavMeshAgent& o);

    /// The surface to sail on; when unset, the first surface in the world at start.
    Ref<NavMeshSurface> surface;

    // --- settings (world units, seconds, degrees) -------------------------
    float acceleration = 2.0f;      ///< units/s² toward the wanted velocity
    float angularSpeed = 60.0f;     ///< degrees/s the object turns toward its velocity
    float stoppingDistance = 0.0f;  ///< the agent stops once this close to its destination
    float radius = 4.0f;            ///< kept from other agents
    float destinationSearch = 300;  ///< a destination off the mesh goes to the nearest mesh point this near

    float speed() const { return speed_; }
    void setSpeed(float s);
    /// Heads for `p` (or the mesh's nearest point to it) along the mesh.
    void setDestination(const Vec3& p);
    void resetPath();
    bool hasDestination() const { return hasDestination_; }
    Vec3 destination() const { return destination_; }
    /// Velocity of the last step (world units/s).
    Vec3 velocity() const { return velocity_; }
    /// True while the agent is on a crowd (enabled, on a mesh).
    bool onMesh() const { return crowdIndex_ >= 0; }
    /// Straight-line distance left to the (mesh-snapped) destination, or 0 without one.
    float remainingDistance() const;

    void start() override;

private:
    friend class NavMeshSurface;
    float speed_ = 3.5f;
    bool hasDestination_ = false;
    Vec3 destination_;
    Vec3 velocity_;
    Vec3 target_;             ///< destination snapped onto the mesh
    bool targetValid_ = false;
    int crowdIndex_ = -1;
    bool paramsDirty_ = true;
    bool targetDirty_ = false;
    bool stopped_ = false;    ///< inside the stopping distance
    Vec3 lastWritten_;        ///< position written last step, to notice moves made by others
};

/// The crowd over one navigation mesh.
class NavMeshSurface : public BehaviourOf<NavMeshSurface> {
public:
    NavMeshSurface();
    /// A copy shares the mesh (or its source), not the crowd.
    NavMeshSurface(const NavMeshSurface& o);
    ~NavMeshSurface() override;

    /// The mesh; or a source called once, when the first agent sails on a live copy,
    /// so building or loading it waits until a voyage needs it.
    void setMesh(std::shared_ptr<NavMesh> mesh);
    void setMeshSource(std::function<std::shared_ptr<NavMesh>()> source);
    const std::shared_ptr<NavMesh>& mesh();

    int maxAgents = 64;
    float maxAgentRadius = 12.0f;

    /// Puts an agent on this surface's list (agents do it themselves at start).
    void addAgent(NavMeshAgent& agent);
    /// Agents on the crowd after the last step.
    int activeAgentCount() const;

    void update() override;
    /// One crowd step of `dt` seconds (update() calls it with the scaled frame time).
    void step(float dt);

private:
    struct Crowd;
    struct Entry {
        Ref<NavMeshAgent> agent;
        NavMeshAgent* key = nullptr;  ///< identity even after the agent is gone
        int index = -1;               ///< its crowd slot, or -1
    };
    bool ensureCrowd();
    void join(Entry& e);
    void leave(Entry& e);
    void pushParams(NavMeshAgent& a);
    void pushTarget(NavMeshAgent& a);

    std::shared_ptr<NavMesh> mesh_;
    std::function<std::shared_ptr<NavMesh>()> source_;
    std::unique_ptr<Crowd> crowd_;
    std::vector<Entry> agents_;
};

}  // namespace engine
