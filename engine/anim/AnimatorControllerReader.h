/*
 * Declares the reader that fills an AnimatorController from parsed JSON and the limits it applies.
 * Read is the entry point, and the private methods follow the nesting of the document: states hold
 * transitions, which hold conditions. They return false on failure and leave the explanation in
 * the shared context.
 */
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldTraits.h"

namespace engine {

// Reads a controller document (docs/animation.md), reporting every problem to the context.
class AnimatorControllerReader {
public:
    static constexpr std::size_t kMaxParameters = 256;
    static constexpr std::size_t kMaxStates = 256;
    // Applies per list: each state may have this many, and so may the any-state list.
    static constexpr std::size_t kMaxTransitions = 64;
    // Counted per transition.
    static constexpr std::size_t kMaxConditions = 16;
    static constexpr float kMaxSpeed = 100.0f;
    static constexpr float kMaxExitTime = 1000.0f;

    explicit AnimatorControllerReader(ReadContext& context) : m_context(context) {}

    // False means the controller may be partly filled and should be dropped.
    bool Read(const Json& document, AnimatorController& controller);

private:
    bool ReadParameter(const Json& value, AnimatorParameter& out);
    bool ReadParameterDefault(const Json& value, AnimatorParameter& out);
    bool ReadState(const Json& value, AnimatorState& out);
    bool ReadStateTransitions(const Json& states, AnimatorController& controller);
    bool ReadTransitionList(const Json& list, bool anyState, const AnimatorController& controller,
                            std::vector<AnimatorTransition>& out);
    bool ReadTransition(const Json& value, bool anyState, const AnimatorController& controller,
                        AnimatorTransition& out);
    bool ReadCondition(const Json& value, const AnimatorController& controller,
                       AnimatorCondition& out);
    bool ReadConditionMode(const Json& value, AnimatorParameterType type,
                           AnimatorConditionMode& out);
    bool ReadStateName(const Json& value, const AnimatorController& controller, int& out);

    // Held by reference, so the context has to outlive the reader.
    ReadContext& m_context;
};

} // namespace engine
