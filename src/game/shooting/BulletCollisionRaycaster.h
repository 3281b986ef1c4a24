#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "root/TimeService.h"

#include <memory>
#include <optional>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
class PhysicsWorld;
class Transform;
} // namespace engine

namespace Modules::Velmora::Shooting {

class ShootingConfig;

// Each flying projectile casts a ray from its tip along its flight, as far as it will fly
// this frame, before it moves. A hit marks the projectile (BulletCollided) and, when the
// collider belongs to an entity, hands that entity a BulletHit. The player's own arrows
// pass through the player. With ThripleRaycasing a miss is tried again 0.4 units nearer the
// camera and then 0.4 units farther, so that things a little off the plane are hit too.
class BulletCollisionRaycaster : public ecs::IRunSystem {
public:
    static constexpr float SideRayOffset = 0.4f;

    // The main camera of `engine` is looked up once, here; rays are cast in its physics.
    BulletCollisionRaycaster(ecs::World& world, std::shared_ptr<const ShootingConfig> config, engine::Engine* engine);
    void Run(ecs::Systems& systems) override;

    // The ray (or three) a projectile casts from `tip` along `direction` for `length`; the
    // side rays sit off the plane toward and away from `camera`. The aim preview uses it too,
    // so the two never disagree.
    static std::optional<engine::RaycastHit> CastShot(engine::PhysicsWorld& physics, const ShootingConfig& config,
                                                      const engine::Vec3& tip, const engine::Vec3& direction,
                                                      float length, const engine::Vec3& camera);
    // The camera position the side rays are taken from (a far side view without a camera).
    static engine::Vec3 CameraPosition(engine::Engine* engine);

private:
    void Collide(ecs::Entity projectile);
    engine::Vec3 CameraPosition();

    std::shared_ptr<const ShootingConfig> _config;
    engine::Engine* _engine; // not owned; outlives the world
    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& _filter;
    engine::Ref<engine::Transform> cameraTransform;
    std::optional<engine::RaycastHit> _hit; // reused for every ray
};

} // namespace Modules::Velmora::Shooting
