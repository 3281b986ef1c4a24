#pragma once

#include <string>
#include <string_view>

namespace engine {
class Prefs;
}

namespace Modules::Velmora {

// What the player has earned so far, kept in the preference store beside the level number:
// the best stars of every won level, and the coins and gems taken in won rounds. Shared by
// the round flow (which adds to it) and the level map (which shows it) as one service.
class PlayerRecords {
public:
    static constexpr std::string_view CoinsKey = "coins_total";
    static constexpr std::string_view GemsKey = "Collectable";
    // Stars are kept per level number: "level_stars_<n>".
    static std::string StarsKey(int level);

    explicit PlayerRecords(engine::Prefs& prefs) : _prefs(&prefs) {}

    // 0 for a level never won; a stored value outside 0 … 3 reads clamped.
    int Stars(int level) const;
    // Keeps the better of the stored stars and `stars` (never lowers them); true when raised.
    bool RecordStars(int level, int stars);
    int Coins() const;
    int Gems() const;
    // Adds to the saved totals (negative amounts are ignored) and writes the file.
    void AddTakings(int coins, int gems);

private:
    engine::Prefs* _prefs;
};

} // namespace Modules::Velmora
