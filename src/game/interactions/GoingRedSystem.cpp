/*
 * Runs a material change in two stages: the first loop starts it for characters whose lava flag is
 * set, and the second fades the colour and then swaps in the final material. GoingRed marks a fade
 * in progress and AlreadyRed a finished one, which keeps a character from starting twice.
 */
#include "game/interactions/GoingRedSystem.h"

#include "bridges/SharedMaterial.h"
#include "ecs/Entity.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "game/characters/GoingRedConfig.h"
#include "root/TimeService.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

GoingRedSystem::GoingRedSystem(ecs::World& world, std::shared_ptr<const GoingRedConfig> config)
    : _config(std::move(config)), sensorFilter(world.Filter<LavaSensor, MayGoingRed>().End()),
      mayGoingRedFilter(world.Filter<MayGoingRed>().End())
{
}

void GoingRedSystem::Run(ecs::Systems&)
{
    const float targetGB = _config ? _config->TargetGB : 0.3f;
    const float speed = _config ? _config->Speed : 1.0f;
    for (ecs::Entity entity : sensorFilter) {
        auto& red = entity.Get<MayGoingRed>();
        if (!entity.Get<LavaSensor>().WasInLava || red.AlreadyRed || red.GoingRed)
            continue;
        red.GoingRed = true;
        for (const RendererRef& ref : red.Renderers)
            if (engine::Renderer* renderer = ref.Get())
                PutMaterial(*renderer, red.GoingRedMaterial);
        // The fade only subtracts, so it needs full green and blue to begin with.
        if (engine::Material* material = red.GoingRedMaterial.Get())
            material->Colour = engine::Color::White();
    }
    for (ecs::Entity entity : mayGoingRedFilter) {
        auto& red = entity.Get<MayGoingRed>();
        if (!red.GoingRed)
            continue;
        engine::Material* material = red.GoingRedMaterial.Get();
        // Testing green is enough, as blue starts equal and falls by the same step. With speed 1
        // and target 0.3 the fade takes about 0.7 seconds. A missing material skips the fade and
        // goes straight to the red one.
        if (material && material->Colour.g > targetGB) {
            const float step = speed * timeService->DeltaTime;
            material->Colour.g -= step;
            material->Colour.b -= step;
            continue;
        }
        for (const RendererRef& ref : red.Renderers)
            if (engine::Renderer* renderer = ref.Get())
                PutMaterial(*renderer, red.RedMaterial);
        red.AlreadyRed = true;
        red.GoingRed = false;
    }
}

} // namespace Modules::Velmora
