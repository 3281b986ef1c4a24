#pragma once

// Records of a projectile's flight and hits. BulletCollided and BulletHit live for the
// frame of the hit; BulletStuckTag is a request from the hit systems that the stuck
// handling turns into BulletStuck in the next frame.

#include "ecs/EntityHandle.h"
#include "game/characters/RagdollComponent.h"
#include "root/components/EngineRefs.h"
#include "root/components/ProjectileComponents.h"

namespace Modules::Velmora {

// One-frame, on the projectile: its ray met a collider this frame. Other is the entity
// owning that collider, or the null entity for level geometry.
struct BulletCollided {
    engine::Vec3 HitPoint{0};
    engine::Vec3 HitNormal{0};
    ecs::Entity Other;
    ColliderRef Collider; // what the flight met
};

// One-frame, on the entity that was hit. Several hits in one frame leave the last one.
struct BulletHit {
    ecs::Entity Bullet;          // the projectile; may be gone by the time a reader looks
    engine::Vec3 HitPoint{0};
    engine::Vec3 HitDirection{0}; // the projectile's direction at the hit
    float Impulse = 0;
    ColliderRef OtherCollider;   // the collider the ray met
    Velmora::Bullet BulletComponent; // the projectile's record at the hit
};

// Request on a projectile: stick into Other (a copy of the hit body's ragdoll comes along
// so that the limb can be torn off with the arrow in it).
struct BulletStuckTag {
    ColliderRef Other;
    Velmora::RagdollComponent RagdollComponent;
    bool HasRagdoll = false;
};

// On a projectile stuck in a body: it no longer moves, casts rays or spins. For `timer`
// seconds it pushes ParentRigidbody along Direction; then the limb comes off with it.
struct BulletStuck {
    float timer = 0;
    RigidbodyRef ParentRigidbody;
    ColliderRef ParentCollider;
    engine::Vec3 Direction{0};
    Velmora::RagdollComponent RagdollComponent;
    bool tearedOff = false;
    bool HasRagdoll = false;
};

} // namespace Modules::Velmora
