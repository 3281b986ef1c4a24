#pragma once

#include <string_view>

namespace engine {
class Behaviour;
}

namespace Modules::BaseAds {

// Adds one advertising event of `provider` (named by its type) to the run report of the
// provider's engine (a no-op when no report is recorded).
void RecordAdEvent(const engine::Behaviour& provider, std::string_view event);

} // namespace Modules::BaseAds
