/*
 * Installs a callback that turns one aim request into a plan. It finds the running game world,
 * picks the tuning and leaves the calculation to ScriptedAim. World and tuning are looked up anew
 * for each request.
 */
#include "app/ScriptedAimHook.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScriptedInput.h"
#include "game/provider/VelmoraProvider.h"
#include "game/shooting/AimingConfig.h"
#include "game/shooting/ScriptedAim.h"
#include "game/shooting/ShootingConfig.h"
#include "root/EcsStartup.h"

namespace app {

void InstallAimPlanner(engine::ScriptedInput& script, engine::Engine& engine)
{
    // The engine is captured by reference, so it must outlive the use of this planner.
    script.AimPlanner = [&engine](const engine::ScriptedInput::AimRequest& request,
                                  std::string& problem) -> std::optional<engine::ScriptedInput::AimPlan> {
        using namespace Modules::Velmora;
        auto* host = engine.GetScene().FindBehaviour<EcsStartup>();
        if (!host || !host->World()) {
            problem = "no game running to aim in";
            return std::nullopt;
        }
        const VelmoraProvider* game = nullptr;
        // The first matching provider wins; later ones are ignored.
        for (const auto& entry : host->_systemProviders)
            if (!game)
                game = dynamic_cast<const VelmoraProvider*>(entry.Get());
        // Each config falls back to its defaults separately, also when no provider matched.
        static const Shooting::AimingConfig defaultAiming;
        static const Shooting::ShootingConfig defaultShooting;
        const auto& aiming = game && game->_aimingConfig ? *game->_aimingConfig : defaultAiming;
        const auto& shooting = game && game->_shootingConfig ? *game->_shootingConfig : defaultShooting;
        // Scaled game time: a 0.02 s frame at timeScale 0.5 gives 0.01.
        const float frameDelta = float(engine.Options().FrameDelta) * engine.GetTime().timeScale;
        return Shooting::ScriptedAim::Make(*host->World(), aiming, shooting, frameDelta, request, problem);
    };
}

} // namespace app
