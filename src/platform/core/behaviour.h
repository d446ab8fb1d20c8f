// Behaviours: components the frame loop calls.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/frame_phase.h"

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

    /// The frame phase this behaviour's hooks run in (read once, when it is attached).
    /// BehaviourOf gives the type's `kPhase` when it declares one, else Default.
    virtual FramePhase framePhase() const { return FramePhase::Default; }

    /// Bits of the hooks a type overrides; the world calls only those.
    enum Hook : unsigned { kStartHook = 1, kFixedUpdateHook = 2, kUpdateHook = 4, kLateUpdateHook = 8 };
    static constexpr unsigned kAllHooks = 15;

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

protected:
    /// Which hooks the dynamic type overrides; kAllHooks when unknown.
    virtual unsigned overriddenHooks() const { return kAllHooks; }

private:
    friend class World;
    bool started_ = false;
    bool listed_ = false;  ///< still held by the world's hook lists (they drop it lazily)
    FramePhase phase_ = FramePhase::Default;
    unsigned hooks_ = kAllHooks;
};

namespace detail {
// A type whose member is still Behaviour's own does not override that hook.
// Where the member cannot be named (not accessible), count it as overridden.
#define TUCUNAVI_HOOK_TRAIT(Name, member)                                                        \
    template <class D, class = void>                                                            \
    struct Name : std::true_type {};                                                            \
    template <class D>                                                                          \
    struct Name<D, std::enable_if_t<std::is_same_v<decltype(&D::member), void (Behaviour::*)()>>> \
        : std::false_type {};
TUCUNAVI_HOOK_TRAIT(OverridesStart, start)
TUCUNAVI_HOOK_TRAIT(OverridesFixedUpdate, fixedUpdate)
TUCUNAVI_HOOK_TRAIT(OverridesUpdate, update)
TUCUNAVI_HOOK_TRAIT(OverridesLateUpdate, lateUpdate)
#undef TUCUNAVI_HOOK_TRAIT

template <class D, class = void>
struct DeclaredPhase {
    static constexpr bool declared = false;
};
template <class D>
struct DeclaredPhase<D, std::enable_if_t<std::is_same_v<std::decay_t<decltype(D::kPhase)>, FramePhase>>> {
    static constexpr bool declared = true;
};
}  // namespace detail

/// CRTP helper for behaviours: gives clone(), the type's frame phase (its
/// `kPhase`, when declared) and which hooks it overrides.
template <class Derived>
class ComponentOf<Derived, Behaviour> : public Behaviour {
public:
    using Behaviour::Behaviour;
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    FramePhase framePhase() const override {
        if constexpr (detail::DeclaredPhase<Derived>::declared)
            return Derived::kPhase;
        else
            return FramePhase::Default;
    }

protected:
    unsigned overriddenHooks() const override {
        if (typeid(*this) != typeid(Derived)) return kAllHooks;  // a type derived further
        unsigned m = 0;
        if (detail::OverridesStart<Derived>::value) m |= kStartHook;
        if (detail::OverridesFixedUpdate<Derived>::value) m |= kFixedUpdateHook;
        if (detail::OverridesUpdate<Derived>::value) m |= kUpdateHook;
        if (detail::OverridesLateUpdate<Derived>::value) m |= kLateUpdateHook;
        return m;
    }
};

template <class Derived>
using BehaviourOf = ComponentOf<Derived, Behaviour>;

}  // namespace engine
