#pragma once

#include "engine/math/Math.h"
#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"

#include "engine/core/Behaviour.h"

namespace Modules::Velmora {

// The model of a limb that can be torn off a character: kept inactive inside the body,
// with its own kinematic, gravity-free body and a disabled collider, until TearOff swaps
// it in for the body part it stands for.
class Limb : public engine::Behaviour {
public:
    ColliderRef ParentCollider;  // the body part this limb is cut from
    ColliderRef ChildCollider;   // a further body part that belongs to the limb
    TransformRef Root;           // the torn limb becomes a child of Root's parent
    RendererRef ParentRenderer;  // the body's drawing of the limb
    RigidbodyRef rBody;
    ColliderRef selfCollider;
    ParticlesRef bloodFx;
    ParticlesRef blackFx;        // authored; not played when the limb comes off
    bool IsHead = false;
    bool tearedOff = false;

    static void Describe(engine::SchemaBuilder<Limb>& s);

    // Once only: hides the part, takes its collider out, and lets the limb model fall free
    // under Root's parent, bleeding.
    void TearOff();
    // TearOff, then flings the limb away from origin (an acceleration of 500 at origin).
    void TearOff(const engine::Vec3& origin);
    void Bleed();
};

} // namespace Modules::Velmora
