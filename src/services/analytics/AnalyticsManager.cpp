#include "services/analytics/AnalyticsManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "services/analytics/IAnalyticsSdk.h"

#include <fmt/format.h>

namespace {

engine::Engine* CurrentEngine() { return engine::Engine::Current(); }

// The SDK once it is initialised. The game scene started without the bootstrap (screenshots,
// tests) never initialises it, so its events are dropped rather than sent early.
IAnalyticsSdk* Sdk()
{
    auto* engine = CurrentEngine();
    auto* sdk = engine ? engine->TryService<IAnalyticsSdk>() : nullptr;
    return sdk && sdk->IsInitialized() ? sdk : nullptr;
}

engine::Prefs* PrefsStore()
{
    auto* engine = CurrentEngine();
    return engine ? engine->TryService<engine::Prefs>() : nullptr;
}

} // namespace

AnalyticsManager::~AnalyticsManager()
{
    if (instance == this)
        instance = nullptr;
}

void AnalyticsManager::Send(std::string_view name)
{
    if (auto* sdk = Sdk())
        sdk->SendDesignEvent(name);
}

void AnalyticsManager::Send(std::string_view name, float value)
{
    if (auto* sdk = Sdk())
        sdk->SendDesignEvent(name, value);
}

int AnalyticsManager::ReadFlag(std::string_view key)
{
    auto* prefs = PrefsStore();
    return prefs ? prefs->GetInt(key, 0) : 0;
}

void AnalyticsManager::StoreFlag(std::string_view key)
{
    if (auto* prefs = PrefsStore()) {
        prefs->SetInt(key, 1);
        prefs->Save();
    }
}

void AnalyticsManager::AppStarts()
{
    if (ReadFlag(FirstLaunchKey) == 0)
        FirstLaunch();
    else if (ReadFlag(SecondLaunchKey) == 0)
        SecondLaunch();
}

void AnalyticsManager::FirstLaunch()
{
    Send("First launch");
    StoreFlag(FirstLaunchKey);
}

void AnalyticsManager::SecondLaunch()
{
    Send("Second launch");
    StoreFlag(SecondLaunchKey);
}

void AnalyticsManager::FirstShoot()
{
    Send("First shoot");
    StoreFlag(FirstShootKey);
}

void AnalyticsManager::FirstLevelComplete()
{
    Send("First level complete");
    StoreFlag(FirstLevelCompleteKey);
}

float AnalyticsManager::RealTime() const { return GetEngine().GetTime().unscaledTime; }

void AnalyticsManager::CheckLevel(int lvl) const
{
    if (lvl + 1 != currentLevel)
        engine::Log::Error("Wrong level number!");
}

void AnalyticsManager::LevelStarted(int lvl)
{
    levelStarted = RealTime();
    currentLevel = lvl + 1;
}

void AnalyticsManager::LevelRestarted() { levelStarted = RealTime(); }

void AnalyticsManager::LevelComplete(int lvl, int bullets)
{
    CheckLevel(lvl);
    float time = RealTime() - levelStarted;
    stringBuilder = fmt::format("Complete Level {} with time", lvl + 1);
    Send(stringBuilder, time);
    stringBuilder = fmt::format("Complete Level {} with bullets", lvl + 1);
    Send(stringBuilder, float(bullets));
    if (firstLevelComplete)
        return;
    firstLevelComplete = true;
    if (ReadFlag(FirstLevelCompleteKey) == 0)
        FirstLevelComplete();
}

void AnalyticsManager::LevelFailed(int lvl)
{
    CheckLevel(lvl);
    stringBuilder = fmt::format("Failed Level {} with time", lvl + 1);
    Send(stringBuilder, RealTime() - levelStarted);
}

void AnalyticsManager::Shoot()
{
    if (firstShoot)
        return;
    firstShoot = true;
    if (ReadFlag(FirstShootKey) == 0)
        FirstShoot();
}

void AnalyticsManager::SessionTime(float time) { Send("Session time ", time); }

void AnalyticsManager::OnCreated() { instance = this; }

void AnalyticsManager::OnPhysicsStep() { sessionTimer += GetEngine().GetTime().fixedDeltaTime; }

void AnalyticsManager::OnDestroyed()
{
    SessionTime(sessionTimer);
    if (instance == this)
        instance = nullptr;
}
