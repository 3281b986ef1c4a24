/*
 * Keeps a list of lava drops, filled by the fluid's callbacks, and each frame picks from it at
 * random to place sparks, steam and embers. Sparks and steam each have one particle system that is
 * moved to the spot and played, while embers are emitted one at a time. Listening starts in
 * OnCreated and has to end in OnDestroyed.
 */
#include "game/interactions/LavaFxManager.h"

#include "engine/core/Engine.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/core/Transform.h"
#include "engine/fluid/FluidWorld.h"
#include "game/interactions/LavaConfig.h"

#include <algorithm>

namespace Modules::Velmora {

void LavaFxManager::Describe(engine::SchemaBuilder<LavaFxManager>& s)
{
    s.Field("LavaConfig", &LavaFxManager::LavaConfig)
        .Field("LavaSparks", &LavaFxManager::LavaSparks)
        .Field("Steam", &LavaFxManager::Steam)
        .Field("Embers", &LavaFxManager::Embers)
        .Field("EmbersPerSecond", &LavaFxManager::EmbersPerSecond).Range(0, 1000);
}

LavaFxManager::~LavaFxManager()
{
    // Repeats the removal in OnDestroyed, so the static list keeps no pointer to an instance
    // destroyed without that call.
    _instances.Remove(this);
}

void LavaFxManager::OnCreated()
{
    _instances.Add(this);
    engine::FluidWorld::For(GetEngine()).Listen("Lava", this);
}

void LavaFxManager::OnFirstFrame()
{
    if (engine::ParticleSystem* embers = Embers.Get())
        embers->Reserve(); // a steady stream that never allocates
}

void LavaFxManager::OnDestroyed()
{
    _instances.Remove(this);
    if (auto* fluid = GetEngine().Module<engine::FluidWorld>())
        fluid->StopListening(this);
}

// Forgets all earlier drops, so the count has to arrive before the drops themselves; a negative
// count gives an empty list.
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

// Needs a non-empty list, which OnFrame checks first. With 200 drops, sparks (share 400) come due
// every 0.5 s and steam (share 800) every 0.25 s.
engine::Transform* LavaFxManager::Due(float& timer, float share)
{
    timer -= GetEngine().GetTime().deltaTime;
    if (timer > 0)
        return nullptr;
    // Restarted before the pick is known, so an inactive drop costs this turn, and a long frame
    // yields one effect at most.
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
    if (engine::ParticleSystem* embers = Embers.Get())
        RaiseEmbers(*embers);
}

void LavaFxManager::RaiseEmbers(engine::ParticleSystem& embers)
{
    // Fractions of an ember carry over between frames: 200 drops at 6 per 100 make 12 a second, or
    // 0.2 a frame at 60 frames a second, so one rises about every fifth frame.
    _emberDebt += EmbersPerSecond * float(lavaParts.size()) / 100.0f * GetEngine().GetTime().deltaTime;
    // A long frame does not send a cloud at once.
    _emberDebt = std::min(_emberDebt, 8.0f);
    const int parts = int(lavaParts.size());
    for (; _emberDebt >= 1; _emberDebt -= 1) {
        // The highest of a few drops picked at random: embers leave the top, not the depths.
        const engine::Transform* top = nullptr;
        for (int tries = 0; tries < 3; ++tries) {
            const engine::Transform* part = lavaParts[size_t(_emberRandom.Range(0, parts))].Get();
            if (part && part->GetSceneObject().ActiveInHierarchy() && (!top || part->Position().y > top->Position().y))
                top = part;
        }
        // The debt is paid even when no active drop was found, so embers do not pile up while the
        // lava is off.
        if (top)
            embers.EmitAt(top->Position() + engine::Vec3(0, 0.06f, -0.1f), engine::Up, 1, embers.StartColour);
    }
}

} // namespace Modules::Velmora
