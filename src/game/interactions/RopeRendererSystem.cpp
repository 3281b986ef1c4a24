/*
 * Rebuilds each rope's line on every run from the links that still exist, walking the chain once
 * to count them and once to place the points.
 */
#include "game/interactions/RopeRendererSystem.h"

#include "ecs/Entity.h"
#include "engine/graphics/LineRenderer.h"
#include "game/characters/RopePartContainer.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

RopeRendererSystem::RopeRendererSystem(ecs::World& world) : filter(world.Filter<Rope>().End()) {}

void RopeRendererSystem::Run(ecs::Systems&)
{
    for (ecs::Entity e : filter) {
        const Rope& rope = e.Get<Rope>();
        engine::LineRenderer* line = rope.LineRenderer.Get();
        if (!line)
            continue;
        // A rope without a parts list gets an empty line, so points from an earlier run do not
        // linger.
        if (!rope.RopeParts) {
            line->SetPositionCount(0);
            continue;
        }
        // Links that are gone (a level torn down under the rope) are left out of the line.
        int count = 0;
        for (const RopePartRef& part : *rope.RopeParts)
            count += part ? 1 : 0;
        // Must match the points written below: five parts with the third gone give a count of 4,
        // filled at 0 to 3.
        line->SetPositionCount(count);
        int i = 0;
        for (const RopePartRef& part : *rope.RopeParts)
            if (RopePartContainer* link = part.Get())
                line->SetPosition(i++, link->GetTransform().DrawPosition(_time->PhysicsBlend));
    }
}

} // namespace Modules::Velmora
