#pragma once

#include "ecs/ISystem.h"
#include "ecs/TypeName.h"

namespace ecs {

namespace detail {
// Type-erased service slot of a system; Systems::Init writes the service pointer.
class InjectSlot {
public:
    InjectSlot(ISystem* owner, TypeId type, bool optional) : _type(type), _optional(optional)
    {
        owner->_injectSlots.push_back(this);
    }
    InjectSlot(const InjectSlot&) = delete;
    InjectSlot& operator=(const InjectSlot&) = delete;

protected:
    friend class ecs::Systems;
    TypeId _type;
    bool _optional;
    void* _service = nullptr;
};
} // namespace detail

// Marks a service the system can do without: `ecs::Inject<Ads> _ads{this, ecs::Optional};`.
struct OptionalTag {};
inline constexpr OptionalTag Optional{};

// A service a system receives: `ecs::Inject<TimeService> _time{this};`. Filled at
// Systems::Init with the service registered under exactly T; Inject<World> receives the
// group's world unless a World service was registered. A service nobody registered is a
// wiring mistake that Systems::Init refuses (the system is not run; debug builds stop),
// unless the slot is optional, which then reads nullptr.
template<class T>
class Inject : public detail::InjectSlot {
public:
    explicit Inject(ISystem* owner) : InjectSlot(owner, TypeIdOf<T>(), false) {}
    Inject(ISystem* owner, OptionalTag) : InjectSlot(owner, TypeIdOf<T>(), true) {}

    T* Get() const { return static_cast<T*>(_service); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return _service != nullptr; }
};

} // namespace ecs
