/*
 * Drives an ordered list of steps through injection, initialisation, running and destruction. A
 * step holds a system, a nested group or a component removal, and Run walks the steps in insertion
 * order. Injection fills a system's slots from the nearest group upward that has the service; a
 * system lacking a required one is marked refused, and the later phases pass over it. Slots are
 * filled only once, so services have to be registered before Init, or before Add once the group
 * has started.
 */
#include "ecs/Systems.h"

#include "ecs/Diagnostics.h"
#include "ecs/Inject.h"
#include "ecs/TypeName.h"

#include <string>

namespace ecs {

namespace {

// Names `system` in the wiring faults raised while it runs or initialises.
class RunningAs {
public:
    // Keeps the previous system so scopes can nest: when a running system adds another, faults in
    // the newcomer's Init name the newcomer, then the name reverts.
    explicit RunningAs(const ISystem& system) : _outer(detail::runningSystem) { detail::runningSystem = &system; }
    ~RunningAs() { detail::runningSystem = _outer; }
    RunningAs(const RunningAs&) = delete;
    RunningAs& operator=(const RunningAs&) = delete;

private:
    const ISystem* _outer;
};

} // namespace

Systems::Systems(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<ISystem> system)
{
    if (!system)
        return *this;
    if (detail::buildingSystem == system.get())
        detail::buildingSystem = nullptr; // built: later faults are not its own
    Step step;
    // Cast before the move below empties `system`. A system without a run interface leaves Runner
    // null, and Run passes it by without a cast per frame.
    step.Runner = dynamic_cast<IRunSystem*>(system.get());
    step.System = std::move(system);
    ISystem& added = *step.System;
    _steps.push_back(std::move(step));
    // Joining a group that already started: catch up on what the others got.
    if (_initialised) {
        _steps.back().Refused = !InjectInto(added);
        if (auto* init = dynamic_cast<IInitSystem*>(&added); init && !_steps.back().Refused) {
            RunningAs running(added);
            init->Init(*this);
        }
    }
    return *this;
}

Systems& Systems::Add(std::unique_ptr<Systems> nested)
{
    if (!nested || nested.get() == this)
        return *this;
    // Linked before injection, because FindService climbs through _parent to reach the outer
    // groups' services.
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
    // The first entry found ends the climb, even one holding null, which then reads as missing.
    for (const Systems* group = this; group; group = group->_parent)
        for (const auto& entry : group->_services)
            if (entry.first == type)
                return entry.second.get();
    return nullptr;
}

bool Systems::InjectInto(ISystem& system) const
{
    static const TypeId worldType = TypeIdOf<World>();
    bool complete = true;
    for (detail::InjectSlot* slot : system._injectSlots) {
        void* service = FindService(slot->_type);
        // Tried only after the look-up, so a World registered as a service takes precedence over
        // the bound one.
        if (!service && slot->_type == worldType)
            service = _world;
        slot->_service = service;
        if (!service && !slot->_optional) {
            bool reported = false; // every refused system is worth its line
            detail::WiringFault(reported, "ecs: " + SystemName(system) + " needs the service " +
                                              std::string(TypeNameOf(slot->_type)) +
                                              ", which no group registered; the system does not run");
            // The loop carries on, so the remaining slots are still filled and each missing
            // service gets reported.
            complete = false;
        }
    }
    return complete;
}

void Systems::InjectAll()
{
    for (Step& step : _steps) {
        if (step.System)
            step.Refused = !InjectInto(*step.System);
        else if (step.Group)
            step.Group->InjectAll();
    }
}

void Systems::InitAll()
{
    _initialised = true;
    for (Step& step : _steps) {
        if (step.System && !step.Refused) {
            if (auto* init = dynamic_cast<IInitSystem*>(step.System.get())) {
                RunningAs running(*step.System);
                init->Init(*this);
            }
        } else if (step.Group) {
            step.Group->InitAll();
        }
    }
}

void Systems::Init()
{
    if (_initialised || _destroyed)
        return;
    // Two full passes: slots across the whole tree are filled before the first Init call.
    InjectAll();
    InitAll();
}

void Systems::Run()
{
    if (_destroyed)
        return;
    // Index loop: a system may append to the group while it runs.
    for (size_t i = 0; i < _steps.size(); ++i) {
        // This reference is not used after the Run call, since an append can move the array. The
        // loop rereads the size, so an appended system runs in the same pass.
        Step& step = _steps[i];
        if (step.Runner) {
            if (step.Refused)
                continue;
            RunningAs running(*step.System);
            step.Runner->Run(*this);
        } else if (step.Group) {
            step.Group->Run();
        } else if (step.Remove) {
            step.Remove(*_world, *step.Target);
        }
    }
}

void Systems::DestroyAll()
{
    if (_destroyed)
        return;
    // Set before the callbacks, so a system that calls Destroy from its own callback does not
    // start a second round.
    _destroyed = true;
    for (Step& step : _steps) {
        if (step.System) {
            if (auto* destroy = dynamic_cast<IDestroySystem*>(step.System.get()); destroy && !step.Refused)
                destroy->Destroy(*this);
        } else if (step.Group) {
            step.Group->DestroyAll();
        }
    }
}

void Systems::Destroy()
{
    // Callbacks finish across the tree before anything is released, so each can still use other
    // systems and services. Steps then go before the services they may point to.
    DestroyAll();
    _steps.clear();
    _services.clear();
}

} // namespace ecs
