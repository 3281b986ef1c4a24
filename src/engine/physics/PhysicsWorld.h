#pragma once

#include "engine/math/Bounds.h"
#include "engine/platform/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Behaviour;
class Collider;
class Joint;
class Rigidbody;

// The physics module. Added to the engine by the app; behaviours find it through
// Engine::Module<PhysicsWorld>() (or Current() when their scene has no engine).
//
// PhysicsStep(dt), once per fixed step: bring changed bodies, colliders, layers, joints and
// moved transforms into the simulation, apply the forces added since the last step, advance
// one step of exactly dt, write dynamic bodies back to their transforms, then report the
// collisions and trigger contacts that began in this step: OnCollisionBegin / OnTriggerEnter
// on every behaviour of each side's body object and collider object, once per new pair of
// colliders, in a fixed order. Two colliders touch while their surfaces are at most
// TouchDistance apart. Collisions are reported when at least one side is a dynamic body;
// trigger contacts whenever one side is a trigger.
//
// Queries see the simulation as of the last step plus everything changed since then up to
// the first query of the frame; objects added or removed later in the frame are seen at once.
class PhysicsWorld : public EngineModule {
public:
    static constexpr float TouchDistance = 0.01f;
    static constexpr uint32_t AllLayers = PhysicsLayers::AllLayers;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(PhysicsLayers layers = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world most recently created and still alive, or nullptr.
    static PhysicsWorld* Current();
    // The world a behaviour belongs to: its engine's module, else Current().
    static PhysicsWorld* For(const Behaviour& behaviour);

    void BeginFrame() override;
    void PhysicsStep(float fixedDelta) override;
    void EndFrame() override;
    // Takes in what was added or changed (bodies, colliders, joints) at the end of this
    // frame rather than at the next frame's first query: a level's spawn asks for it, so
    // building its hundreds of physics objects falls in the spawn frame.
    void SyncAtFrameEnd() { _syncAtFrameEnd = true; }

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    const PhysicsLayers& Layers() const;
    void SetLayerCollision(int a, int b, bool collide);
    uint32_t DefaultRaycastMask() const;

    // Nearest hit along the ray within maxDistance (infinite: 100 km). A ray that starts
    // inside a collider does not hit that collider. The first form uses DefaultRaycastMask().
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity);
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit along the ray, nearest first, one per collider; the second form appends
    // them to `out`, for callers that keep their list from frame to frame.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    void RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& out,
                    uint32_t layerMask, QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching or inside the sphere, in creation order; the second form appends
    // them to `out`, for callers that keep their list from frame to frame.
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    void OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out, uint32_t layerMask = AllLayers,
                       QueryTriggers triggers = QueryTriggers::Collide);

    // Colliders whose body's or own box overlaps `box` (a broadphase test, no exact shapes),
    // appended to `out` in creation order. Cheap enough to run every step.
    void CollidersInBox(const Bounds& box, std::vector<Collider*>& out, uint32_t layerMask = AllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);

    // Counts of objects in the simulation, for tests and the inspector.
    size_t BodyCount() const;
    size_t ColliderCount() const;
    bool IsSimulated(const Collider& collider) const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Forget(Rigidbody& body); // from its destructor
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    bool IsConnected(const Joint& joint) const;

    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _syncAtFrameEnd = false;
};

} // namespace engine
