#pragma once

#include "engine/EngineModule.h"
#include "engine/Input.h"
#include "engine/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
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
//               {"frame": 20, "type": "press", "control": "TTSButton"}],
//    "level": 3}
//
// "at" is a fraction of the screen and "px" pixels, both with the origin at the
// bottom-left and +y up; a pointer event without either keeps the last position.
// Frames count from 0 at the first frame of the run. "press" presses a UI control:
// pointer down at the centre that ControlLocator gives for it, up one frame later; a
// control that cannot be found is logged and skipped. Events of one frame apply in the
// order written. As a module, BeginFrame applies the events of the current frame to the
// Input it was given; the Input's own frame must already have begun.
class ScriptedInput : public EngineModule {
public:
    enum class EventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Press };
    enum class Position { Keep, Fraction, Pixels };
    struct Event {
        int Frame = 0;
        EventType Type = EventType::PointerDown;
        Position PositionKind = Position::Keep;
        Vec2 At{0};
        Key KeyCode = Key::Unknown;
        std::string Control;
        std::string Pointer; // JSON pointer of the event, for log lines
    };

    // Parses a script; each problem is logged as one line naming the file and the JSON
    // pointer, and then the result is nullptr.
    static std::shared_ptr<ScriptedInput> FromText(std::string_view json, std::string fileName,
        std::shared_ptr<Input> input);
    static std::shared_ptr<ScriptedInput> FromFile(const std::filesystem::path& file,
        std::shared_ptr<Input> input);

    // Centre in pixels of the UI control with this name, or nullopt; set by the UI layer.
    std::function<std::optional<Vec2>(const std::string& control)> ControlLocator;

    void BeginFrame() override;

    // Applies the events of `frame` (and any earlier ones not yet applied).
    void ApplyFrame(int frame);

    std::optional<int> Level() const { return _level; }
    const std::vector<Event>& Events() const { return _events; }
    const std::string& File() const { return _file; }
    // Frame number the next BeginFrame will apply.
    int CurrentFrame() const { return _frame; }
    // The last frame on which the script does anything (-1 when empty).
    int LastFrame() const;
    bool Finished() const { return _next >= _events.size() && _pendingUps.empty(); }

private:
    ScriptedInput() = default;
    Vec2 ToPixels(const Event& e) const;
    void Apply(const Event& e, int frame);

    std::shared_ptr<Input> _input;
    std::string _file;
    std::vector<Event> _events; // sorted by frame, stable
    std::optional<int> _level;
    size_t _next = 0;
    int _frame = 0;
    std::vector<int> _pendingUps; // frames at which a press lets go
};

} // namespace engine
