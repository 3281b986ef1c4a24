// Leaving the game from the window: Escape and the window's close button both ask the
// engine to quit.

#include "support/EngineFixture.h"

#include "render/GlPresentation.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowQuit, EscapeAndClosingTheWindowRequestAQuit)
{
    // Each pass builds a new engine and window, so a quit requested by Escape cannot make the
    // close pass succeed.
    for (const bool escape : {true, false}) {
        testsupport::HeadlessEngine game;
        render::GlPresentationOptions options;
        options.Hidden = true;
        options.VSync = false;
        options.EnableOverlay = false;
        options.Width = 64;
        options.Height = 48;
        render::GlPresentation window(game.Engine, options);
        if (!window.Open())
            GTEST_SKIP() << "no window can be opened here";
        SDL_Event event{};
        if (escape) {
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_ESCAPE;
        } else {
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            // A window event names its window by SDL id, so the close is addressed to this window.
            event.window.windowID = SDL_GetWindowID(window.Window());
        }
        // The event waits in SDL's queue until BeginFrame handles it; no engine step is needed for
        // the quit request to appear.
        SDL_PushEvent(&event);
        window.BeginFrame();
        EXPECT_TRUE(game.Engine.QuitRequested()) << (escape ? "Escape" : "close");
    }
}

} // namespace
