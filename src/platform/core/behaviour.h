// Behaviours: components the frame loop calls.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace engine {

class Volume;

/// A component with hooks. Hooks reach only enabled behaviours on objects
/// active in the hierarchy, and never template objects.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o) {}  // a copy starts unstarted

    /// Creation hook: once, before the first frame hook (also for objects made mid-frame).
    virtual void start() {}
    /// Each fixed physics step (0.02 s of scaled time), before trigger contacts.
    virtual void fixedUpdate() {}
    /// Each frame.
    virtual void update() {}
    /// Each frame, after every update().
    virtual void lateUpdate() {}
    /// Each physics step while one of this object's volumes overlaps `other`.
    virtual void onTriggerStay(Volume& other) { (void)other; }
    /// Once when that overlap ends (separation, disabled volume, destroyed object).
    virtual void onTriggerExit(Volume& other) { (void)other; }

    /// Enabled and on an object active in the hierarchy, outside templates.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // --- scheduled calls -------------------------------------------------
    /// Calls `fn` after `delaySeconds` of scaled time, under `name`.
    void schedule(const std::string& name, float delaySeconds, std::function<void()> fn);
    /// Calls `fn` after `delaySeconds`, then every `intervalSeconds`.
    void scheduleRepeating(const std::string& name, float delaySeconds, float intervalSeconds,
                           std::function<void()> fn);
    /// Removes every pending call of this name on this behaviour.
    void cancelScheduled(const std::string& name);
    /// Removes every pending call on this behaviour.
    void cancelAllScheduled();
    bool isScheduled(const std::string& name) const;
    bool isScheduled() const;

private:
    friend class World;
    bool started_ = false;
};

/// CRTP helper for behaviours: gives clone().
template <class Derived>
using BehaviourOf = ComponentOf<Derived, Behaviour>;

}  // namespace engine
