// Weak handles to scene objects and components.
//
// Every reference a component holds to another object or component is a
// Ref<T>. It reads as empty once its target has been destroyed (at the end of
// the frame the destroy was asked in), so nothing dangles. When a template is
// instantiated, every Ref copied into the new hierarchy that points inside the
// template is redirected to the matching copy; this happens without help from
// the component author, because copying a Ref during instantiation records its
// address for the remapping pass (see CloneContext in world.cpp).
//
// Rule for component authors: components are cloned by their copy
// constructor; keep it member-wise (the default), and hold references only in
// Ref<T> members, containers of them, or Events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;
class Component;

namespace detail {

/// Old target address (most-derived) -> new target, filled while instantiating.
struct RemapEntry {
    std::shared_ptr<void> owner;  ///< keeps the control block of the new target
    void* raw = nullptr;          ///< most-derived address of the new target
};
using RemapTable = std::unordered_map<const void*, RemapEntry>;

using RemapFn = void (*)(void* ref, const RemapTable& table);

/// Called by every Ref copy; records the copy when an instantiation is running.
void noteRefCopy(void* ref, RemapFn fn);

std::weak_ptr<void> weakOf(const SceneObject* o);
std::weak_ptr<void> weakOf(const Component* c);

}  // namespace detail

/// Weak handle to a scene object or component; empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// From a live object or component (T must be complete here).
    Ref(T* p) { reset(p); }

    Ref(const Ref& o) : handle_(o.handle_), ptr_(o.ptr_), key_(o.key_) {
        detail::noteRefCopy(this, &Ref::remapThunk);
    }
    Ref(Ref&& o) noexcept : handle_(std::move(o.handle_)), ptr_(o.ptr_), key_(o.key_) {
        o.ptr_ = nullptr;
        o.key_ = nullptr;
    }
    Ref& operator=(const Ref& o) {
        handle_ = o.handle_;
        ptr_ = o.ptr_;
        key_ = o.key_;
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        handle_ = std::move(o.handle_);
        ptr_ = o.ptr_;
        key_ = o.key_;
        o.ptr_ = nullptr;
        o.key_ = nullptr;
        return *this;
    }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        handle_.reset();
        ptr_ = nullptr;
        key_ = nullptr;
        return *this;
    }

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return (ptr_ && !handle_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator!=(const Ref& o) const { return get() != o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator!=(const T* p) const { return get() != p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator!=(std::nullptr_t) const { return get() != nullptr; }

private:
    void reset(T* p) {
        ptr_ = p;
        if (!p) {
            handle_.reset();
            key_ = nullptr;
            return;
        }
        handle_ = detail::weakOf(p);
        if constexpr (std::is_polymorphic_v<T>)
            key_ = dynamic_cast<const void*>(p);
        else
            key_ = static_cast<const void*>(p);
    }
    static void remapThunk(void* self, const detail::RemapTable& table) {
        auto* r = static_cast<Ref*>(self);
        if (!r->ptr_) return;
        auto it = table.find(r->key_);
        if (it == table.end()) return;
        // The copy has the original's dynamic type, so T sits at the same
        // distance from its start: a behaviour may list an interface before
        // its Component base.
        const std::intptr_t offset =
            reinterpret_cast<std::intptr_t>(r->ptr_) - reinterpret_cast<std::intptr_t>(r->key_);
        r->handle_ = it->second.owner;
        r->key_ = it->second.raw;
        r->ptr_ = reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(it->second.raw) + offset);
    }

    std::weak_ptr<void> handle_;
    T* ptr_ = nullptr;            ///< the target as T
    const void* key_ = nullptr;   ///< its most-derived address: what instantiation maps
};

}  // namespace engine
