#include "game/interactions/LavaFxManager.h"

#include "engine/core/Engine.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/core/Transform.h"
#include "engine/fluid/FluidWorld.h"
#include "game/interactions/LavaConfig.h"

namespace Modules::Velmora {

void LavaFxManager::Describe(engine::SchemaBuilder<LavaFxManager>& s)
{
    s.Field("LavaConfig", &LavaFxManager::LavaConfig)
        .Field("LavaSparks", &LavaFxManager::LavaSparks)
        .Field("Steam", &LavaFxManager::Steam);
}

LavaFxManager::~LavaFxManager()
{
    _instances.Remove(this);
}

void LavaFxManager::OnCreated()
{
    _instances.Add(this);
    engine::FluidWorld::For(GetEngine()).Listen("Lava", this);
}

void LavaFxManager::OnDestroyed()
{
    _instances.Remove(this);
    if (auto* fluid = GetEngine().Module<engine::FluidWorld>())
        fluid->StopListening(this);
}

void LavaFxManager::SetLavaCount(int number) { lavaParts.assign(size_t(std::max(number, 0)), {}); }

void LavaFxManager::SetLavaPart(int number, engine::Transform& part)
{
    if (number >= 0 && size_t(number) < lavaParts.size())
        lavaParts[size_t(number)] = engine::Ref<engine::Transform>(part);
}

void LavaFxManager::CallSteam(const engine::Vec3& pos)
{
    if (engine::ParticleSystem* steam = Steam.Get()) {
        steam->GetTransform().SetPosition(pos);
        steam->Play();
    }
}

void LavaFxManager::CallSparks(const engine::Vec3& pos)
{
    if (engine::ParticleSystem* sparks = LavaSparks.Get()) {
        sparks->GetTransform().SetPosition(pos + engine::Vec3(0, 0, 1));
        sparks->Play();
    }
}

engine::Transform* LavaFxManager::Due(float& timer, float share)
{
    timer -= GetEngine().GetTime().deltaTime;
    if (timer > 0)
        return nullptr;
    timer = float(lavaParts.size()) / share;
    auto* random = GetEngine().TryService<engine::Random>();
    const int pick = random ? random->Range(0, int(lavaParts.size())) : 0;
    engine::Transform* part = lavaParts[size_t(pick)].Get();
    return part && part->GetSceneObject().ActiveInHierarchy() ? part : nullptr;
}

void LavaFxManager::OnFrame()
{
    if (lavaParts.empty())
        return;
    if (engine::Transform* part = Due(lavaSparksTimer, 400.0f))
        CallSparks(part->Position());
    if (engine::Transform* part = Due(lavaSteamTimer, 800.0f))
        CallSteam(part->Position());
}

} // namespace Modules::Velmora
