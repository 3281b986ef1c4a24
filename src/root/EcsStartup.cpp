/*
 * Assembles the world and its systems in OnEnabled, where the order of steps matters, and runs
 * them from OnFrame. Disabling, destroying and the destructor all end in Shutdown, which copes
 * with being called repeatedly.
 */
#include "root/EcsStartup.h"

#include "ecs/Diagnostics.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "root/EngineTimeSystem.h"
#include "root/ISystemsProvider.h"
#include "root/TimeService.h"

namespace {

// Registered without ownership: the engine and its modules outlive every world it hosts.
template <class T>
std::shared_ptr<T> Unowned(T* object)
{
    // The aliasing constructor with an empty owner gives a pointer that never deletes the object.
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

} // namespace

EcsStartup::EcsStartup() = default;

EcsStartup::~EcsStartup() { Shutdown(); }

void EcsStartup::OnEnabled()
{
    ecs::SetDiagnosticSink([](std::string_view line) { engine::Log::Error(line); });
    _world = std::make_unique<ecs::World>();
    _systems = std::make_unique<ecs::Systems>(*_world);
    auto endFrame = std::make_unique<ecs::Systems>(*_world, "EndFrame");
    // Before the providers, which may hand the engine to the systems they build.
    engine::Engine& eng = GetEngine();
    _systems->Register(Unowned(&eng));
    if (auto* physics = eng.Module<engine::PhysicsWorld>())
        _systems->Register(Unowned(physics));
    _systems->Add(std::make_unique<EngineTimeSystem>(eng.GetTime()));
    for (auto& entry : _systemProviders) {
        auto* provider = dynamic_cast<ISystemsProvider*>(entry.Get());
        if (!provider)
            continue;
        if (auto group = provider->GetSystems(*_world, *endFrame, *_systems))
            _systems->Add(std::move(group));
    }
    // Providers receive this group by reference during the loop, so it can be moved in only
    // afterwards, which also places it behind their groups.
    _systems->Add(std::move(endFrame));
    _systems->Register(std::make_shared<TimeService>());
    // Init comes last, once every group and shared object is in place.
    _systems->Init();
}

void EcsStartup::OnFrame()
{
    if (_systems)
        _systems->Run();
}

void EcsStartup::OnDisabled() { Shutdown(); }

void EcsStartup::OnDestroyed() { Shutdown(); }

void EcsStartup::Shutdown()
{
    if (_systems) {
        // The systems were built on a reference to the world, so they go first.
        _systems->Destroy();
        _systems.reset();
    }
    _world.reset();
}
