/*
 * Names systems for messages and sends wiring faults to a replaceable sink. The two system
 * pointers are shared state set elsewhere, and the running system takes precedence over the one
 * being built.
 */
#include "ecs/Diagnostics.h"

#include "ecs/ISystem.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace ecs {

namespace {
void WriteToStderr(std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); }
DiagnosticSink sink = &WriteToStderr;
} // namespace

const ISystem* detail::runningSystem = nullptr;
const ISystem* detail::buildingSystem = nullptr;

void SetDiagnosticSink(DiagnosticSink newSink) { sink = newSink ? newSink : &WriteToStderr; }

std::string SystemName(const ISystem& system)
{
    const char* mangled = typeid(system).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The name is already copied, and free accepts the null left by a failed demangle.
    std::free(demangled);
    return name;
}

std::string RunningSystemName()
{
    // typeid of a system whose constructor runs names the class of that constructor.
    if (const ISystem* system = detail::runningSystem ? detail::runningSystem : detail::buildingSystem)
        return SystemName(*system);
    return "no system";
}

void detail::WiringFault(bool& reported, const std::string& line)
{
#ifndef NDEBUG
    sink(line);
    // Standard error gets the line too, unless the sink has just written it there.
    if (sink != &WriteToStderr)
        WriteToStderr(line);
    std::abort();
#else
    if (reported)
        return;
    // The flag belongs to the caller, so each site stays silent after its first report.
    reported = true;
    sink(line);
#endif
}

} // namespace ecs
