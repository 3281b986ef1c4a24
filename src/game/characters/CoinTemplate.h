#pragma once

#include "engine/content/Schema.h"
#include "views/ViewElement.h"

namespace Modules::Velmora {

// A coin worth _ammount coins. Its first child spins for ever, one turn every
// _roatationSpeed seconds; the child is authored standing at (90, 0, 0) so the spin is a
// turn about the vertical.
class CoinTemplate : public ViewHub::ViewElement {
public:
    int _ammount = 10;
    float _roatationSpeed = 2.5f;

    static void Describe(engine::SchemaBuilder<CoinTemplate>& s);

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::Velmora
