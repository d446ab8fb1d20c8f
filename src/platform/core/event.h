// Listener lists for widget and game callbacks.
//
// A listener bound to a component is stored as a Ref to it plus a function
// that receives it, so a template's wiring (a button that calls a method of a
// behaviour of the same template) follows the copy when it is instantiated.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

/// A list of listeners called in the order they were added.
template <class... Args>
class Event {
public:
    /// Listener on a component: runs only while the component exists.
    template <class T>
    void add(T* target, std::function<void(T&, Args...)> fn) {
        Listener l;
        l.target = Ref<Component>(target);
        l.bound = true;
        l.fn = [fn](Component& c, Args... a) { fn(static_cast<T&>(c), a...); };
        listeners_.push_back(std::move(l));
    }
    /// Listener calling a member function of a component.
    template <class T>
    void add(T* target, void (T::*method)(Args...)) {
        add<T>(target, std::function<void(T&, Args...)>([method](T& t, Args... a) { (t.*method)(a...); }));
    }
    /// Free listener (tests, engine glue). Not remapped on instantiation.
    void add(std::function<void(Args...)> fn) {
        Listener l;
        l.free = std::move(fn);
        listeners_.push_back(std::move(l));
    }
    /// Removes every listener.
    void clear() { listeners_.clear(); }
    /// Number of listeners, including those whose component is gone.
    std::size_t size() const { return listeners_.size(); }

    void invoke(Args... a) const {
        // Copy first: a listener may change the list.
        auto copy = listeners_;
        for (auto& l : copy) {
            if (l.bound) {
                if (Component* c = l.target.get()) l.fn(*c, a...);
            } else if (l.free) {
                l.free(a...);
            }
        }
    }

private:
    struct Listener {
        Ref<Component> target;
        bool bound = false;
        std::function<void(Component&, Args...)> fn;
        std::function<void(Args...)> free;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
