#pragma once

#include "engine/content/Schema.h"
#include "game/characters/RopePartContainer.h"
#include "root/components/LevelObjectComponents.h"
#include "views/ViewElement.h"

#include <vector>

namespace Modules::Velmora {

// A gameplay rope: its links in chain order, the line that draws it, a spare line for the
// half that comes away when it is cut, and a link whose joint also goes on a cut.
class RopeTemplate : public ViewHub::ViewElement {
public:
    LineRendererRef LineRenderer;
    LineRendererRef ReserveRenderer;
    std::vector<RopePartRef> parts;
    RopePartRef RemoveJointOnCut;
    bool PrincessRope = false;

    static void Describe(engine::SchemaBuilder<RopeTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
