#include "ecs/Systems.h"

#include "ecs/Inject.h"

namespace ecs {

Systems::Systems(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<ISystem> system)
{
    if (!system)
        return *this;
    Step step;
    step.Runner = dynamic_cast<IRunSystem*>(system.get());
    step.System = std::move(system);
    ISystem& added = *step.System;
    _steps.push_back(std::move(step));
    // Joining a group that already started: catch up on what the others got.
    if (_initialised) {
        InjectInto(added);
        if (auto* init = dynamic_cast<IInitSystem*>(&added))
            init->Init(*this);
    }
    return *this;
}

Systems& Systems::Add(std::unique_ptr<Systems> nested)
{
    if (!nested || nested.get() == this)
        return *this;
    nested->_parent = this;
    Systems& added = *nested;
    Step step;
    step.Group = std::move(nested);
    _steps.push_back(std::move(step));
    if (_initialised && !added._initialised) {
        added.InjectAll();
        added.InitAll();
    }
    return *this;
}

void Systems::SetService(TypeId type, std::shared_ptr<void> service)
{
    for (auto& entry : _services) {
        if (entry.first == type) {
            entry.second = std::move(service);
            return;
        }
    }
    _services.emplace_back(type, std::move(service));
}

void* Systems::FindService(TypeId type) const
{
    for (const Systems* group = this; group; group = group->_parent)
        for (const auto& entry : group->_services)
            if (entry.first == type)
                return entry.second.get();
    return nullptr;
}

void Systems::InjectInto(ISystem& system) const
{
    static const TypeId worldType = TypeIdOf<World>();
    for (detail::InjectSlot* slot : system._injectSlots) {
        void* service = FindService(slot->_type);
        if (!service && slot->_type == worldType)
            service = _world;
        slot->_service = service;
    }
}

void Systems::InjectAll() const
{
    for (const Step& step : _steps) {
        if (step.System)
            InjectInto(*step.System);
        else if (step.Group)
            step.Group->InjectAll();
    }
}

void Systems::InitAll()
{
    _initialised = true;
    for (Step& step : _steps) {
        if (step.System) {
            if (auto* init = dynamic_cast<IInitSystem*>(step.System.get()))
                init->Init(*this);
        } else if (step.Group) {
            step.Group->InitAll();
        }
    }
}

void Systems::Init()
{
    if (_initialised || _destroyed)
        return;
    InjectAll();
    InitAll();
}

void Systems::Run()
{
    if (_destroyed)
        return;
    // Index loop: a system may append to the group while it runs.
    for (size_t i = 0; i < _steps.size(); ++i) {
        Step& step = _steps[i];
        if (step.Runner)
            step.Runner->Run(*this);
        else if (step.Group)
            step.Group->Run();
        else if (step.Remove)
            step.Remove(*_world, *step.Target);
    }
}

void Systems::DestroyAll()
{
    if (_destroyed)
        return;
    _destroyed = true;
    for (Step& step : _steps) {
        if (step.System) {
            if (auto* destroy = dynamic_cast<IDestroySystem*>(step.System.get()))
                destroy->Destroy(*this);
        } else if (step.Group) {
            step.Group->DestroyAll();
        }
    }
}

void Systems::Destroy()
{
    DestroyAll();
    _steps.clear();
    _services.clear();
}

} // namespace ecs
