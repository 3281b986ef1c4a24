#pragma once

#include "engine/platform/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Collider;
class Engine;
class FluidDropListener;
class FluidSpawner;
class SceneObject;

// Steps the drops of every enabled FluidSpawner once per physics step (after the rigid
// bodies): gravity, a pressure that keeps drops apart and together as a liquid (density
// relaxation over a spatial grid), then contact with the colliders the physics world
// finds around the fluid. New contacts are handed to the spawners' handlers after the
// step. Drawing surfaces is left for frames that are presented.
class FluidWorld : public EngineModule {
public:
    // Tuning shared by all spawners; drop size comes from each spawner.
    struct Settings {
        int Substeps = 2;
        float Stiffness = 0.08f;     // pull toward the rest density
        float NearStiffness = 0.4f;  // push apart at close range
        float RestDensity = 2.2f;
        float Friction = 0.15f;      // share of sliding removed at walls
        float Damping = 0.02f;       // velocity lost per second, as a share
        float MaxSpeed = 4.5f;       // units per second: a splash, not a spray
    };
    Settings Tuning;

    explicit FluidWorld(Engine& engine);
    ~FluidWorld() override;

    // The engine's fluid module, added on first use.
    static FluidWorld& For(Engine& engine);

    void PhysicsStep(float fixedDelta) override;
    void AfterUpdate() override;

    // Listeners by ParticlesTag; a later one for the same tag replaces the earlier.
    void Listen(const std::string& tag, FluidDropListener* listener);
    void StopListening(const FluidDropListener* listener);
    FluidDropListener* ListenerFor(const std::string& tag) const;

    void Register(FluidSpawner& spawner);
    void Unregister(const FluidSpawner& spawner);

    // Counts for tests and the inspector.
    int LiveDrops() const;
    size_t ColliderCandidates() const;

private:
    struct Shape;
    struct Pair {
        uint32_t A, B;
        float Q;  // distance over the interaction range
        Vec2 Dir; // unit, from A to B
    };
    struct Contact {
        Ref<FluidSpawner> Spawner;
        int Drop;
        Ref<SceneObject> Other;
    };

    void Gather();
    void Scatter();
    void CollectShapes();
    void Substep(float dt, const Vec2& gravity);
    void FindPairs();
    void Relax(float dt);
    void Collide(float dt, bool lastSubstep);
    void ReportDropContacts();
    void Deliver();

    std::vector<Ref<FluidSpawner>> _spawners;
    std::map<std::string, FluidDropListener*, std::less<>> _listeners;

    // Scratch of one step: every live drop of every spawner.
    std::vector<Vec2> _x, _prev, _v;
    std::vector<float> _radius, _range;
    std::vector<uint16_t> _owner;  // index into _spawners
    std::vector<uint32_t> _ownerMask; // per spawner: the layers its drops meet
    std::vector<int> _dropIndex;   // index in its spawner
    std::vector<float> _density, _nearDensity;
    std::vector<Pair> _pairs;
    std::vector<int> _cellHead, _next;
    std::vector<Shape> _shapes;
    std::vector<Collider*> _found;
    std::vector<Contact> _contacts;
    float _maxRange = 0.2f;
    Engine* _engine;
};

} // namespace engine
