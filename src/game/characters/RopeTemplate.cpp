/*
 * Turns an authored rope into components when its view spawns: the lines, links and cut joint go
 * into Rope, and a flag adds PrincessRope.
 */
#include "game/characters/RopeTemplate.h"

#include "ecs/Entity.h"
#include "engine/graphics/LineRenderer.h"

#include <memory>

namespace Modules::Velmora {

void RopeTemplate::Describe(engine::SchemaBuilder<RopeTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("LineRenderer", &RopeTemplate::LineRenderer)
        .Field("ReserveRenderer", &RopeTemplate::ReserveRenderer)
        .Field("parts", &RopeTemplate::parts)
        .Field("RemoveJointOnCut", &RopeTemplate::RemoveJointOnCut)
        .Field("PrincessRope", &RopeTemplate::PrincessRope);
}

// Meant to run once: the move leaves parts empty, so a second spawn would hand over no links.
void RopeTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    auto& rope = world.Get<Rope>(entity);
    rope.LineRenderer = LineRenderer;
    // The list itself moves over: this behaviour is removed right after the spawn.
    rope.RopeParts = std::make_shared<std::vector<RopePartRef>>(std::move(parts));
    rope.ReserveRenderer = ReserveRenderer;
    rope.RemoveJointOnCut = RemoveJointOnCut;
    // The qualified name is needed because the bool member hides the component type of the same
    // name.
    if (PrincessRope)
        world.Get<Velmora::PrincessRope>(entity);
}

} // namespace Modules::Velmora
