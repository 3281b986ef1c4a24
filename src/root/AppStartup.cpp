/*
 * Social platform start-up begins on creation, while analytics and the scene load wait for the
 * first frame. Both services are optional, and loading does not wait for the social platform's
 * callback.
 */
#include "root/AppStartup.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/IAnalyticsSdk.h"
#include "services/analytics/ISocialPlatform.h"

void AppStartup::OnCreated()
{
    auto* social = GetEngine().TryService<ISocialPlatform>();
    if (!social)
        return;
    if (social->IsInitialized())
        social->ActivateApp();
    else
        social->Init([this, token = Token()] {
            // The closure keeps its own token, so it can tell whether this behaviour is still
            // alive before touching it.
            if (token->Alive)
                InitCallback();
        });
}

void AppStartup::InitCallback()
{
    auto* social = GetEngine().TryService<ISocialPlatform>();
    if (social && social->IsInitialized())
        social->ActivateApp();
    else
        engine::Log::Warning("Failed to initialize the social platform SDK");
}

void AppStartup::OnFirstFrame()
{
    if (auto* analytics = GetEngine().TryService<IAnalyticsSdk>())
        analytics->Initialize();
    AnalyticsManager::AppStarts(GetEngine());
    LoadGame();
}

void AppStartup::LoadGame() { GetEngine().GetScene().LoadScene(GameSceneName); }
