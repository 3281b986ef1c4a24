#pragma once

#include <string>
#include <string_view>

namespace ecs {

class ISystem;

// Wiring mistakes (a stale handle read, an over-long filter, a service nobody registered)
// are written as one line to the sink: standard error until the ECS host points it at the
// engine's log.
using DiagnosticSink = void (*)(std::string_view line);
void SetDiagnosticSink(DiagnosticSink sink);

// The class name of the system running now, else of the one being built (from its
// constructor until it joins a group); "no system" when there is neither.
std::string RunningSystemName();
std::string SystemName(const ISystem& system);

namespace detail {
// Reports a wiring mistake. Built with assertions (the debug and sanitizer presets): writes
// the line and stops the program, so the mistake cannot pass as "nothing happens".
// Otherwise writes it the first time this site reports (`reported`) and returns, and the
// caller takes its safe fallback.
void WiringFault(bool& reported, const std::string& line);

// Set by Systems::Run and Init around each system they call.
extern const ISystem* runningSystem;
// Set by ISystem's constructor; cleared when that system joins a group or is destroyed.
extern const ISystem* buildingSystem;
} // namespace detail

} // namespace ecs
