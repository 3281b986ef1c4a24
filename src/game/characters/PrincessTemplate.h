#pragma once

#include "engine/content/Schema.h"
#include "game/characters/RagdollComponent.h"
#include "views/ViewElement.h"

#include <memory>
#include <vector>

namespace Modules::Velmora {

class GoingRedConfig;
class LavaSensorComponent;

// The princess: tied when the level starts, with her animator, the model root that turns to
// face where she walks, the material and particles of her rescue, and a ragdoll. Her view
// also needs a RigidbodyRef among its components: she walks by moving that body.
class PrincessTemplate : public ViewHub::ViewElement {
public:
    AnimatorRef Animator;
    TransformRef ModelRoot;
    MaterialRef HappyMaterial;
    RendererRef MeshRenderer;
    ParticlesRef LoveFx;
    RagdollComponent Ragdoll;
    ColliderRef HitTrigger;
    bool useRagdollColliders = false;
    // With a sensor, lava kills her and she fades to red through Renderers.
    engine::Ref<LavaSensorComponent> LavaSensor;
    std::vector<RendererRef> Renderers;
    MaterialRef RedMaterial;
    std::shared_ptr<const GoingRedConfig> goingRedConfig;

    static void Describe(engine::SchemaBuilder<PrincessTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
