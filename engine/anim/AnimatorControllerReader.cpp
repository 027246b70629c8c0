/*
 * Reads a JSON controller document into an AnimatorController, resolving names to indices on the
 * way. The order carries the logic: parameters, then states, then the transitions that refer to
 * both, then the default state. Results are gathered with `&=`, which still runs its right-hand
 * side after a failure, so one pass can report several problems. Reading stops early where later
 * steps would build on something that failed. The error context is shared by all methods, and a
 * few of them detect failure by comparing its error count before and after a call.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include "engine/anim/AnimJson.h"

#include <limits>

namespace engine {
namespace {

// Spellings are matched exactly, case included. A new type also needs a case in ModeSuits and in
// ReadParameterDefault, and its name in the error text of ReadParameter.
const std::pair<const char*, AnimatorParameterType> kParameterTypes[] = {
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger},
    {"int", AnimatorParameterType::Int},
    {"float", AnimatorParameterType::Float},
};

const std::pair<const char*, AnimatorConditionMode> kModes[] = {
    {"true", AnimatorConditionMode::True},       {"false", AnimatorConditionMode::False},
    {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals},   {"notEquals", AnimatorConditionMode::NotEquals},
};

// Says whether a mode can test a parameter of this type: "equals" fits an int but not a float, and
// "false" fits a bool but not a trigger.
bool ModeSuits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return mode == AnimatorConditionMode::True || mode == AnimatorConditionMode::False;
    case AnimatorParameterType::Trigger:
        return mode == AnimatorConditionMode::True;
    case AnimatorParameterType::Int:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
               mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEquals;
    case AnimatorParameterType::Float:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    }
    return false;
}

bool IsComparison(AnimatorConditionMode mode) {
    return mode != AnimatorConditionMode::True && mode != AnimatorConditionMode::False;
}

} // namespace

// On false the controller may already hold some parameters, states or transitions, so the caller
// should not use it.
bool AnimatorControllerReader::Read(const Json& document, AnimatorController& controller) {
    if (!AnimJson::ExpectObject(
            document, {"parameters", "defaultState", "states", "anyStateTransitions"}, m_context)) {
        return false;
    }
    // Parameters go first because ReadCondition looks them up by name in the controller. A failure
    // here does not stop the states from being read.
    bool ok = AnimJson::Optional(document, "parameters", m_context, [&](const Json& list) {
        return AnimJson::ReadEach(list, kMaxParameters, m_context, [&](const Json& entry) {
            AnimatorParameter parameter;
            if (!ReadParameter(entry, parameter)) {
                return false;
            }
            // Passed by copy, not moved, because the message below still needs the name. The same
            // holds for AddState further down.
            if (controller.AddParameter(parameter) < 0) {
                m_context.Error("a second parameter named '" + parameter.name + "'");
                return false;
            }
            return true;
        });
    });
    // States first, transitions after, so a transition may lead to a state listed later.
    const bool statesOk = AnimJson::Required(document, "states", m_context, [&](const Json& list) {
        // The array test is needed because empty() is also true for a null or an empty object,
        // which are a different mistake from a list with no states.
        if (list.is_array() && list.empty()) {
            m_context.Error("a controller needs at least one state");
            return false;
        }
        return AnimJson::ReadEach(list, kMaxStates, m_context, [&](const Json& entry) {
            AnimatorState state;
            if (!ReadState(entry, state)) {
                return false;
            }
            if (controller.AddState(state) < 0) {
                m_context.Error("a second state named '" + state.name + "'");
                return false;
            }
            return true;
        });
    });
    // Going on with a refused state would let valid transitions fail with "no state named", and
    // positions in the document would no longer match state indices.
    if (!statesOk) {
        return false;
    }
    ok &= ReadStateTransitions(document["states"], controller);
    ok &= AnimJson::Optional(document, "anyStateTransitions", m_context, [&](const Json& list) {
        std::vector<AnimatorTransition> transitions;
        // Collected in a local list first, so a list with a bad entry adds none of its transitions
        // to the controller.
        if (!ReadTransitionList(list, true, controller, transitions)) {
            return false;
        }
        for (auto& transition : transitions) {
            controller.AddAnyStateTransition(std::move(transition));
        }
        return true;
    });
    // Comes after the states because the name is looked up among them. Without this key the
    // default stays at index 0, the first state listed.
    ok &= AnimJson::Optional(document, "defaultState", m_context, [&](const Json& v) {
        int state = -1;
        return ReadStateName(v, controller, state) && controller.SetDefaultState(state);
    });
    // The context is asked as well, so an error that was reported but not passed back as false
    // still fails the read.
    return ok && !m_context.HasErrors();
}

bool AnimatorControllerReader::ReadParameter(const Json& value, AnimatorParameter& out) {
    if (!AnimJson::ExpectObject(value, {"name", "type", "default"}, m_context)) {
        return false;
    }
    bool ok = AnimJson::Required(value, "name", m_context, [&](const Json& v) {
        return AnimJson::ReadName(v, out.name, m_context);
    });
    // The type has to be known before the default is read, since ReadParameterDefault chooses the
    // expected JSON kind and the field to fill from `out.type`.
    const bool typeOk = AnimJson::Required(value, "type", m_context, [&](const Json& v) {
        if (v.is_string()) {
            for (const auto& [name, type] : kParameterTypes) {
                if (v.get_ref<const std::string&>() == name) {
                    out.type = type;
                    return true;
                }
            }
        }
        // Reached both for a value that is not a string and for a string that is not in the table.
        m_context.Error("a parameter's type is \"bool\", \"trigger\", \"int\" or \"float\"");
        return false;
    });
    // `out.type` would still be Bool here, so an int's default would be judged as a bool and give
    // a misleading second error.
    if (!typeOk) {
        return false;
    }
    ok &= AnimJson::Optional(value, "default", m_context,
                             [&](const Json& v) { return ReadParameterDefault(v, out); });
    return ok;
}

// Fills the one default field that belongs to `out.type` and leaves the others at their initial
// values.
bool AnimatorControllerReader::ReadParameterDefault(const Json& value, AnimatorParameter& out) {
    switch (out.type) {
    case AnimatorParameterType::Bool:
        return AnimJson::ReadBool(value, out.defaultBool, m_context);
    case AnimatorParameterType::Trigger:
        m_context.Error("a trigger has no default");
        return false;
    case AnimatorParameterType::Int: {
        // The outcome of the read is taken from the context: it succeeded if the number of errors
        // did not grow.
        const std::size_t errorsBefore = m_context.Errors().size();
        FieldTraits<int>::Read(value, out.defaultInt, m_context);
        return m_context.Errors().size() == errorsBefore;
    }
    case AnimatorParameterType::Float:
        // The lower bound is -max() because min() of a float is the smallest positive normal
        // value, not the most negative one.
        return AnimJson::ReadNumber(value, -std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::max(), out.defaultFloat, m_context);
    }
    return false;
}

// Accepts the "transitions" key but does not read it; ReadStateTransitions does so once every
// state has an index.
bool AnimatorControllerReader::ReadState(const Json& value, AnimatorState& out) {
    if (!AnimJson::ExpectObject(value, {"name", "clip", "speed", "transitions"}, m_context)) {
        return false;
    }
    bool ok = AnimJson::Required(value, "name", m_context, [&](const Json& v) {
        return AnimJson::ReadName(v, out.name, m_context);
    });
    ok &= AnimJson::Optional(value, "clip", m_context, [&](const Json& v) {
        const std::size_t errorsBefore = m_context.Errors().size();
        // The cast gives null for a null reference. Success depends on the error count and not on
        // the pointer, so a null clip without an error is accepted as an empty state.
        out.clip = std::dynamic_pointer_cast<AnimationClip>(
            ReadAssetReference(v, AnimationClip::StaticType(), m_context));
        return m_context.Errors().size() == errorsBefore;
    });
    ok &= AnimJson::Optional(value, "speed", m_context, [&](const Json& v) {
        return AnimJson::ReadNumber(v, 0.0f, kMaxSpeed, out.speed, m_context);
    });
    return ok;
}

// Relies on entry i of the document being state i of the controller. That holds because Read
// appends states in document order and gives up before this call if one was refused.
bool AnimatorControllerReader::ReadStateTransitions(const Json& states,
                                                    AnimatorController& controller) {
    // This loop walks the list itself, so it pushes "states" and the entry's index by hand. The
    // scopes are named locals so that they last while the errors below are reported.
    auto statesScope = m_context.Push("states");
    bool ok = true;
    for (std::size_t i = 0; i < states.size(); ++i) {
        auto scope = m_context.Push(i);
        ok &= AnimJson::Optional(states[i], "transitions", m_context, [&](const Json& list) {
            std::vector<AnimatorTransition> transitions;
            if (!ReadTransitionList(list, false, controller, transitions)) {
                return false;
            }
            for (auto& transition : transitions) {
                // The result can be ignored: i is below the number of states that were added.
                controller.AddTransition(static_cast<int>(i), std::move(transition));
            }
            return true;
        });
    }
    return ok;
}

// `out` may hold the good entries of a list that failed, so callers use it only when this returns
// true.
bool AnimatorControllerReader::ReadTransitionList(const Json& list, bool anyState,
                                                  const AnimatorController& controller,
                                                  std::vector<AnimatorTransition>& out) {
    return AnimJson::ReadEach(list, kMaxTransitions, m_context, [&](const Json& entry) {
        AnimatorTransition transition;
        if (!ReadTransition(entry, anyState, controller, transition)) {
            return false;
        }
        out.push_back(std::move(transition));
        return true;
    });
}

bool AnimatorControllerReader::ReadTransition(const Json& value, bool anyState,
                                              const AnimatorController& controller,
                                              AnimatorTransition& out) {
    // The permitted keys depend on the kind: "exitTime" belongs to a state's own transitions,
    // "canTransitionToSelf" to any-state ones. The reads below are shared by both kinds.
    const bool shapeOk =
        anyState
            ? AnimJson::ExpectObject(value, {"to", "conditions", "canTransitionToSelf"}, m_context)
            : AnimJson::ExpectObject(value, {"to", "conditions", "exitTime"}, m_context);
    if (!shapeOk) {
        return false;
    }
    bool ok = AnimJson::Required(value, "to", m_context, [&](const Json& v) {
        return ReadStateName(v, controller, out.target);
    });
    ok &= AnimJson::Optional(value, "conditions", m_context, [&](const Json& list) {
        return AnimJson::ReadEach(list, kMaxConditions, m_context, [&](const Json& entry) {
            AnimatorCondition condition;
            if (!ReadCondition(entry, controller, condition)) {
                return false;
            }
            out.conditions.push_back(condition);
            return true;
        });
    });
    ok &= AnimJson::Optional(value, "exitTime", m_context, [&](const Json& v) {
        // Presence is recorded apart from the number, because an exit time of 0 is not the same as
        // having none.
        out.hasExitTime = true;
        return AnimJson::ReadNumber(v, 0.0f, kMaxExitTime, out.exitTime, m_context);
    });
    ok &= AnimJson::Optional(value, "canTransitionToSelf", m_context, [&](const Json& v) {
        return AnimJson::ReadBool(v, out.canTransitionToSelf, m_context);
    });
    // Tested only if all went well so far; otherwise a transition whose conditions failed to read
    // would also be told that it has none. For example, a state transition with just "to" is
    // refused, while adding "exitTime": 0.5 makes it valid.
    if (ok && out.conditions.empty() && !out.hasExitTime) {
        // It would fire on every frame.
        m_context.Error(anyState ? "an any-state transition needs conditions"
                                 : "a transition needs conditions or an exit time");
        return false;
    }
    return ok;
}

// Works in steps that depend on one another: the parameter gives the type, the type limits the
// mode, and the mode decides whether a value is required or forbidden.
bool AnimatorControllerReader::ReadCondition(const Json& value,
                                             const AnimatorController& controller,
                                             AnimatorCondition& out) {
    if (!AnimJson::ExpectObject(value, {"parameter", "mode", "value"}, m_context)) {
        return false;
    }
    const bool parameterOk = AnimJson::Required(value, "parameter", m_context, [&](const Json& v) {
        std::string name;
        if (!AnimJson::ReadName(v, name, m_context)) {
            return false;
        }
        out.parameter = controller.FindParameter(name);
        if (out.parameter < 0) {
            m_context.Error("no parameter named '" + name + "'");
            return false;
        }
        return true;
    });
    if (!parameterOk) {
        return false;
    }
    // The reference stays valid through this method because the controller is const here and its
    // parameter list does not grow.
    const AnimatorParameter& parameter =
        controller.Parameters()[static_cast<std::size_t>(out.parameter)];
    const bool numeric = parameter.type == AnimatorParameterType::Int ||
                         parameter.type == AnimatorParameterType::Float;
    // A bool or trigger may leave the mode out and keep the initial True. That mode does not suit
    // a number, so there it has to be written.
    if (numeric && !value.contains("mode")) {
        m_context.Error("a condition on a number needs a mode");
        return false;
    }
    if (!AnimJson::Optional(value, "mode", m_context, [&](const Json& v) {
            return ReadConditionMode(v, parameter.type, out.mode);
        })) {
        return false;
    }
    // A value beside "true" or "false" is refused rather than ignored. Past this block the mode is
    // a comparison, which ModeSuits allows for int and float alone.
    if (!IsComparison(out.mode)) {
        if (value.contains("value")) {
            auto scope = m_context.Push("value");
            m_context.Error("only comparisons take a value");
            return false;
        }
        return true;
    }
    return AnimJson::Required(value, "value", m_context, [&](const Json& v) {
        if (parameter.type == AnimatorParameterType::Int) {
            // Goes by how the number is stored: 2 is an integer, while 2.0 is stored as floating
            // point and refused.
            if (!v.is_number_integer()) {
                m_context.Error(std::string("expected an integer, got ") + JsonKindName(v));
                return false;
            }
            const std::size_t errorsBefore = m_context.Errors().size();
            FieldTraits<int>::Read(v, out.intThreshold, m_context);
            return m_context.Errors().size() == errorsBefore;
        }
        return AnimJson::ReadNumber(v, -std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::max(), out.threshold, m_context);
    });
}

// Writes `out` only when the mode is known and suits the type, so a failure leaves the earlier
// mode in place.
bool AnimatorControllerReader::ReadConditionMode(const Json& value, AnimatorParameterType type,
                                                 AnimatorConditionMode& out) {
    if (value.is_string()) {
        for (const auto& [name, mode] : kModes) {
            if (value.get_ref<const std::string&>() == name) {
                if (!ModeSuits(mode, type)) {
                    m_context.Error("mode \"" + std::string(name) +
                                    "\" does not suit this parameter");
                    return false;
                }
                out = mode;
                return true;
            }
        }
    }
    m_context.Error(
        "a mode is \"true\", \"false\", \"greater\", \"less\", \"equals\" or \"notEquals\"");
    return false;
}

// Looks among the states added so far, hence the need to read them all beforehand. An unknown name
// leaves -1 in `out`.
bool AnimatorControllerReader::ReadStateName(const Json& value,
                                             const AnimatorController& controller, int& out) {
    std::string name;
    if (!AnimJson::ReadName(value, name, m_context)) {
        return false;
    }
    out = controller.FindState(name);
    if (out < 0) {
        m_context.Error("no state named '" + name + "'");
        return false;
    }
    return true;
}

} // namespace engine
