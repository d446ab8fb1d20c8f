// The agent's own side: settings and requests, picked up by its surface's next step.
#include "platform/navigation/nav_agent.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace engine {

// Settings and requests are stored here along with a flag, paramsDirty_ or targetDirty_, and
// NavMeshSurface::step() acts on the flags and fills in target_, targetValid_ and velocity_.
// start() puts the agent on a surface's list, which is how step() comes to visit it. A copy keeps
// the default crowd slot of -1 and marks its destination dirty, so it joins and sends its target
// by itself.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : BehaviourOf<NavMeshAgent>(o), surface(o.surface), acceleration(o.acceleration),
      angularSpeed(o.angularSpeed), stoppingDistance(o.stoppingDistance), radius(o.radius),
      destinationSearch(o.destinationSearch), speed_(o.speed_), hasDestination_(o.hasDestination_),
      destination_(o.destination_), targetDirty_(o.hasDestination_) {}

void NavMeshAgent::setSpeed(float s) {
    if (s == speed_) return;
    speed_ = s;
    paramsDirty_ = true;
}

void NavMeshAgent::setDestination(const Vec3& p) {
    if (hasDestination_ && std::fabs(p.x - destination_.x) < 0.01f && std::fabs(p.y - destination_.y) < 0.01f &&
        std::fabs(p.z - destination_.z) < 0.01f)
        return;  // asking again for the same place keeps the path
    hasDestination_ = true;
    destination_ = p;
    targetDirty_ = true;
}

void NavMeshAgent::resetPath() {
    hasDestination_ = false;
    // Dropped at once, so remainingDistance() returns 0 even before the surface's next step clears
    // the crowd's target.
    targetValid_ = false;
    targetDirty_ = true;
}

float NavMeshAgent::remainingDistance() const {
    if (!targetValid_) return 0;
    const Vec3 p = object().position();
    const float dx = p.x - target_.x, dz = p.z - target_.z;
    return std::sqrt(dx * dx + dz * dz);
}

void NavMeshAgent::start() {
    if (!surface) {
        // Persistent objects are listed before scene ones, so a persistent surface wins. With none
        // found the agent stays unlisted.
        auto found = world().findComponents<NavMeshSurface>();
        if (!found.empty()) surface = found.front();
    }
    if (NavMeshSurface* s = surface.get()) s->addAgent(*this);
}

}  // namespace engine
