#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "root/TimeService.h"

#include <memory>
#include <optional>
#include <vector>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace engine {
class Engine;
class PhysicsWorld;
class Transform;
} // namespace engine

namespace Modules::CameraUtils {
class LevelFraming;
}

namespace Modules::Velmora {

namespace Shooting {
class ShootingConfig;
}

// The finishing shot: once a round, when a player's arrow is about to decide it, the game
// slows to SlowScale and the side view's camera eases toward the arrow, then both return.
// A head shot freezes the game for a few frames (a hit-stop).
//
// The deciding arrow is found by prediction, every frame, for every flying player arrow
// while one could still decide: its flight is stepped ahead for Lookahead seconds the way
// the movement will step it (same gravity, same frame steps), and the first collider its
// line meets decides. It decides the round
// when it is a rope link of the last rope holding the princess, or, with the princess not
// tied, the last living threat (a dummy or gunner, not a hostage), or a bomb whose blast
// reaches every threat left. The slowdown starts only that close to the contact so that the
// finer frame steps of slow motion bend the rest of the flight by a hair (about 0.015 units),
// never off its target; the physics keeps its fixed step, so what the rope, the bodies and
// the princess do is the same in game time as without the shot.
//
// Timings run on real (unscaled) time; headless runs use the fixed frame clock, so a run
// stays repeatable. Reported runs list each slowdown in the report's `slow_motion`.
class FinishingShotSystem : public ecs::IRunSystem, public ecs::IDestroySystem {
public:
    static constexpr float SlowScale = 0.25f;
    static constexpr float Lookahead = 0.15f;    // game seconds of flight left when it starts
    static constexpr float EaseIn = 0.12f;       // real seconds to slow down
    static constexpr float Hold = 1.0f;          // real seconds from the start until time speeds up
    static constexpr float EaseOut = 0.35f;      // real seconds back to full speed
    static constexpr float CameraIn = 0.35f;     // real seconds for the camera to close in
    static constexpr float CameraOut = 0.6f;     // and to go back
    static constexpr float HitStop = 4.0f / 60;  // real seconds frozen on a head shot
    static constexpr int ChordFrames = 3;        // frames of flight one predicting ray spans
    static constexpr int MaxSteps = 240;         // frames of flight predicted at most
    static constexpr float TargetMargin = 2.5f;  // units beyond the flight's reach still traced

    FinishingShotSystem(ecs::World& world, std::shared_ptr<const Shooting::ShootingConfig> config,
                        engine::Engine* engine);
    void Run(ecs::Systems& systems) override;
    void Destroy(ecs::Systems& systems) override;

    bool Active() const { return _shotClock >= 0; }

private:
    struct Contact {
        ecs::Entity Other;       // the entity whose collider the flight meets first, or null
        engine::Vec3 Point{0};
        float Seconds = 0;       // of game time until then
    };
    // Where the arrow's flight ends within Lookahead, stepped as the shooting systems step it.
    Contact PredictContact(ecs::Entity arrow, float dt);
    // Whether any arrow could still decide the round: one rope left on the princess, or none
    // and a threat alive.
    bool CanDecide();
    // The places an arrow must come near to decide the round (the last rope's links, or the
    // threats and bombs), gathered once a frame so that arrows far from all are not traced.
    void GatherTargets();
    bool NearTarget(const engine::Vec3& at, float reach) const;
    bool Decides(ecs::Entity contact);
    void Start(ecs::Entity arrow, const Contact& contact);
    // What the camera looks at: the arrow until it arrives, then the contact and, for a cut
    // rope, the princess it lets fall.
    void Follow(float real);
    void Stop();
    void Apply(float scale, float weight);

    std::shared_ptr<const Shooting::ShootingConfig> _config;
    engine::Engine* _engine; // not owned; outlives the world
    ecs::World& _world;
    ecs::Filter& _arrows;
    ecs::Filter& _princessRopes;
    ecs::Filter& _princess;
    ecs::Filter& _threats;
    ecs::Filter& _headshots;
    ecs::Filter& _playing;
    ecs::Filter& _roundStart;
    ecs::Filter& _otherState;
    ecs::Filter& _bombs;
    std::vector<engine::Vec3> _targets; // reused every frame
    ecs::Inject<TimeService> _time{this};
    std::optional<engine::RaycastHit> _hit; // reused for every ray
    engine::Ref<engine::Transform> _camera;
    engine::Ref<CameraUtils::LevelFraming> _framing;

    bool _usedThisRound = false;
    bool _driving = false; // the clock's scale and the camera's focus are ours to reset
    float _shotClock = -1; // real seconds since the shot started; negative while none runs
    float _hitStopLeft = 0;
    ecs::Entity _arrow;
    ecs::Entity _subject; // the princess a cut rope frees, or null
    engine::Vec3 _focus{0};
    engine::Vec3 _contactPoint{0};
    float _untilContact = 0; // game seconds left until the arrow arrives
};

} // namespace Modules::Velmora
