#pragma once

#include "ecs/ISystem.h"
#include "ecs/TypeName.h"
#include "ecs/World.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ecs {

// An ordered group of systems, nested groups and one-frame removal steps bound to one world.
// The order of Add/OneFrame calls is the order of execution; a nested group runs all its
// members at the point where it was added. Services are registered by exact type; a nested
// group sees the services of the groups it sits in (its own registrations first).
class Systems {
public:
    explicit Systems(World& world, std::string name = {});
    ~Systems();
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    Systems& Add(std::unique_ptr<ISystem> system);
    Systems& Add(std::unique_ptr<Systems> nested);
    // Removal step: when the run reaches it, T is removed from every entity that has it.
    template<class T> Systems& OneFrame();

    // Registers a service under exactly T; registering T again replaces the earlier object.
    template<class T> Systems& Register(std::shared_ptr<T> service);
    template<class T> T* Service() const { return static_cast<T*>(FindService(TypeIdOf<T>())); }

    // Injects every system of this group and nested groups (depth first), then calls Init on
    // the init systems in execution order, depth first. Once only.
    void Init();
    void Run();
    // Destroy on the destroy systems in execution order, depth first, then releases them all.
    void Destroy();

    World& GetWorld() const { return *_world; }
    const std::string& Name() const { return _name; }

private:
    struct Step {
        std::unique_ptr<ISystem> System;
        IRunSystem* Runner = nullptr;
        std::unique_ptr<Systems> Group;
        void (*Remove)(World&, Filter&) = nullptr;
        Filter* Target = nullptr;
        bool Refused = false; // a required service is missing: never run
    };

    void* FindService(TypeId type) const;
    void SetService(TypeId type, std::shared_ptr<void> service);
    // False when a required service is missing (reported).
    bool InjectInto(ISystem& system) const;
    void InjectAll();
    void InitAll();
    void DestroyAll();

    World* _world;
    std::string _name;
    Systems* _parent = nullptr;
    std::vector<Step> _steps;
    std::vector<std::pair<TypeId, std::shared_ptr<void>>> _services;
    bool _initialised = false;
    bool _destroyed = false;
};

template<class T>
Systems& Systems::OneFrame()
{
    Step step;
    step.Target = &_world->Filter<T>().End();
    step.Remove = [](World& world, Filter& withT) { world.DelAll<T>(withT); };
    _steps.push_back(std::move(step));
    return *this;
}

template<class T>
Systems& Systems::Register(std::shared_ptr<T> service)
{
    SetService(TypeIdOf<T>(), std::static_pointer_cast<void>(std::move(service)));
    return *this;
}

} // namespace ecs
