#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace app {

// A run report told as a player would tell the round: the shots, what they hit, the ropes
// cut, the princess's way to the door and how it ended ("Won with 3 stars."). One line per
// moment, each starting with the time into the run.
std::vector<std::string> TellRun(const nlohmann::json& report);

} // namespace app
