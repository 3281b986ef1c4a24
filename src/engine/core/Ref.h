#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

// Non-owning handle to an engine object that knows when its object is gone:
// Get() and operator bool read null once the object has died, never a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : _ptr(object), _token(object ? static_cast<const Object*>(object)->Token() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Get()), _token(_ptr ? other.Token() : nullptr) {}

    T* Get() const { return (_token && _token->Alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True when the handle was never set (as opposed to set and now dead).
    bool IsEmpty() const { return _ptr == nullptr; }
    void Reset() { _ptr = nullptr; _token.reset(); }

    const std::shared_ptr<LifeToken>& Token() const { return _token; }
    // Raw pointer even if dead; only for identity comparisons.
    const void* Identity() const { return _ptr; }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

} // namespace engine
