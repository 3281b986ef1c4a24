#pragma once

#include "engine/core/LiveInstances.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "engine/fluid/FluidDropListener.h"
#include "engine/platform/Random.h"

#include <memory>
#include <vector>

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace Modules::Velmora {

class LavaConfig;

// The scene's lava effects: sparks over random lava drops, steam where lava meets water,
// and embers rising off the lava's top all the time (EmbersPerSecond for every 100 drops,
// drawn from a generator of their own so the game's shared sequence stays as it was).
// The fluid announces every "Lava" spawner's drops to it. One per scene (Instance()).
class LavaFxManager : public engine::Behaviour, public engine::FluidDropListener {
public:
    std::shared_ptr<const Velmora::LavaConfig> LavaConfig;
    engine::Ref<engine::ParticleSystem> LavaSparks;
    engine::Ref<engine::ParticleSystem> Steam;
    engine::Ref<engine::ParticleSystem> Embers;
    float EmbersPerSecond = 6.0f;

    ~LavaFxManager() override;
    static LavaFxManager* Instance() { return _instances.Latest(); }

    void CallSteam(const engine::Vec3& pos);
    void CallSparks(const engine::Vec3& pos);
    void SetLavaCount(int number);
    void SetLavaPart(int number, engine::Transform& part);

    void OnDropCount(int count) override { SetLavaCount(count); }
    void OnDrop(int index, engine::Transform& drop) override { SetLavaPart(index, drop); }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static void Describe(engine::SchemaBuilder<LavaFxManager>& s);

    float lavaSparksTimer = 0;
    float lavaSteamTimer = 0;
    std::vector<engine::Ref<engine::Transform>> lavaParts;

private:
    // Counts the timer down; when it runs out, restarts it at lavaParts / perSecondShare
    // seconds and returns a random live part's position.
    engine::Transform* Due(float& timer, float share);
    void RaiseEmbers(engine::ParticleSystem& embers);

    engine::Random _emberRandom{0xe3b5};
    float _emberDebt = 0;

    static inline engine::LiveInstances<LavaFxManager> _instances;
};

} // namespace Modules::Velmora
