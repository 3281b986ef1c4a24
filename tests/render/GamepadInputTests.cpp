// A game controller as the pointer: the stick as a drag from the middle of the screen, A
// letting go, through SDL's virtual controller (no hardware needed).

#include "render/GamepadInput.h"
#include "support/EngineFixture.h"

#include "engine/platform/Input.h"

#include <gtest/gtest.h>

namespace {

TEST(GamepadDrag, TheStickDragsFromTheMiddleByItsDeflectionPastTheDeadZone)
{
    const engine::Vec2 screen(1280, 720), middle(640, 360);
    struct Case {
        engine::Vec2 stick, point;
    };
    // The last case has a length of about 1 split over both axes: 0.7071 * 144 is about 101.8 each
    // way. A diagonal push therefore drags as far as a straight one, not further.
    const Case cases[] = {
        {{0, 0}, middle},
        {{0.1f, -0.1f}, middle},                  // inside the dead zone
        {{-1, 0}, middle + engine::Vec2(-144, 0)}, // full left: a fifth of the height
        {{0, 1}, middle + engine::Vec2(0, 144)},
        {{0.7071f, 0.7071f}, middle + engine::Vec2(101.8f, 101.8f)},
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = render::GamepadInput::DragPoint(c.stick, screen);
        EXPECT_NEAR(p.x, c.point.x, 0.5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(p.y, c.point.y, 0.5f) << c.stick.x << "," << c.stick.y;
    }
}

TEST(GamepadPlay, AVirtualControllersStickDrawsAndItsAButtonLetsGo)
{
    testsupport::HeadlessEngine game;
    engine::Input input;
    input.SetScreenSize({1280, 720});
    render::GamepadInput pad;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    // SDL reports failure with a negative index; a platform without virtual joysticks skips the
    // test instead of failing it.
    if (index < 0)
        GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // One frame in the order the pad needs: pump so that SDL turns the virtual device's new state
    // into events, hand each event to the pad, then let Update write the pointer into input.
    auto frame = [&] {
        SDL_Event event;
        SDL_PumpEvents();
        while (SDL_PollEvent(&event))
            pad.HandleEvent(event);
        pad.Update(game.Engine, input);
    };
    frame(); // the controller arrives
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    frame();
    EXPECT_TRUE(input.GetPointer()) << "the deflection presses";
    // The stick has not moved, so the drag must hold its point: 640 - 144 = 496 across and 360
    // down.
    frame();
    EXPECT_NEAR(input.PointerPosition().x, 640 - 144, 1.0f);
    EXPECT_NEAR(input.PointerPosition().y, 360, 1.0f);

    // The stick is still fully left here, so A has to win over a deflection that would otherwise
    // keep pressing.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    frame();
    EXPECT_FALSE(input.GetPointer()) << "A lets go";
    // Both changes come before the same frame, so the pad never sees A released with the stick
    // still deflected, which would press again.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    frame();
    EXPECT_FALSE(input.GetPointer()) << "a centred stick draws nothing";

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
}

} // namespace
