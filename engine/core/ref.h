#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
class Component;

namespace detail {
struct Alive {};

// Objects and components carry a liveness token; a Ref watches it, so a Ref outlives its target
// safely and simply reads as null afterwards.
class Tracked {
public:
    Tracked() : alive_(std::make_shared<Alive>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    const std::shared_ptr<Alive>& aliveToken() const { return alive_; }

protected:
    void Kill() { alive_.reset(); }

private:
    std::shared_ptr<Alive> alive_;
};
}  // namespace detail

// The only way a component holds another object or component across frames.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {  // NOLINT: a Ref is assigned from a found pointer all the time
        if (target) life_ = static_cast<const detail::Tracked*>(target)->aliveToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; life_.reset(); }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<detail::Alive> life_;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

}  // namespace engine
