// The system OpenGL driver (unloaded at exit, so its stacks cannot even be named) and SDL's
// desktop-bus connection keep a few allocations until the process ends. They are not ours
// and cannot be suppressed by name, so leak checking is off for this GL test program only;
// the sanitizers' other checks stay on, and the engine tests cover our code for leaks.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}
