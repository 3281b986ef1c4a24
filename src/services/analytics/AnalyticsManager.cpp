/*
 * Turns game moments into named design events, with a time, a bullet count or no value attached,
 * and drops them while the SDK is absent or not initialised. Every event passes through one of the
 * two Send overloads. One-time events are guarded by flags in the preference store, and the first
 * shot and first completed level also by a member that spares later lookups. LevelStarted has to
 * come before LevelComplete and LevelFailed, because it sets the start time and level number they
 * rely on.
 */
#include "services/analytics/AnalyticsManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "services/analytics/IAnalyticsSdk.h"

#include <fmt/format.h>

namespace {

// The SDK once it is initialised. The game scene started without the bootstrap (screenshots,
// tests) never initialises it, so its events are dropped rather than sent early.
IAnalyticsSdk* Sdk(engine::Engine& engine)
{
    auto* sdk = engine.TryService<IAnalyticsSdk>();
    return sdk && sdk->IsInitialized() ? sdk : nullptr;
}

} // namespace

AnalyticsManager::~AnalyticsManager()
{
    // Repeats the removal done in OnDestroyed, so Instance() cannot hand out this object after its
    // memory is gone, even if that callback did not run.
    _instances.Remove(this);
}

void AnalyticsManager::Send(engine::Engine& engine, std::string_view name)
{
    if (auto* sdk = Sdk(engine))
        sdk->SendDesignEvent(name);
}

void AnalyticsManager::Send(engine::Engine& engine, std::string_view name, float value)
{
    if (auto* sdk = Sdk(engine))
        sdk->SendDesignEvent(name, value);
}

int AnalyticsManager::ReadFlag(engine::Engine& engine, std::string_view key)
{
    auto* prefs = engine.TryService<engine::Prefs>();
    // A missing store reads the same as a flag that was never set.
    return prefs ? prefs->GetInt(key, 0) : 0;
}

void AnalyticsManager::StoreFlag(engine::Engine& engine, std::string_view key)
{
    if (auto* prefs = engine.TryService<engine::Prefs>()) {
        prefs->SetInt(key, 1);
        prefs->Save();
    }
}

void AnalyticsManager::AppStarts(engine::Engine& engine)
{
    // One call sends at most one launch event. The first run finds the first flag at 0, the second
    // run finds only the second flag at 0, and later runs find both set and send nothing.
    if (ReadFlag(engine, FirstLaunchKey) == 0)
        FirstLaunch(engine);
    else if (ReadFlag(engine, SecondLaunchKey) == 0)
        SecondLaunch(engine);
}

void AnalyticsManager::FirstLaunch(engine::Engine& engine)
{
    Send(engine, "First launch");
    StoreFlag(engine, FirstLaunchKey);
}

void AnalyticsManager::SecondLaunch(engine::Engine& engine)
{
    Send(engine, "Second launch");
    StoreFlag(engine, SecondLaunchKey);
}

void AnalyticsManager::FirstShoot(engine::Engine& engine)
{
    Send(engine, "First shoot");
    StoreFlag(engine, FirstShootKey);
}

void AnalyticsManager::FirstLevelComplete(engine::Engine& engine)
{
    Send(engine, "First level complete");
    StoreFlag(engine, FirstLevelCompleteKey);
}

float AnalyticsManager::RealTime() const { return GetEngine().GetTime().unscaledTime; }

void AnalyticsManager::CheckLevel(int lvl) const
{
    // Levels are passed in counted from 0 but kept counted from 1: LevelStarted(3) stores 4, and
    // LevelComplete(3) matches because 3 + 1 is 4. A mismatch is only logged; the caller still
    // sends its events.
    if (lvl + 1 != currentLevel)
        engine::Log::Error("Wrong level number!");
}

void AnalyticsManager::LevelStarted(int lvl)
{
    levelStarted = RealTime();
    currentLevel = lvl + 1;
}

// Only the clock restarts; currentLevel stays, so the checks at the end of the level still hold.
void AnalyticsManager::LevelRestarted() { levelStarted = RealTime(); }

void AnalyticsManager::LevelComplete(int lvl, int bullets)
{
    CheckLevel(lvl);
    float time = RealTime() - levelStarted;
    stringBuilder = fmt::format("Complete Level {} with time", lvl + 1);
    Send(GetEngine(), stringBuilder, time);
    stringBuilder = fmt::format("Complete Level {} with bullets", lvl + 1);
    Send(GetEngine(), stringBuilder, float(bullets));
    // The member stops repeats within this instance without reading the store; the stored flag
    // stops them across runs.
    if (firstLevelComplete)
        return;
    firstLevelComplete = true;
    if (ReadFlag(GetEngine(), FirstLevelCompleteKey) == 0)
        FirstLevelComplete(GetEngine());
}

void AnalyticsManager::LevelFailed(int lvl)
{
    CheckLevel(lvl);
    stringBuilder = fmt::format("Failed Level {} with time", lvl + 1);
    Send(GetEngine(), stringBuilder, RealTime() - levelStarted);
}

void AnalyticsManager::Shoot()
{
    if (firstShoot)
        return;
    firstShoot = true;
    if (ReadFlag(GetEngine(), FirstShootKey) == 0)
        FirstShoot(GetEngine());
}

void AnalyticsManager::SessionTime(float time) { Send(GetEngine(), "Session time ", time); }

void AnalyticsManager::OnCreated() { _instances.Add(this); }

// Adds up physics steps, so the session length follows simulated time, whereas level times use the
// unscaled clock.
void AnalyticsManager::OnPhysicsStep() { sessionTimer += GetEngine().GetTime().fixedDeltaTime; }

void AnalyticsManager::OnDestroyed()
{
    SessionTime(sessionTimer);
    _instances.Remove(this);
}
