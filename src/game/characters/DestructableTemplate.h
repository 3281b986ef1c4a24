#pragma once

#include "engine/content/Schema.h"
#include "root/components/EngineRefs.h"
#include "views/ViewElement.h"

namespace Modules::Velmora {

// A breakable prop, with the object inside it that is freed when it breaks. It also kills
// a dummy it crashes into.
class DestructableTemplate : public ViewHub::ViewElement {
public:
    bool _IsConsumeBullet = true;
    ColliderRef innerObjectCollider;
    RigidbodyRef innerObjectRbody;
    bool DestructByCollision = false;
    bool Collectable = false;

    static void Describe(engine::SchemaBuilder<DestructableTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
