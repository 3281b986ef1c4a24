#pragma once

#include <vector>

namespace ecs {

class Systems;

namespace detail {
class InjectSlot;
}

// Base of every system. Holds the system's service slots (ecs::Inject members), which register
// themselves here on construction and are filled by Systems::Init. Systems are not copyable:
// the slots point into the object.
class ISystem {
public:
    ISystem();
    ISystem(const ISystem&) = delete;
    ISystem& operator=(const ISystem&) = delete;
    virtual ~ISystem();

private:
    friend class detail::InjectSlot;
    friend class Systems;
    std::vector<detail::InjectSlot*> _injectSlots;
};

class IInitSystem : public virtual ISystem {
public:
    virtual void Init(Systems& systems) = 0;
};

class IRunSystem : public virtual ISystem {
public:
    virtual void Run(Systems& systems) = 0;
};

class IDestroySystem : public virtual ISystem {
public:
    virtual void Destroy(Systems& systems) = 0;
};

} // namespace ecs
