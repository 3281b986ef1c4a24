#pragma once

#include <string_view>

namespace engine {

// The one policy for wiring mistakes, the code's own faults (a service nobody registered, a
// container binding missing, a stale handle): built with assertions (the debug and
// sanitizer presets) it writes the line to the log and stops the program, so the mistake
// cannot pass unseen; in release it writes the line the first time this site reports
// (`reported`) and returns, and the caller takes its safe way. The ECS layer, which knows
// nothing of the engine, follows the same rule (ecs/Diagnostics.h).
void WiringFault(bool& reported, std::string_view line);

} // namespace engine
