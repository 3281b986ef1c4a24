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

    // The rays of one projectile's frame, as Run casts them: from `tip` along `direction`
    // for `length`, and with ThripleRaycasing the two side rays off the line from `camera`.
    // The aim preview and predictions of where a flight will end use it too, so they never
    // disagree with the arrow.
    static std::optional<engine::RaycastHit> CastFlight(engine::PhysicsWorld& physics, const ShootingConfig& config,
                                                        const engine::Vec3& tip, const engine::Vec3& direction,
                                                        float length, const engine::Vec3& camera);
    // Where the main camera stands, looked up again if the one taken first has gone.
    static engine::Vec3 CameraPosition(engine::Engine* engine, engine::Ref<engine::Transform>& cached);

private:
    void Collide(ecs::Entity projectile);

    std::shared_ptr<const ShootingConfig> _config;
    engine::Engine* _engine; // not owned; outlives the world
    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& _filter;
    engine::Ref<engine::Transform> cameraTransform;
    std::optional<engine::RaycastHit> _hit; // reused for every ray
};

} // namespace Modules::Velmora::Shooting
