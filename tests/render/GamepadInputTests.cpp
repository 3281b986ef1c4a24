// The controller's left stick as a drag from the middle of the screen.

#include "render/GamepadInput.h"

#include <gtest/gtest.h>

namespace {

TEST(GamepadDrag, TheStickDragsFromTheMiddleByItsDeflectionPastTheDeadZone)
{
    const engine::Vec2 screen(1280, 720), middle(640, 360);
    struct Case {
        engine::Vec2 stick, point;
    };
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

} // namespace
