#pragma once

namespace app {

// The velmora command line: play, run, validate, screenshot, bench-render.
int RunCli(int argc, char** argv);

} // namespace app
