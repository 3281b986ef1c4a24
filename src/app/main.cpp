/*
 * Declares the command line with CLI11, parses it, then prints a fixed notice and exits with 0.
 */
#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    CLI::App app{"Velmora: a physics archery game. Cut the ropes, save the princess."};
    app.set_version_flag("--version", std::string("velmora ") + VELMORA_VERSION);
    // Running without a subcommand is accepted.
    app.require_subcommand(0, 1);
    auto* play = app.add_subcommand("play", "Open the game window and play");
    auto* run = app.add_subcommand("run", "Run the game without a window (tests, replays)");
    bool headless = false;
    run->add_flag("--headless", headless, "Use the null presentation backend");
    auto* validate = app.add_subcommand("validate", "Check every asset and report each problem");
    std::vector<std::string> paths;
    validate->add_option("paths", paths, "Asset files or folders (default: all of assets/)");
    // This macro can return from main itself: with 0 after --help or --version, with an error code
    // after a bad argument.
    CLI11_PARSE(app, argc, argv);
    (void)play;
    std::puts("Velmora is not playable yet: the engine is still being built.");
    return 0;
}
