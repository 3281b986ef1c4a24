// Screen-wide pointer signals and per-view presses.

#include "views/ViewTestHost.h"

#include "bridges/InputComponents.h"
#include "bridges/UPointerListener.h"
#include "bridges/UserInputSystems.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace Modules::UserInput;
using viewtest::HostTest;

namespace {

// Checks that pointer input turns into the right ECS signals on the right frames. Script queues
// timed events for the shared Input, Run hosts the input module with a probe behind it, and Step
// plays the frames. The probe writes one string per frame into Frames, so a whole sequence can be
// compared at once. Presses on a view come either from direct calls to its UPointerListener or
// from a click that the event system resolves against a collider.
class PointerInput : public HostTest {
protected:
    PointerInput()
    {
        // The same Input is both a module and a service, and scripts write into it too, so all of
        // them share one pointer state.
        Input = std::make_shared<engine::Input>();
        Engine.AddModule(Input);
        Engine.SetService(Input);
    }

    void Script(const std::string& events)
    {
        auto script = engine::ScriptedInput::FromText(R"({"events": [)" + events + "]}", "test.json", Input);
        // A failed ASSERT leaves only this helper; the test that called it runs on without a
        // script.
        ASSERT_TRUE(script);
        Engine.AddModule(script);
    }

    // Starts the input module with a probe after it that writes each frame's signals as
    // letters: D = OnScreenTapDown, U = OnScreenTapUp, H = OnScreenHold, P = PointerDown.
    void Run()
    {
        auto input = Config<UserInputSystems>("config/input.json", R"({"type": "UserInputSystems"})");
        Host({input, Probe([this](ecs::World& world) {
                  std::string frame;
                  // One letter per entity, so two PointerDown in a frame would read "PP". Letters
                  // follow the order of these calls, not of the events: a release followed by a
                  // press reads "UH".
                  auto letters = [&](ecs::Filter& filter, char letter) { frame.append(filter.Count(), letter); };
                  letters(world.Filter<OnScreenTapDown>().End(), 'D');
                  letters(world.Filter<OnScreenTapUp>().End(), 'U');
                  letters(world.Filter<OnScreenHold>().End(), 'H');
                  letters(world.Filter<PointerDown>().End(), 'P');
                  Frames.push_back(frame);
                  // Pushed every frame so that the index is the frame number; the entry means
                  // something only while the pointer is held.
                  Holds.push_back(world.Filter<OnScreenHold>().End().First());
              })});
    }

    std::shared_ptr<engine::Input> Input;
    std::vector<std::string> Frames;
    std::vector<ecs::Entity> Holds;
};


TEST_F(PointerInput, SignalsFollowThePrimaryPointerFrameByFrame)
{
    // One script: each case starts at a multiple of ten frames, from an idle pointer.
    struct Case {
        const char* Name;
        std::vector<std::pair<int, const char*>> Events; // frame within the case, event type
        std::vector<std::string> Frames;
    };
    // The hold follows the pointer's state at the end of the frame: a press released within its
    // own frame gives "DU" with no H.
    const Case cases[] = {
        {"single tap", {{0, "pointer_down"}, {2, "pointer_up"}}, {"DH", "H", "U", "", ""}},
        {"press and release in one frame", {{0, "pointer_down"}, {0, "pointer_up"}}, {"DU", "", ""}},
        // Up and down again in frame 1: a press reported twice running is raised once.
        {"press reported twice running", {{0, "pointer_down"}, {1, "pointer_up"}, {1, "pointer_down"}, {3, "pointer_up"}},
         {"DH", "UH", "H", "U", ""}},
        // Down and up again in frame 2: a release reported twice running is raised twice.
        {"release reported twice running",
         {{0, "pointer_down"}, {1, "pointer_up"}, {2, "pointer_down"}, {2, "pointer_up"}}, {"DH", "U", "DU", "", ""}},
    };
    std::string events;
    // Case k is shifted by 10 * k frames: the event at frame 3 of the third case (k = 2) lands on
    // frame 23. A case therefore has to finish, with the pointer up, within ten frames.
    for (size_t k = 0; k < std::size(cases); ++k)
        for (auto [frame, type] : cases[k].Events)
            events += (events.empty() ? "" : ", ") + fmt::format(R"({{"frame": {}, "type": "{}"}})", 10 * k + frame, type);
    Script(events);
    Run();
    Step(10 * int(std::size(cases)));
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].Name);
        std::vector<std::string> frames(Frames.begin() + std::ptrdiff_t(10 * k),
                                        Frames.begin() + std::ptrdiff_t(10 * k + cases[k].Frames.size()));
        EXPECT_EQ(frames, cases[k].Frames);
    }
}

TEST_F(PointerInput, HoldingKeepsOneAndTheSameHoldEntity)
{
    Script(R"({"frame": 0, "type": "pointer_down"}, {"frame": 30, "type": "pointer_up"})");
    Run();
    // Frames 0 to 30, so the last one is the release. The loop stops at 29 because no hold is left
    // on frame 30.
    Step(31);
    ASSERT_EQ(Holds.size(), 31u);
    for (int frame = 1; frame < 30; ++frame)
        EXPECT_EQ(Holds[size_t(frame)], Holds[0]) << frame;
    EXPECT_EQ(Frames[30], "U");
    EXPECT_EQ(World().EntityCount(), 1u); // the release signal only
}

TEST_F(PointerInput, PressesOnAListenerBetweenRunsLeaveOnePointerDownForOneRun)
{
    Run();
    auto& element = CodeView("Button");
    auto& listener = Listed<UPointerListener>(element);
    listener.OnPointerDown({}); // before the view is bound: nowhere to go
    SpawnView(element, World());
    // Two presses before the module runs leave one PointerDown, and the next run clears it: "P",
    // then an empty frame.
    listener.OnPointerDown({});
    listener.OnPointerDown({});
    Step(2);
    EXPECT_EQ(Frames, (std::vector<std::string>{"P", ""}));
}

TEST_F(PointerInput, APressOnTheViewsColliderReachesItsListenerThroughTheEventSystem)
{
    // The engine and the input need the same size, so that the scripted (0.5, 0.5) is the screen
    // centre, where the camera looks straight at the button at the origin.
    Engine.SetScreenSize({1280, 720});
    Input->SetScreenSize({1280, 720});
    Script(R"({"frame": 0, "type": "pointer_down", "at": [0.5, 0.5]}, {"frame": 1, "type": "pointer_up"})");
    Engine.AddModule(std::make_shared<engine::ui::EventSystem>(Engine));
    Engine.AddModule(std::make_shared<engine::PhysicsWorld>());
    engine::SceneObject& camera = Create("Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddBehaviour<engine::Camera>();

    Run();
    auto& element = CodeView("Button");
    Listed<UPointerListener>(element);
    // The collider sits on a child, so the press has to find its way up to the listener on the
    // view's object.
    Create("Body", &element.GetSceneObject()).AddBehaviour<engine::BoxCollider>();
    SpawnView(element, World());
    Step(3);
    // P comes in the same frame as D, so the event system has delivered the press before the input
    // module's signals are read. The release adds no second P.
    EXPECT_EQ(Frames, (std::vector<std::string>{"DHP", "U", ""}));
}

} // namespace
