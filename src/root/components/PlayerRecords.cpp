/*
 * Reads each value from the preference store on demand and keeps no copy, so a stored value out of
 * range is corrected on reading. Both writers save the file at once, and skip it when nothing
 * would be gained.
 */
#include "root/components/PlayerRecords.h"

#include "engine/platform/Prefs.h"

#include <algorithm>
#include <climits>

namespace Modules::Velmora {

namespace {
constexpr int MaxStars = 3;

// A total never wraps round, however long the player plays (or whatever the file held).
int SaturatingAdd(int total, int amount)
{
    // Summed as long long, since int would overflow first: INT_MAX plus 5 gives 2147483652, which
    // the next line caps at 2147483647.
    const long long sum = std::max(0LL, (long long)total) + std::max(0, amount);
    return int(std::min<long long>(sum, INT_MAX));
}
} // namespace

std::string PlayerRecords::StarsKey(int level) { return "level_stars_" + std::to_string(level); }

int PlayerRecords::Stars(int level) const { return std::clamp(_prefs->GetInt(StarsKey(level), 0), 0, MaxStars); }

bool PlayerRecords::RecordStars(int level, int stars)
{
    stars = std::clamp(stars, 0, MaxStars);
    // An equal score writes nothing: with 2 stored, 2 returns false and 3 is saved.
    if (level < 0 || stars <= Stars(level))
        return false;
    _prefs->SetInt(StarsKey(level), stars);
    _prefs->Save();
    return true;
}

int PlayerRecords::Coins() const { return std::max(0, _prefs->GetInt(CoinsKey, 0)); }

int PlayerRecords::Gems() const { return std::max(0, _prefs->GetInt(GemsKey, 0)); }

void PlayerRecords::AddTakings(int coins, int gems)
{
    if (coins <= 0 && gems <= 0)
        return;
    _prefs->SetInt(CoinsKey, SaturatingAdd(Coins(), coins));
    _prefs->SetInt(GemsKey, SaturatingAdd(Gems(), gems));
    _prefs->Save();
}

} // namespace Modules::Velmora
