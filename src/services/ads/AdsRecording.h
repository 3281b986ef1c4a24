#pragma once

#include <string_view>

namespace Modules::BaseAds {

// Adds one advertising event to the run report (a no-op when no report is recorded).
void RecordAdEvent(std::string_view provider, std::string_view event);

} // namespace Modules::BaseAds
