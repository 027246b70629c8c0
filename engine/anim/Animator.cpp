/*
 * Runs a state machine over an animator controller, playing the clip of the current state. Setters
 * write to this animator's own copy of the parameter values; Advance moves the playback, then
 * tests transitions against those values and the span of time just covered. The setters, Play and
 * EnsureState go through Bind first, which compares the controller in use with the one the values
 * belong to and starts over when they differ. A state index of -1 means that no state has been
 * entered yet; EnsureState replaces it with the default state.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(Animator)

namespace {

const char* KindName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return "a bool";
    case AnimatorParameterType::Trigger:
        return "a trigger";
    case AnimatorParameterType::Int:
        return "an int";
    case AnimatorParameterType::Float:
        return "a float";
    }
    return "?";
}

// Has static lifetime because CurrentStateName returns a reference, which must outlive the call.
const std::string kNoState;

} // namespace

// Setting the controller that is already bound changes nothing, and the state plays on. With a
// different one no state is entered here; the next EnsureState does that.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    Bind();
}

bool Animator::Bind() {
    if (m_bound == m_controller) {
        return m_controller != nullptr;
    }
    // Set before ResetParameters runs, since that returns early while the two pointers differ and
    // would leave the values empty.
    m_bound = m_controller;
    m_state = -1;
    m_playback.Clear();
    m_values.clear();
    if (!m_controller) {
        return false;
    }
    ResetParameters();
    return true;
}

// The index must be valid for m_controller, as Parameter returns it. Reading does not bind, which
// lets the getters stay const. A trigger starts unset even if its defaultBool is true, because
// that flag counts for bools alone.
Animator::ParameterValue Animator::ValueAt(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (m_bound == m_controller && i < m_values.size()) {
        return m_values[i];
    }
    const AnimatorParameter& parameter = m_controller->Parameters()[i];
    return ParameterValue{parameter.type == AnimatorParameterType::Bool && parameter.defaultBool,
                          parameter.defaultInt, parameter.defaultFloat};
}

// Does nothing while the controller is not bound yet; Bind fills in the defaults when it gets
// there.
void Animator::ResetParameters() {
    if (!m_controller || m_bound != m_controller) {
        return;
    }
    const auto& parameters = m_controller->Parameters();
    m_values.assign(parameters.size(), ParameterValue{});
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        m_values[i] = ParameterValue{parameters[i].type == AnimatorParameterType::Bool &&
                                         parameters[i].defaultBool,
                                     parameters[i].defaultInt, parameters[i].defaultFloat};
    }
}

// Checks for a controller, then the name, then the type. The type must match exactly: GetFloat on
// an int parameter warns and gives 0. The object is tested before its name is logged, as an
// animator may have none at this point.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool report) const {
    if (!m_controller) {
        if (report) {
            Log::WarningF("Animator on '{}' has no controller (parameter '{}')",
                          GameObjectPtr() ? GetGameObject().Name() : std::string(), name);
        }
        return -1;
    }
    const int index = m_controller->FindParameter(name);
    if (index < 0) {
        if (report) {
            Log::WarningF("Animator on '{}': no parameter '{}' in '{}'",
                          GameObjectPtr() ? GetGameObject().Name() : std::string(), name,
                          m_controller->Label());
        }
        return -1;
    }
    const auto actual = m_controller->Parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        if (report) {
            Log::WarningF("Animator on '{}': parameter '{}' is {}, not {}",
                          GameObjectPtr() ? GetGameObject().Name() : std::string(), name,
                          KindName(actual), KindName(type));
        }
        return -1;
    }
    return index;
}

// Bind sizes m_values to the controller the index was looked up in, so the index fits. The pointer
// leads into m_values and must be used before anything binds or resets again.
Animator::ParameterValue* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    const int index = Parameter(name, type);
    return index >= 0 && Bind() ? &m_values[static_cast<std::size_t>(index)] : nullptr;
}

bool Animator::HasParameter(std::string_view name) const {
    return m_controller && m_controller->FindParameter(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* parameter = Writable(name, AnimatorParameterType::Bool)) {
        parameter->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Bool);
    return index >= 0 && ValueAt(index).boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* parameter = Writable(name, AnimatorParameterType::Int)) {
        parameter->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Int);
    return index >= 0 ? ValueAt(index).intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* parameter = Writable(name, AnimatorParameterType::Float)) {
        // A NaN would make Greater and Less both false, so values that are not finite are stored
        // as 0.
        parameter->floatValue = std::isfinite(value) ? value : 0.0f;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Float);
    return index >= 0 ? ValueAt(index).floatValue : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    if (ParameterValue* parameter = Writable(name, AnimatorParameterType::Trigger)) {
        parameter->boolValue = true;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (ParameterValue* parameter = Writable(name, AnimatorParameterType::Trigger)) {
        parameter->boolValue = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Trigger);
    return index >= 0 && ValueAt(index).boolValue;
}

const std::string& Animator::CurrentStateName() const {
    if (!m_controller) {
        return kNoState;
    }
    const auto& states = m_controller->States();
    // Until a state of this controller has been entered, the answer is its default state.
    const int state =
        (m_bound == m_controller && m_state >= 0) ? m_state : m_controller->DefaultState();
    return state >= 0 && state < static_cast<int>(states.size())
               ? states[static_cast<std::size_t>(state)].name
               : kNoState;
}

bool Animator::IsInState(std::string_view name) const {
    return m_controller && CurrentStateName() == name;
}

float Animator::CurrentNormalizedTime() const {
    if (!m_controller || m_bound != m_controller || m_state < 0) {
        return 0.0f;
    }
    return static_cast<float>(Normalize(m_playback.Time()));
}

// The time is a fraction of the clip's length: 0.5 in a two-second clip starts at 1.0 second.
// Negative and non-finite values start at 0, and values above 1 are passed on as they are. Playing
// the current state enters it afresh.
bool Animator::Play(std::string_view state, float normalizedTime) {
    if (!Bind()) {
        Log::WarningF("Animator on '{}' has no controller (state '{}')", GetGameObject().Name(),
                      state);
        return false;
    }
    const int index = m_controller->FindState(state);
    if (index < 0) {
        Log::WarningF("Animator on '{}': no state '{}' in '{}'", GetGameObject().Name(), state,
                      m_controller->Label());
        return false;
    }
    const auto& clip = m_controller->States()[static_cast<std::size_t>(index)].clip;
    const double length = clip ? clip->Length() : AnimatorController::kEmptyStateLength;
    const double t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    EnterState(index, t * length);
    return true;
}

void Animator::SetSpeed(float speed) {
    m_speed = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
}

// Needs a bound controller and a valid index into its states; the callers check both. The time is
// in seconds, not a fraction.
void Animator::EnterState(int state, double time) {
    m_state = state;
    const auto& clip = m_controller->States()[static_cast<std::size_t>(state)].clip;
    m_playback.Start(clip, GetGameObject(), time);
}

// Leaves a valid state alone, so it can run on every step. The range test also catches a state
// list that has become shorter than m_state. A default outside the list falls back to state 0, and
// a controller with no states leaves -1, which makes Advance return at once.
void Animator::EnsureState() {
    if (!Bind()) {
        return;
    }
    const int count = static_cast<int>(m_controller->States().size());
    if (m_state >= 0 && m_state < count) {
        return;
    }
    if (count == 0) {
        m_state = -1;
        return;
    }
    const int fallback = m_controller->DefaultState();
    EnterState(fallback >= 0 && fallback < count ? fallback : 0, 0.0);
}

float Animator::StateLength() const {
    if (m_state < 0 || !m_controller) {
        return AnimatorController::kEmptyStateLength;
    }
    const auto& clip = m_controller->States()[static_cast<std::size_t>(m_state)].clip;
    return clip ? clip->Length() : AnimatorController::kEmptyStateLength;
}

// Not wrapped: 3 seconds into a two-second clip give 1.5.
double Animator::Normalize(double time) const {
    const double length = StateLength();
    if (length > 0.0) {
        return time / length;
    }
    return time > 0.0 ? 1.0 : 0.0; // a one-pose clip is over as soon as it has been shown
}

void Animator::Advance(float seconds) {
    EnsureState();
    if (m_state < 0) {
        return;
    }
    // A handler may swap the controller: keep this one alive for the step.
    const std::shared_ptr<AnimatorController> controller = m_controller;
    const float stateSpeed = controller->States()[static_cast<std::size_t>(m_state)].speed;
    // The speeds multiply: 0.02 seconds at animator speed 2 and state speed 1.5 make a step of
    // 0.06. Negative or non-finite time counts as 0, so the playback is not moved backwards.
    const double step =
        std::isfinite(seconds) ? std::max(0.0f, seconds) * m_speed * stateSpeed : 0.0;
    // Read before the playback moves, so that the exit times see the whole span of this step.
    const double before = m_playback.Time();
    if (!m_playback.Advance(step)) {
        return; // an event handler changed the state or the controller
    }
    TryTransitions(*controller, before, m_playback.Time());
}

// Any-state transitions come before the state's own, and in each list the first one that passes
// wins. It must return right after Fire: m_state has changed, and before and after still describe
// the old state's clip.
bool Animator::TryTransitions(const AnimatorController& controller, double before, double after) {
    for (const AnimatorTransition& transition : controller.AnyStateTransitions()) {
        // Without this, an any-state transition whose condition stays true would restart its own
        // target on every step.
        if (transition.target == m_state && !transition.canTransitionToSelf) {
            continue;
        }
        if (ConditionsHold(controller, transition) && ExitTimeReached(transition, before, after)) {
            ConsumeTriggers(controller, transition);
            Fire(transition);
            return true;
        }
    }
    const auto& state = controller.States()[static_cast<std::size_t>(m_state)];
    for (const AnimatorTransition& transition : state.transitions) {
        if (ExitTimeReached(transition, before, after) && ConditionsHold(controller, transition)) {
            ConsumeTriggers(controller, transition);
            Fire(transition);
            return true;
        }
    }
    return false;
}

// Every condition must hold; a transition with none passes, which leaves the decision to its exit
// time. A condition with an index outside the parameters blocks its transition instead of reading
// past the values.
bool Animator::ConditionsHold(const AnimatorController& controller,
                              const AnimatorTransition& transition) const {
    const int parameterCount = static_cast<int>(controller.Parameters().size());
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.parameter < 0 || condition.parameter >= parameterCount) {
            return false;
        }
        const ParameterValue value = ValueAt(condition.parameter);
        // Ints are compared as ints because a float cannot hold all of them: 16777217 would round
        // to 16777216.
        const bool isInt =
            controller.Parameters()[static_cast<std::size_t>(condition.parameter)].type ==
            AnimatorParameterType::Int;
        bool holds = false;
        switch (condition.mode) {
        // Triggers keep their flag in boolValue too, so True also tests whether a trigger is set.
        case AnimatorConditionMode::True:
            holds = value.boolValue;
            break;
        case AnimatorConditionMode::False:
            holds = !value.boolValue;
            break;
        case AnimatorConditionMode::Greater:
            holds = isInt ? value.intValue > condition.intThreshold
                          : value.floatValue > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = isInt ? value.intValue < condition.intThreshold
                          : value.floatValue < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = value.intValue == condition.intThreshold;
            break;
        case AnimatorConditionMode::NotEquals:
            holds = value.intValue != condition.intThreshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, double before,
                               double after) const {
    if (!transition.hasExitTime) {
        return true;
    }
    const double exit = transition.exitTime;
    const double from = Normalize(before);
    const double to = Normalize(after);
    // With an exit time of 0.75, the step from 1.7 to 1.8 compares floor(1.05) = 1 with
    // floor(0.95) = 0 and passes; from 1.8 to 1.9 both are 1 and it does not. A step that spans
    // several loops still counts once.
    if (m_playback.IsLooping() && exit < 1.0) {
        // Once per loop, when the fraction passes the exit time.
        return std::floor(to - exit) > std::floor(from - exit);
    }
    // An exit time of 1 or more counts loops from the start of the state and is reached in one
    // step: 2.5 passes from 2.4 to 2.6, but not from 2.6 to 2.8. The conditions must hold in that
    // same step.
    if (m_playback.IsLooping()) {
        return from < exit && exit <= to;
    }
    // Without looping, the exit time stays reached while the clip is at or past it, so a condition
    // that turns true later can still fire the transition.
    return to >= exit;
}

// Clears the triggers this transition tests and leaves others set for later steps. It has to run
// before Fire, which can deliver events of the new state: a handler that sets the same trigger
// again would otherwise lose it. A negative index becomes a huge size_t and fails the bounds
// check.
void Animator::ConsumeTriggers(const AnimatorController& controller,
                               const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        const auto index = static_cast<std::size_t>(condition.parameter);
        if (index < m_values.size() &&
            controller.Parameters()[index].type == AnimatorParameterType::Trigger) {
            m_values[index].boolValue = false;
        }
    }
}

// No further transitions are tried after entering the target, so a chain of them takes one step
// for each link.
void Animator::Fire(const AnimatorTransition& transition) {
    if (transition.target < 0 ||
        transition.target >= static_cast<int>(m_controller->States().size())) {
        Log::WarningF("Animator on '{}': a transition leads to no state", GetGameObject().Name());
        return;
    }
    EnterState(transition.target, 0.0);
    // The new state shows its first pose (and its events at 0) on this frame already.
    m_playback.Advance(0.0);
}

void Animator::OnCreated() {
    Component::OnCreated();
    Bind();
}

void Animator::OnEnabled() {
    Component::OnEnabled();
    EnsureState();
    if (auto* module = AnimationModule::Current()) {
        module->Add(*this);
    }
}

void Animator::OnDisabled() {
    Component::OnDisabled();
    if (auto* module = AnimationModule::Current()) {
        module->Remove(*this);
    }
    // With the state at -1, the next OnEnabled enters the default state from time 0. A kept state
    // is still valid there, so EnsureState leaves it and the clip goes on from where it stopped.
    if (!m_keepStateOnDisable) {
        ResetParameters();
        m_state = -1;
        m_playback.Clear();
    }
}

} // namespace engine
