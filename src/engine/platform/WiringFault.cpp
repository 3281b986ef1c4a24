/*
 * Logs the line and aborts in assertion builds; with NDEBUG it logs only while `reported` is
 * false.
 */
#include "engine/platform/WiringFault.h"

#include "engine/platform/Log.h"

#include <cstdlib>

namespace engine {

void WiringFault(bool& reported, std::string_view line)
{
#ifndef NDEBUG
    Log::Error(line);
    std::abort();
#else
    if (reported)
        return;
    reported = true;
    Log::Error(line);
#endif
}

} // namespace engine
