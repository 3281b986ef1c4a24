#pragma once

namespace ecs {
class World;
}

namespace Modules::BaseAds {

// Something an advertisement grants, run inside the world (typically by adding a component).
class IAdAction {
public:
    virtual ~IAdAction() = default;
    virtual void Dispatch(ecs::World& world) = 0;
};

class EmptyAdAction : public IAdAction {
public:
    void Dispatch(ecs::World&) override {}
};

} // namespace Modules::BaseAds
