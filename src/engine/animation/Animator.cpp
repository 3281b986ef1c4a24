/*
 * Keeps named parameters and a state clock per layer, and moves the clocks on with each Advance
 * call. Advance first lets set triggers start states on layer 0, then adds time to the layers,
 * then runs the poser, so the poser sees this frame's states and can still use triggers that no
 * transition took. Enabling or disabling the animator adds it to or removes it from the Animators
 * module, which makes the per-frame calls.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Animators.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Linear search by exact name. Null means the parameter was never set, which the getters turn into
// 0 or false. The pointer holds only until the list next grows.
template <class T>
T* Animator::FindParam(std::vector<Param<T>>& list, std::string_view name)
{
    for (auto& p : list)
        if (p.Name == name)
            return &p.Value;
    return nullptr;
}

template <class T>
const T* Animator::FindParam(const std::vector<Param<T>>& list, std::string_view name)
{
    for (auto& p : list)
        if (p.Name == name)
            return &p.Value;
    return nullptr;
}

namespace {

// Overwrites a known name in place and appends an unknown one, which keeps names unique within the
// list.
template <class List, class T>
void SetParam(List& list, std::string_view name, T value)
{
    for (auto& p : list)
        if (p.Name == name) {
            p.Value = value;
            return;
        }
    list.push_back({std::string(name), value});
}

} // namespace

void Animator::SetFloat(std::string_view name, float value) { SetParam(_floats, name, value); }
float Animator::GetFloat(std::string_view name) const
{
    const float* v = FindParam(_floats, name);
    return v ? *v : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) { SetParam(_ints, name, value); }
int Animator::GetInteger(std::string_view name) const
{
    const int* v = FindParam(_ints, name);
    return v ? *v : 0;
}

void Animator::SetBool(std::string_view name, bool value) { SetParam(_bools, name, value); }
bool Animator::GetBool(std::string_view name) const
{
    const bool* v = FindParam(_bools, name);
    return v && *v;
}

void Animator::SetTrigger(std::string_view name) { SetParam(_triggers, name, true); }
void Animator::ResetTrigger(std::string_view name)
{
    if (bool* v = FindParam(_triggers, name))
        *v = false;
}
bool Animator::GetTrigger(std::string_view name) const
{
    const bool* v = FindParam(_triggers, name);
    return v && *v;
}

// Reads and clears in one step, so a second call returns false until SetTrigger runs again.
bool Animator::ConsumeTrigger(std::string_view name)
{
    bool* v = FindParam(_triggers, name);
    if (!v || !*v)
        return false;
    *v = false;
    return true;
}

const AnimatorState* Animator::FindState(std::string_view name) const
{
    for (auto& s : States)
        if (s.Name == name)
            return &s;
    return nullptr;
}

// Creates missing layers up to the index: Play on layer 2 of a fresh animator also starts layers 0
// and 1 in DefaultState. Negative indexes become 0. A later call may grow the vector and
// invalidate the returned reference.
Animator::Layer& Animator::LayerAt(int layer)
{
    layer = std::max(0, layer);
    while (int(_layers.size()) <= layer)
        _layers.push_back({DefaultState, 0, 0});
    return _layers[size_t(layer)];
}

void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    Layer& l = LayerAt(layer);
    l.State = std::string(state);
    l.Normalized = std::max(0.0f, normalizedTime);
    const AnimatorState* desc = FindState(state);
    // A declared state of 2 seconds played from 0.25 starts at 0.5 seconds; an undeclared one
    // counts as 1 second long.
    l.Seconds = l.Normalized * (desc ? desc->Length : 1.0f);
}

const std::string& Animator::CurrentState(int layer) const
{
    if (layer >= 0 && layer < int(_layers.size()))
        return _layers[size_t(layer)].State;
    return DefaultState;
}

float Animator::NormalizedTime(int layer) const
{
    return layer >= 0 && layer < int(_layers.size()) ? _layers[size_t(layer)].Normalized : 0.0f;
}

float Animator::StateTime(int layer) const
{
    return layer >= 0 && layer < int(_layers.size()) ? _layers[size_t(layer)].Seconds : 0.0f;
}

void Animator::SetPoser(IAnimatorPoser& poser, const Object& owner)
{
    _ownedPoser.reset();
    _poser = &poser;
    _poserAlive = owner.Token();
}

void Animator::SetPoser(std::shared_ptr<IAnimatorPoser> poser)
{
    _ownedPoser = std::move(poser);
    _poser = _ownedPoser.get();
    // A token left from an earlier owner must go, or that owner's death would drop this poser too.
    _poserAlive.reset();
}

void Animator::ClearPoser()
{
    _poser = nullptr;
    _poserAlive.reset();
    _ownedPoser.reset();
}

bool Animator::HasPoser() const { return _poser && (!_poserAlive || _poserAlive->Alive); }

void Animator::ApplyTransitions()
{
    for (auto& t : Transitions) {
        if (!GetTrigger(t.Trigger))
            continue;
        // The trigger stays set here, so it can still fire once the From state is reached.
        if (!t.From.empty() && CurrentState(0) != t.From)
            continue;
        // Cleared before moving on, so a later transition with the same trigger does not fire as
        // well. Later entries are checked against the new state, so different triggers can chain
        // in one frame.
        ResetTrigger(t.Trigger);
        Play(t.To, 0, 0);
    }
}

void Animator::Advance(float dt)
{
    if (_layers.empty())
        LayerAt(0);
    ApplyTransitions();
    float step = dt * Speed;
    for (auto& l : _layers) {
        const AnimatorState* desc = FindState(l.State);
        // A zero or negative length counts as 1, which keeps the division below valid.
        float length = desc && desc->Length > 0 ? desc->Length : 1.0f;
        bool loop = !desc || desc->Loop;
        l.Seconds += step;
        l.Normalized = std::max(0.0f, l.Normalized + step / length);
        if (!loop && l.Normalized >= 1) {
            if (!desc->Next.empty()) {
                // Carry the overshoot into the next state.
                float over = (l.Normalized - 1) * length;
                // With length 2 and Normalized at 1.15, 0.3 seconds are left over, so a Next of
                // length 0.5 starts at 0.6. Only one hop is made per call.
                const AnimatorState* next = FindState(desc->Next);
                float nextLength = next && next->Length > 0 ? next->Length : 1.0f;
                l.State = desc->Next;
                l.Seconds = over;
                l.Normalized = over / nextLength;
            } else {
                // Only the normalized time is held; Seconds goes on counting.
                l.Normalized = 1;
            }
        }
    }
    // Must come before Pose, since the raw pointer may dangle once its owner is dead. A shared
    // poser has no token and skips this test.
    if (_poser && _poserAlive && !_poserAlive->Alive)
        ClearPoser();
    if (_poser)
        _poser->Pose(*this, dt);
}

void Animator::OnEnabled()
{
    if (GetSceneObject().GetScene().HasEngine())
        if (auto* module = GetEngine().Module<Animators>())
            module->Add(*this);
}

void Animator::OnDisabled()
{
    if (GetSceneObject().GetScene().HasEngine())
        if (auto* module = GetEngine().Module<Animators>())
            module->Remove(*this);
}

} // namespace engine
