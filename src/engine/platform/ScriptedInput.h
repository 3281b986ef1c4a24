#pragma once

#include "engine/platform/EngineModule.h"
#include "engine/platform/Input.h"
#include "engine/math/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Input played back from a JSON script, for headless runs and level solutions:
//
//   {"events": [{"frame": 30, "type": "pointer_down", "at": [0.5, 0.5]},
//               {"frame": 40, "type": "pointer_move", "px": [200, 120]},
//               {"frame": 50, "type": "pointer_up"},
//               {"frame": 60, "type": "key_down", "key": "space"},
//               {"frame": 61, "type": "key_up", "key": "space"},
//               {"frame": 20, "type": "press", "control": "TTSButton"},
//               {"frame": 90, "type": "aim", "at_world": [6.5, 2], "force": 0.8, "hold_frames": 40}],
//    "level": 3}
//
// "at" is a fraction of the screen and "px" pixels, both with the origin at the
// bottom-left and +y up; a pointer event without either keeps the last position.
// Frames count from 0 at the first frame of the run. "press" presses a UI control:
// pointer down at the centre that ControlLocator gives for it, up one frame later; a
// control that cannot be found is logged and skipped. "aim" draws and lets go so that the
// shot passes through the world point "at_world" with draw "force" (0.05 to 1, default 1):
// AimPlanner, set by the game, turns it into a drag (pointer down at "from", a fraction of
// the screen, default its centre; a move to where the drag ends; up "hold_frames" frames
// later, default 45), and is asked again two frames before the release, once the rig has
// drawn, so the drag ends where the real shot goes through the point; "arc": "high" asks
// for the lob instead of the flat shot. Without a planner an aim is logged and skipped.
// Events of one frame apply in the order written. As a module, BeginFrame applies the
// events of the current frame to the Input it was given; the Input's own frame must
// already have begun.
class ScriptedInput : public EngineModule {
public:
    enum class EventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Press, Aim };
    enum class Position { Keep, Fraction, Pixels };
    struct Event {
        int Frame = 0;
        EventType Type = EventType::PointerDown;
        Position PositionKind = Position::Keep;
        Vec2 At{0};
        Key KeyCode = Key::Unknown;
        std::string Control;
        std::string Pointer; // JSON pointer of the event, for log lines
        // "aim" only.
        Vec2 AtWorld{0};
        float Force = 1;
        int HoldFrames = 45;
        bool HighArc = false;
        std::optional<Vec2> From; // fraction of the screen
    };

    // What an "aim" asks for, handed to AimPlanner.
    struct AimRequest {
        Vec2 AtWorld{0};
        float Force = 1;
        bool HighArc = false;
        Vec2 Down{0};     // pixels: where the drag starts
        Vec2 ScreenSize{0};
    };
    // The drag that makes that shot: it ends at Up (pixels), and the shooter is fully drawn
    // DrawFrames frames after the press.
    struct AimPlan {
        Vec2 Up{0};
        int DrawFrames = 0;
    };
    // Fills `problem` when the shot cannot be made exactly (then the plan is the nearest
    // one) or at all (then it returns nullopt).
    using AimPlannerFn = std::function<std::optional<AimPlan>(const AimRequest& request, std::string& problem)>;

    // Parses a script; each problem is logged as one line naming the file and the JSON
    // pointer, and then the result is nullptr.
    static std::shared_ptr<ScriptedInput> FromText(std::string_view json, std::string fileName,
        std::shared_ptr<Input> input);
    static std::shared_ptr<ScriptedInput> FromFile(const std::filesystem::path& file,
        std::shared_ptr<Input> input);

    // Centre in pixels of the UI control with this name, or nullopt; set by the UI layer.
    std::function<std::optional<Vec2>(const std::string& control)> ControlLocator;
    // Plans "aim" events; set by the game.
    AimPlannerFn AimPlanner;

    void BeginFrame() override;

    // Applies the events of `frame` (and any earlier ones not yet applied).
    void ApplyFrame(int frame);
    // Adds events made as the run goes (random play), in frame order, none before the
    // current frame; the events already applied are let go, so a long run keeps only
    // what lies ahead.
    void Feed(const std::vector<Event>& events);

    std::optional<int64_t> Level() const { return _level; }
    const std::vector<Event>& Events() const { return _events; }
    const std::string& File() const { return _file; }
    // Frame number the next BeginFrame will apply.
    int CurrentFrame() const { return _frame; }
    // The last frame on which the script does anything (-1 when empty).
    int LastFrame() const;
    bool Finished() const { return _next >= _events.size() && _pendingUps.empty() && _aims.empty(); }

private:
    ScriptedInput() = default;
    // An aim being played: pressed at Start, dragged to Up over DragFrames, let go at Release.
    struct ActiveAim {
        Event Source;
        int Start = 0;
        int Release = 0;
        int DragFrames = 1;
        Vec2 Down{0}, Up{0};
    };
    Vec2 ToPixels(const Event& e) const;
    void Apply(const Event& e, int frame);
    void StartAim(const Event& e, int frame);
    void StepAims(int frame);
    std::optional<AimPlan> Plan(const Event& e, Vec2 down, int frame, bool quietly);

    std::shared_ptr<Input> _input;
    std::string _file;
    std::vector<Event> _events; // sorted by frame, stable
    std::optional<int64_t> _level; // as written: the game decides what range it takes
    size_t _next = 0;
    int _frame = 0;
    std::vector<int> _pendingUps; // frames at which a press lets go
    std::vector<ActiveAim> _aims;
};

} // namespace engine
