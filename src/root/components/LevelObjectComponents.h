#pragma once

#include "root/components/EngineRefs.h"

#include <memory>
#include <vector>

namespace Modules::Velmora {

class RopePartContainer;
class LavaSensorComponent;

struct Coin {
    int CoinsAmmount = 0;
};

// One-frame mark on a coin that was shot.
struct CoinsUIAmmountSignal {};

struct Bomb {
    float Radius = 0;
    float Force = 0;
    bool ImmuneToCollision = false;
};

struct Destructible {
    bool IsConsumeBullet = false;
    ColliderRef InnerObjectCollider;
    RigidbodyRef InnerObjectRbody;
    bool DestructByCollision = false;
    bool Collectable = false;
};

// Request to break a prop, raised by a blast.
struct KillDestructible {};

struct DynamicObject {
    RigidbodyRef Rigidbody;
};

struct CollectableItemDestroyedTag {};

using RopePartRef = engine::Ref<RopePartContainer>;

struct Rope {
    LineRendererRef LineRenderer;
    // The template's own list of links, shared with it rather than copied, so the list
    // outlives the template behaviour that is removed after the spawn.
    std::shared_ptr<std::vector<RopePartRef>> RopeParts;
    bool AlreadyCut = false;
    LineRendererRef ReserveRenderer;
    RopePartRef RemoveJointOnCut;
};

// One-frame request to cut the rope at the hit collider (may be empty).
struct RopeCutTag {
    ColliderRef PlaceForCut;
    engine::Vec3 HitDirection{0};
};

struct PrincessRope {};

struct Door {
    AnimatorRef Animator;
    TransformRef OpenPoint;
};

struct InteractableButton {
    RigidbodyRef RigidbodyForEnable;
    AnimatorRef Animator;
    bool Pressed = false; // shot once: it stays pushed in
};

struct LavaSensor {
    bool NowInLava = false;
    bool WasInLava = false;
    engine::Ref<Modules::Velmora::LavaSensorComponent> LavaSensorComponent;
};

// One-frame request kept for authored content; nothing in the game raises it.
struct DoRotateSignal {};

struct MayGoingRed {
    std::vector<RendererRef> Renderers;
    MaterialRef RedMaterial;
    MaterialRef GoingRedMaterial;
    bool GoingRed = false;
    bool AlreadyRed = false;
};

} // namespace Modules::Velmora
