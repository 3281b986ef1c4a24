/*
 * Turns SIGTERM and SIGINT into one process-wide flag that the run polls.
 */
#include "engine/platform/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {

std::atomic<bool> g_quit{false};

// A handler can interrupt code that holds a lock or is allocating, so it does nothing but store
// the flag.
extern "C" void OnQuitSignal(int) { g_quit.store(true, std::memory_order_relaxed); }

} // namespace

void QuitSignals::Install()
{
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    action.sa_flags = SA_RESETHAND; // the second one is not caught
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Requested() { return g_quit.load(std::memory_order_relaxed); }

} // namespace engine
