#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

// Poses a character from its animator's parameters each frame (a procedural rig: aim,
// shoot, dance, sad, idle variations). Registered on the animator; runs after the
// animator's states have advanced.
class IAnimatorPoser {
public:
    virtual ~IAnimatorPoser() = default;
    virtual void Pose(Animator& animator, float dt) = 0;
};

// One state of the animator: a named timeline of Length seconds. A looping state
// wraps round; another one holds at its end, or goes on to Next when that is set.
struct AnimatorState {
    std::string Name;
    float Length = 1;
    bool Loop = true;
    std::string Next;

    static void Describe(SchemaBuilder<AnimatorState>& s)
    {
        s.Field("Name", &AnimatorState::Name).Field("Length", &AnimatorState::Length).Min(0)
            .Field("Loop", &AnimatorState::Loop).Field("Next", &AnimatorState::Next);
    }
};

// Setting the trigger plays the state (from `From` only, when set) and uses the trigger up.
struct AnimatorTransition {
    std::string Trigger;
    std::string To;
    std::string From;

    static void Describe(SchemaBuilder<AnimatorTransition>& s)
    {
        s.Field("Trigger", &AnimatorTransition::Trigger).Field("To", &AnimatorTransition::To)
            .Field("From", &AnimatorTransition::From);
    }
};

// Parameters (float, int, bool, trigger), states played by name on layers, a speed and
// the behaviour's enabled flag. The Animators module advances every enabled animator
// in the Update stage (after tweens); a disabled animator keeps its state and time.
// A state that was never declared plays with length 1, looping, so code can play any
// name it likes.
class Animator : public Behaviour {
public:
    // Authored.
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    std::string DefaultState = "Idle";
    float Speed = 1;

    static void Describe(SchemaBuilder<Animator>& s)
    {
        s.Field("States", &Animator::States).Field("Transitions", &Animator::Transitions)
            .Field("DefaultState", &Animator::DefaultState).Field("Speed", &Animator::Speed).Min(0);
    }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition or the poser uses it, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    // True (and clears it) when the trigger was set; for posers.
    bool ConsumeTrigger(std::string_view name);

    // Plays `state` on `layer` from `normalizedTime` (0 = its start, 1 = its end).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Current state of the layer; DefaultState for a layer never played.
    const std::string& CurrentState(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer) == state; }
    // Counts whole loops too: 2.25 is a quarter into the third loop of a looping state.
    float NormalizedTime(int layer = 0) const;
    // Seconds since the current state began on the layer (speed applied).
    float StateTime(int layer = 0) const;
    int LayerCount() const { return int(_layers.size()); }

    // The poser runs after the states advance. The first form holds a poser that some
    // object owns (a rig behaviour) and drops it when that object dies; the second
    // shares ownership.
    void SetPoser(IAnimatorPoser& poser, const Object& owner);
    void SetPoser(std::shared_ptr<IAnimatorPoser> poser);
    void ClearPoser();
    bool HasPoser() const;

    // One frame: advances every layer by dt × Speed, follows transitions and runs the poser.
    void Advance(float dt);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Layer {
        std::string State;
        float Normalized = 0;
        float Seconds = 0;
    };
    template <class T> struct Param {
        std::string Name;
        T Value;
    };
    template <class T> static T* FindParam(std::vector<Param<T>>& list, std::string_view name);
    template <class T> static const T* FindParam(const std::vector<Param<T>>& list, std::string_view name);
    const AnimatorState* FindState(std::string_view name) const;
    Layer& LayerAt(int layer);
    void ApplyTransitions();

    std::vector<Layer> _layers;
    std::vector<Param<float>> _floats;
    std::vector<Param<int>> _ints;
    std::vector<Param<bool>> _bools;
    std::vector<Param<bool>> _triggers;
    IAnimatorPoser* _poser = nullptr;
    std::shared_ptr<LifeToken> _poserAlive;
    std::shared_ptr<IAnimatorPoser> _ownedPoser;
};

} // namespace engine
