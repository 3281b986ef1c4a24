/*
 * Reads a JSON script of input events and plays it into an Input frame by frame. Parsing logs the
 * problems it meets with their JSON pointers and yields a script only when there are none, with
 * its events ordered by frame. BeginFrame then plays the current frame: releases of earlier
 * presses, then held aims, then the events that are due. A press or an aim lasts longer than one
 * frame, so it leaves state behind that later frames finish. ControlLocator and AimPlanner turn a
 * control's name or a world target into screen positions at the moment they are needed.
 */
#include "engine/platform/ScriptedInput.h"

#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

using Json = nlohmann::json;

// Counts problems as it logs them, so parsing can go on past a bad value and report several in one
// run. File refers to the caller's string, which must outlive the parser.
struct Parser {
    const std::string& File;
    int Problems = 0;

    void Problem(const std::string& pointer, std::string_view what)
    {
        ++Problems;
        Log::Errorf("{}: {}: {}", File, pointer.empty() ? "/" : pointer, what);
    }

    // Whole numbers are accepted as well as fractions. [1, 2, 3] or ["1", 2] is logged here, so a
    // caller that gets nullopt must not report it again.
    std::optional<Vec2> Pair(const Json& v, const std::string& pointer)
    {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Problem(pointer, "expected [x, y] numbers");
            return std::nullopt;
        }
        return Vec2(v[0].get<float>(), v[1].get<float>());
    }
};

std::optional<ScriptedInput::EventType> TypeFromName(std::string_view s)
{
    using T = ScriptedInput::EventType;
    if (s == "pointer_down") return T::PointerDown;
    if (s == "pointer_move") return T::PointerMove;
    if (s == "pointer_up") return T::PointerUp;
    if (s == "key_down") return T::KeyDown;
    if (s == "key_up") return T::KeyUp;
    if (s == "press") return T::Press;
    if (s == "aim") return T::Aim;
    return std::nullopt;
}

bool IsPointerEvent(ScriptedInput::EventType t)
{
    using T = ScriptedInput::EventType;
    return t == T::PointerDown || t == T::PointerMove || t == T::PointerUp;
}

} // namespace

std::shared_ptr<ScriptedInput> ScriptedInput::FromText(std::string_view text, std::string fileName,
    std::shared_ptr<Input> input)
{
    Parser p{fileName};
    Json doc;
    std::string whyNot;
    if (!JsonFile::Parse(text, doc, whyNot)) {
        p.Problem("/", whyNot);
        return nullptr;
    }
    if (!doc.is_object()) {
        p.Problem("/", "expected an object with \"events\"");
        return nullptr;
    }
    std::shared_ptr<ScriptedInput> script(new ScriptedInput());
    script->_input = std::move(input);
    script->_file = fileName;

    for (auto& [key, value] : doc.items()) {
        // json_pointer escapes the key, so "a/b" is reported as "/a~1b".
        std::string pointer = (Json::json_pointer() / key).to_string();
        if (key == "events") {
            if (!value.is_array())
                p.Problem(pointer, "expected an array of events");
        } else if (key == "level") {
            // The JSON library's parser stores numbers of 0 and up as unsigned, so negative levels
            // take the second branch. A value past INT64_MAX is held at that limit, as a plain
            // cast would make it negative.
            if (value.is_number_unsigned())
                script->_level = int64_t(std::min<uint64_t>(value.get<uint64_t>(), uint64_t(INT64_MAX)));
            else if (value.is_number_integer())
                script->_level = value.get<int64_t>();
            else
                p.Problem(pointer, "expected an integer level number");
        } else {
            p.Problem(pointer, "unknown key");
        }
    }
    if (!doc.contains("events"))
        p.Problem("/events", "missing");
    // The loop below relies on "events" being present and an array, so problems at the top level
    // end the parse before it.
    if (p.Problems > 0)
        return nullptr;

    const Json& events = doc["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        std::string at = "/events/" + std::to_string(i);
        if (!e.is_object()) {
            p.Problem(at, "expected an event object");
            continue;
        }
        Event ev;
        ev.Pointer = at;
        // The event is kept only if this count has not moved by the end of the loop body; later
        // events are checked either way.
        int before = p.Problems;
        // Stays empty when the type is missing or unknown. The per-type rules below are then
        // skipped, so one bad type does not set off a row of follow-on errors.
        std::optional<EventType> type;
        if (!e.contains("type"))
            p.Problem(at + "/type", "missing");
        else if (!e["type"].is_string() || !(type = TypeFromName(e["type"].get<std::string>())))
            p.Problem(at + "/type",
                "expected one of pointer_down, pointer_move, pointer_up, key_down, key_up, press, aim");
        // The kind is tested before get, which throws on a string, and the range is tested in 64
        // bits before narrowing to int. 5.0 is refused, being a float. The upper limit also leaves
        // room for the release of an aim: 100'000'000 + 100'000 still fits an int.
        if (!e.contains("frame"))
            p.Problem(at + "/frame", "missing");
        else if (!e["frame"].is_number_integer() || e["frame"].get<int64_t>() < 0
            || e["frame"].get<int64_t>() > 100'000'000)
            p.Problem(at + "/frame", "expected a frame number of 0 or more");
        else
            ev.Frame = e["frame"].get<int>();

        for (auto& [key, value] : e.items()) {
            std::string kp = at + (Json::json_pointer() / key).to_string();
            if (key == "type" || key == "frame")
                continue;
            if (key == "at" || key == "px") {
                if (type && !IsPointerEvent(*type)) {
                    p.Problem(kp, "only pointer events take a position");
                    continue;
                }
                // With both keys present only "px" is reported, so the clash gives one error and
                // not two.
                if (e.contains("at") && e.contains("px") && key == "px") {
                    p.Problem(kp, "give either \"at\" or \"px\", not both");
                    continue;
                }
                if (auto v = p.Pair(value, kp)) {
                    ev.At = *v;
                    ev.PositionKind = key == "at" ? Position::Fraction : Position::Pixels;
                }
            } else if (key == "key") {
                if (type && *type != EventType::KeyDown && *type != EventType::KeyUp) {
                    p.Problem(kp, "only key events take a key");
                    continue;
                }
                std::optional<Key> k;
                if (value.is_string())
                    k = KeyFromName(value.get<std::string>());
                if (!k)
                    p.Problem(kp, "unknown key name");
                else
                    ev.KeyCode = *k;
            } else if (key == "control") {
                if (type && *type != EventType::Press) {
                    p.Problem(kp, "only press events name a control");
                    continue;
                }
                if (!value.is_string() || value.get<std::string>().empty())
                    p.Problem(kp, "expected the control's name");
                else
                    ev.Control = value.get<std::string>();
            } else if (key == "at_world" || key == "force" || key == "hold_frames" || key == "arc" || key == "from") {
                if (type && *type != EventType::Aim) {
                    p.Problem(kp, "only aim events take \"" + key + "\"");
                    continue;
                }
                if (key == "at_world") {
                    if (auto v = p.Pair(value, kp))
                        ev.AtWorld = *v;
                } else if (key == "from") {
                    auto v = p.Pair(value, kp);
                    // A malformed pair leaves v empty and was already logged by Pair.
                    if (v && (v->x < 0 || v->x > 1 || v->y < 0 || v->y > 1))
                        p.Problem(kp, "expected fractions of the screen, 0 to 1");
                    else if (v)
                        ev.From = *v;
                } else if (key == "force") {
                    if (!value.is_number() || value.get<double>() < 0.05 || value.get<double>() > 1.0)
                        p.Problem(kp, "expected a draw force from 0.05 to 1");
                    else
                        ev.Force = value.get<float>();
                } else if (key == "hold_frames") {
                    if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > 100'000)
                        p.Problem(kp, "expected a number of frames of 1 or more");
                    else
                        ev.HoldFrames = value.get<int>();
                } else {
                    if (!value.is_string() || (value.get<std::string>() != "low" && value.get<std::string>() != "high"))
                        p.Problem(kp, "expected \"low\" or \"high\"");
                    else
                        ev.HighArc = value.get<std::string>() == "high";
                }
            } else {
                p.Problem(kp, "unknown key");
            }
        }
        // Needed keys are tested by presence alone: one that is there with a bad value was
        // reported in the loop above.
        if (type && *type == EventType::Aim && !e.contains("at_world"))
            p.Problem(at + "/at_world", "missing");
        if (type && (*type == EventType::KeyDown || *type == EventType::KeyUp) && !e.contains("key"))
            p.Problem(at + "/key", "missing");
        if (type && *type == EventType::Press && !e.contains("control"))
            p.Problem(at + "/control", "missing");
        if (p.Problems == before && type) {
            ev.Type = *type;
            script->_events.push_back(std::move(ev));
        }
    }
    // One bad event rejects the whole script, so a run never plays just the good part of it.
    if (p.Problems > 0)
        return nullptr;
    // Stable, so events of the same frame keep the order they were written in, such as a
    // pointer_move before a key_down. ApplyFrame stops at the first event that is not due and so
    // depends on this order.
    std::stable_sort(script->_events.begin(), script->_events.end(),
        [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
    return script;
}

std::shared_ptr<ScriptedInput> ScriptedInput::FromFile(const std::filesystem::path& file,
    std::shared_ptr<Input> input)
{
    std::string whyNot;
    auto text = JsonFile::ReadText(file, whyNot);
    if (!text) {
        Log::Errorf("{}: cannot read the input script ({})", file.string(), whyNot);
        return nullptr;
    }
    return FromText(*text, file.string(), std::move(input));
}

// Drops the events already applied and appends the new ones without sorting. They must come in
// frame order and not before those still waiting: one for frame 10 added behind one for frame 20
// is held up until frame 20. Apply works on a reference into _events, so the two callbacks must
// not call this.
void ScriptedInput::Feed(const std::vector<Event>& events)
{
    _events.erase(_events.begin(), _events.begin() + std::ptrdiff_t(_next));
    _next = 0;
    _events.insert(_events.end(), events.begin(), events.end());
}

// The last frame on which the script still acts, not the last on which an event starts: a press at
// 10 ends at 11, an aim at 10 with hold_frames 30 ends at 40. It is -1 with no events, and events
// dropped by Feed no longer count.
int ScriptedInput::LastFrame() const
{
    int last = -1;
    for (auto& e : _events)
        last = std::max(last, e.Type == EventType::Press ? e.Frame + 1
                              : e.Type == EventType::Aim ? e.Frame + e.HoldFrames
                                                         : e.Frame);
    return last;
}

// Fractions are scaled when the event is played, so they follow the screen size of that moment:
// (0.5, 0.25) on 1280x720 is (640, 180).
Vec2 ScriptedInput::ToPixels(const Event& e) const
{
    if (e.PositionKind == Position::Fraction)
        return e.At * _input->ScreenSize();
    return e.At;
}

void ScriptedInput::Apply(const Event& e, int frame)
{
    Input& in = *_input;
    switch (e.Type) {
    case EventType::PointerDown:
    case EventType::PointerMove:
    case EventType::PointerUp:
        // The move comes first, so the button goes down or up at the new place. An event that
        // keeps its position acts wherever the pointer was left.
        if (e.PositionKind != Position::Keep)
            in.PointerMove(ToPixels(e));
        if (e.Type == EventType::PointerDown)
            in.PointerDown(in.PointerPosition());
        else if (e.Type == EventType::PointerUp)
            in.PointerUp();
        break;
    case EventType::KeyDown: in.KeyDown(e.KeyCode); break;
    case EventType::KeyUp: in.KeyUp(e.KeyCode); break;
    case EventType::Press: {
        // The control is looked up only now, so it need not exist before this frame. If it is not
        // found no release is queued either, and the pointer is left alone.
        std::optional<Vec2> centre = ControlLocator ? ControlLocator(e.Control) : std::nullopt;
        if (!centre) {
            Log::Warningf("{}: {}: control \"{}\" not found at frame {}, press skipped", _file,
                e.Pointer, e.Control, frame);
            break;
        }
        in.PointerDown(*centre);
        _pendingUps.push_back(frame + 1);
        break;
    }
    case EventType::Aim: StartAim(e, frame); break;
    }
}

// The planner's problem text has two meanings: without a plan it is the reason for the failure,
// with one it is a remark on the plan. Only the remark is silenced by quietly, so planning a
// second time does not repeat the warning.
std::optional<ScriptedInput::AimPlan> ScriptedInput::Plan(const Event& e, Vec2 down, int frame, bool quietly)
{
    if (!AimPlanner) {
        Log::Errorf("{}: {}: no aim planner in this run; aim at frame {} skipped", _file, e.Pointer, frame);
        return std::nullopt;
    }
    AimRequest request;
    request.AtWorld = e.AtWorld;
    request.Force = e.Force;
    request.HighArc = e.HighArc;
    request.Down = down;
    request.ScreenSize = _input->ScreenSize();
    std::string problem;
    std::optional<AimPlan> plan = AimPlanner(request, problem);
    if (!plan)
        Log::Errorf("{}: {}: {}; aim at frame {} skipped", _file, e.Pointer,
            problem.empty() ? "cannot aim" : problem, frame);
    else if (!problem.empty() && !quietly)
        Log::Warningf("{}: {}: {} (frame {})", _file, e.Pointer, problem, frame);
    return plan;
}

void ScriptedInput::StartAim(const Event& e, int frame)
{
    if (!_aims.empty())
        Log::Warningf("{}: {}: aim at frame {} starts while the aim of frame {} is still held", _file, e.Pointer,
            frame, _aims.back().Start);
    const Vec2 down = (e.From ? *e.From : Vec2(0.5f)) * _input->ScreenSize();
    // Planned before the pointer goes down, so an aim that fails here leaves the input untouched.
    std::optional<AimPlan> plan = Plan(e, down, frame, false);
    if (!plan)
        return;
    // With DrawFrames 20, a hold of 22 warns and 23 does not. The aim is played in both cases.
    if (e.HoldFrames < plan->DrawFrames + 3)
        Log::Warningf("{}: {}: hold_frames {} ends before the bow is drawn (it takes at least {}); the "
                      "shot will be cancelled", _file, e.Pointer, e.HoldFrames, plan->DrawFrames + 3);
    ActiveAim aim;
    // A copy, since the aim outlives this call and Feed erases events that were applied.
    aim.Source = e;
    aim.Start = frame;
    aim.Release = frame + e.HoldFrames;
    // The drag is over well before the last look at the rig, two frames before the release.
    aim.DragFrames = std::clamp(e.HoldFrames - 4, 1, 10);
    aim.Down = down;
    aim.Up = plan->Up;
    _input->PointerDown(down);
    _aims.push_back(aim);
}

// ApplyFrame calls this before it applies new events, so an aim is first stepped on the frame
// after its pointer went down.
void ScriptedInput::StepAims(int frame)
{
    for (size_t i = 0; i < _aims.size();) {
        ActiveAim& aim = _aims[i];
        const int since = frame - aim.Start;
        // Erasing moves the next aim into slot i and ends the life of the reference, hence the
        // continue without ++i.
        if (frame >= aim.Release) {
            _input->PointerUp();
            _aims.erase(_aims.begin() + std::ptrdiff_t(i));
            continue;
        }
        // The second test leaves short holds to the drag. With hold_frames 3 the drag is one frame
        // long and falls on Release - 2, so that frame must move the pointer along the first plan.
        // If the new plan fails, the pointer stays at the old end point and is still released on
        // time.
        if (frame == aim.Release - 2 && since > aim.DragFrames) {
            // The rig is drawn now: plan again from the pose the shot will really leave from.
            if (auto plan = Plan(aim.Source, aim.Down, frame, true)) {
                aim.Up = plan->Up;
                _input->PointerMove(aim.Up);
            }
        } else if (since >= 1 && since <= aim.DragFrames) {
            // With DragFrames 10 the fifth frame is halfway, and the tenth gives t = 1, which
            // lands on Up.
            const float t = float(since) / float(aim.DragFrames);
            _input->PointerMove(aim.Down + (aim.Up - aim.Down) * t);
        }
        ++i;
    }
}

void ScriptedInput::ApplyFrame(int frame)
{
    if (!_input)
        return;
    // Releases of earlier presses come first, so a press on the next frame is a new press.
    for (size_t i = 0; i < _pendingUps.size();) {
        if (_pendingUps[i] <= frame) {
            _input->PointerUp();
            _pendingUps.erase(_pendingUps.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Aims that end now let go before new events are applied, so a pointer_down on the release
    // frame starts a new press.
    StepAims(frame);
    // Tests for <=, so an event fed after its frame has passed is played on the next call and does
    // not block those behind it.
    while (_next < _events.size() && _events[_next].Frame <= frame)
        Apply(_events[_next++], frame);
}

// Call it once per frame. Without an Input nothing is played, yet the frame is still counted.
void ScriptedInput::BeginFrame()
{
    ApplyFrame(_frame);
    ++_frame;
}

} // namespace engine
