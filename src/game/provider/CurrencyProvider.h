#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "root/ISystemsProvider.h"

#include <memory>

namespace Modules::Velmora {

// The currency changed this frame. One-frame; nothing raises it yet.
struct CurrencyChangedSignal {};

// The currency module ("currency"): no systems, only the end-frame removal of its signal.
class CurrencyProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    static void Describe(engine::SchemaBuilder<CurrencyProvider>&) {}
};

} // namespace Modules::Velmora
