#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "root/ISystemsProvider.h"

#include <memory>

namespace Modules::Velmora::Shooting {
class AimingConfig;
class ShootingConfig;
} // namespace Modules::Velmora::Shooting

namespace Modules::Velmora {

class DummyDestructForceConfig;
class GoingRedConfig;
class ParticlesCollection;
class PrincessConfig;

// The game module ("sd"): aiming, shooting, hits, round flow and their end-frame removals.
// Its configuration assets are handed to the systems that use them.
class VelmoraProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    static void Describe(engine::SchemaBuilder<VelmoraProvider>& s);

    // Unset shooting assets leave their systems on the built-in tuning.
    std::shared_ptr<const Shooting::AimingConfig> _aimingConfig;
    std::shared_ptr<const Shooting::ShootingConfig> _shootingConfig;
    std::shared_ptr<const DummyDestructForceConfig> _destructForceConfig;
    std::shared_ptr<const ParticlesCollection> _particlesCollection;
    std::shared_ptr<const PrincessConfig> _princessConfig;
    std::shared_ptr<const GoingRedConfig> _goingRedConfig;
};

} // namespace Modules::Velmora
