#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays an AnimatorController on its object: parameter values, the current state and its clip.
// Advanced once per frame after routines (AnimationModule). Transitions are immediate: the new
// state's clip starts at its beginning on the frame the transition fires.
// Unless it keeps its state, disabling the animator (or deactivating its object) resets the
// parameters to their defaults and the state machine to its default state.
class Animator : public Component {
    ENGINE_OBJECT(Animator, Component, "engine::Animator")
public:
    Animator() = default;

    const std::shared_ptr<AnimatorController>& Controller() const { return m_controller; }
    // Parameters take the new controller's defaults; the default state starts.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Parameters. A missing name or the wrong type logs a warning and changes nothing; getters
    // then answer false / 0.
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires, or until it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(std::string_view name) const;
    void ResetParameters();

    // "" without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const;
    // Play time over the clip's length (one second for a state without a clip); not wrapped:
    // 2.5 is the middle of the third loop.
    float CurrentNormalizedTime() const;
    // Jumps to a state at a normalised time; false (with a warning) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);

    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    bool KeepStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }
    bool UsesUnscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    // One step of the state machine: time moves on, the clip poses the tree and delivers its
    // events, then at most one transition fires. The animation module calls it every frame.
    void Advance(float seconds);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct ParameterValue {
        bool boolValue = false; // bools and triggers
        int intValue = 0;
        float floatValue = 0.0f;
    };

    // Makes the parameter values and the state match the controller; false without one.
    bool Bind();
    // The value of a parameter; the controller's default until the animator has bound it.
    ParameterValue ValueAt(int index) const;
    // The stored value of a parameter to change, or null after a warning.
    ParameterValue* Writable(std::string_view name, AnimatorParameterType type);
    // The parameter's index, or -1 after a warning when it is missing or of another type.
    int Parameter(std::string_view name, AnimatorParameterType type, bool report = true) const;
    void EnterState(int state, double time);
    void EnsureState();
    float StateLength() const;
    double Normalize(double time) const;
    bool TryTransitions(const AnimatorController& controller, double before, double after);
    bool ConditionsHold(const AnimatorController& controller,
                        const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, double before, double after) const;
    void ConsumeTriggers(const AnimatorController& controller,
                         const AnimatorTransition& transition);
    void Fire(const AnimatorTransition& transition);

    std::shared_ptr<AnimatorController> m_controller;
    float m_speed = 1.0f;
    bool m_keepStateOnDisable = false;
    bool m_unscaledTime = false;
    ENGINE_FIELDS(m_controller, m_speed, m_keepStateOnDisable, m_unscaledTime)
    ENGINE_METHODS(SetTrigger, ResetTrigger)

    // The controller the values and state belong to; bound lazily, so a controller read from a
    // document or changed by code takes effect without a hook.
    std::shared_ptr<AnimatorController> m_bound;
    std::vector<ParameterValue> m_values;
    int m_state = -1;
    ClipPlayback m_playback;
};

} // namespace engine
