/*
 * Turns a run's JSON report into a list of sentences in time order. Moments are collected from one
 * report list after another, each stamped with its frame and a running number, then sorted
 * together and printed with the time in seconds. Sounds carry most of the story, through a table
 * that maps a sound's name to a sentence. The keys and names looked up here have to match those
 * RunReport::Build writes.
 */
#include "app/RunStory.h"

#include "root/components/RoundOutcomeComponents.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace app {

namespace {

// One sentence of the story before sorting. Order keeps counting across the report lists, so
// within one frame the list read first is told first: a sound comes before a round ending.
struct Moment {
    int Frame;
    int Order; // what happened first within one frame
    std::string Text;
};

// Sounds that stand for something a player sees, with a pause after which the same sound
// tells something new (two steel sparks of one glancing arrow are one moment).
struct Telling {
    const char* Sound;
    const char* Text;
    // Counted in frames, and the gap must be larger: with 30, a sound at frame 100 silences one at
    // 130 but not one at 131. With 0, only a repeat in the same frame is dropped.
    int Quiet;
};
// A sound whose name is not in this table leaves no line in the story.
constexpr Telling Tellings[] = {
    {"bow_release", "You loose an arrow.", 0},
    {"rope_snap", "The arrow cuts a rope.", 10},
    {"hit_steel", "It glances off steel.", 30},
    {"hit_wood", "It thuds into wood.", 30},
    {"hit_straw", "It strikes a dummy.", 30},
    {"hit_ground", "It lands in the grass.", 30},
    {"explosion", "A bomb goes off.", 10},
    {"coin", "A coin pops out.", 10},
    {"cheer", "She reaches the door and slips out: saved!", 0},
};

} // namespace

// The report must be a JSON object, as value() throws on other types. Lists that are absent count
// as empty, but "stars" and "reason" are read with [] on a const object and so must exist once an
// ending is in "states"; Build writes both, null if need be.
std::vector<std::string> TellRun(const nlohmann::json& report)
{
    std::vector<Moment> moments;
    int order = 0;
    // Levels count from 0 in the report and from 1 for the player: level 0 is told as "Level 1".
    for (const auto& level : report.value("levels_spawned", nlohmann::json::array()))
        moments.push_back({level.value("frame", 0), order++,
                           fmt::format("Level {} is up; tap to start.", level.value("level", 0) + 1)});
    std::map<std::string, int> last;
    for (const auto& sound : report.value("sounds", nlohmann::json::array())) {
        const std::string name = sound.value("name", "");
        const int frame = sound.value("frame", 0);
        for (const Telling& t : Tellings) {
            if (name != t.Sound)
                continue;
            auto previous = last.find(name);
            if (previous == last.end() || frame - previous->second > t.Quiet)
                moments.push_back({frame, order++, t.Text});
            // Noted even when the sound was not told, so the pause runs from the latest one heard:
            // hits at 100, 120 and 140 with a pause of 30 make a single moment.
            last[name] = frame;
        }
    }
    for (const auto& frame : report.value("princess_freed", nlohmann::json::array()))
        moments.push_back({frame.get<int>(), order++, "The princess drops free and runs for the door."});
    for (const auto& shot : report.value("enemy_shots", nlohmann::json::array()))
        moments.push_back({shot.value("frame", 0), order++, "A crossbowman shoots at you."});
    // A kill in the frame the round is lost is the loss itself, told below.
    auto lostAt = [&](int frame) {
        for (const auto& state : report.value("states", nlohmann::json::array()))
            if (state.value("state", "") == "RoundFailedState" && state.value("frame", -1) == frame)
                return true;
        return false;
    };
    for (const auto& h : report.value("haptics", nlohmann::json::array()))
        if (h.value("pattern", "") == "BigVibrate" && !lostAt(h.value("frame", 0)))
            moments.push_back({h.value("frame", 0), order++, "A dummy goes down."});
    for (const auto& state : report.value("states", nlohmann::json::array())) {
        const std::string name = state.value("state", "");
        const int frame = state.value("frame", 0);
        if (name == "RoundCompletedState") {
            const auto& stars = report["stars"];
            moments.push_back({frame, order++,
                               stars.is_number() ? fmt::format("Won with {} star{}.", stars.get<int>(),
                                                               stars.get<int>() == 1 ? "" : "s")
                                                 : std::string("Won.")});
        } else if (name == "RoundFailedState") {
            const auto& reason = report["reason"];
            // A null reason becomes None, so the line gets its wording from LossReasonText either
            // way.
            const Modules::Velmora::LossReason why =
                reason.is_string() ? Modules::Velmora::LossReasonFromKey(reason.get<std::string>().c_str())
                                   : Modules::Velmora::LossReason::None;
            moments.push_back({frame, order++, fmt::format("Lost: {}", Modules::Velmora::LossReasonText(why))});
        }
    }
    std::stable_sort(moments.begin(), moments.end(), [](const Moment& a, const Moment& b) {
        return a.Frame != b.Frame ? a.Frame < b.Frame : a.Order < b.Order;
    });

    std::vector<std::string> lines;
    // Takes 60 frames as one second: frame 90 prints as 1.50 s.
    for (const Moment& m : moments)
        lines.push_back(fmt::format("{:6.2f} s  {}", m.Frame / 60.0, m.Text));
    // Added after the sort, so it stays the last line.
    if (report.value("outcome", "none") == "none")
        lines.push_back("The round had not ended when the run stopped.");
    return lines;
}

} // namespace app
