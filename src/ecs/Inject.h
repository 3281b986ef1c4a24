#pragma once

#include "ecs/ISystem.h"
#include "ecs/TypeName.h"

namespace ecs {

namespace detail {
// Type-erased service slot of a system; Systems::Init writes the service pointer.
class InjectSlot {
public:
    InjectSlot(ISystem* owner, TypeId type) : _type(type) { owner->_injectSlots.push_back(this); }
    InjectSlot(const InjectSlot&) = delete;
    InjectSlot& operator=(const InjectSlot&) = delete;

protected:
    friend class ecs::Systems;
    TypeId _type;
    void* _service = nullptr;
};
} // namespace detail

// A service a system receives: `ecs::Inject<TimeService> _time{this};`. Filled at
// Systems::Init with the service registered under exactly T (nullptr when there is none);
// Inject<World> receives the group's world unless a World service was registered.
template<class T>
class Inject : public detail::InjectSlot {
public:
    explicit Inject(ISystem* owner) : InjectSlot(owner, TypeIdOf<T>()) {}

    T* Get() const { return static_cast<T*>(_service); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return _service != nullptr; }
};

} // namespace ecs
