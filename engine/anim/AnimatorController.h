#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetSource;

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // The default of the parameter's type (triggers start unset).
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

// True/False test a bool (True also a trigger); the comparisons test an int or float
// (Equals and NotEquals only an int).
enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    int parameter = -1; // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0.0f;
    int intThreshold = 0;
};

struct AnimatorTransition {
    int target = -1; // index into the controller's states
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits for the state's normalised time to reach it
    // (once per loop below 1 in a looping state).
    bool hasExitTime = false;
    float exitTime = 0.0f;
    // Any-state transitions only: may it restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; // may be null: an empty state lasting one second
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

// A state machine document shared by every Animator that uses it: parameters with defaults,
// states each playing a clip, transitions between them and from any state. Immutable once loaded.
class AnimatorController : public Asset {
    ENGINE_OBJECT(AnimatorController, Asset, "engine::AnimatorController")
public:
    static constexpr float kEmptyStateLength = 1.0f;

    AnimatorController() = default;

    // Reads a controller document; clips are loaded by name from `source`. Null with `errors`
    // filled when the document is bad.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view file,
                                                     const AssetSource* source,
                                                     std::vector<std::string>& errors);

    const std::vector<AnimatorParameter>& Parameters() const { return m_parameters; }
    const std::vector<AnimatorState>& States() const { return m_states; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return m_anyState; }
    int DefaultState() const { return m_defaultState; }
    // For messages: the asset name, else the file it was read from.
    const std::string& Label() const { return AssetName().empty() ? Name() : AssetName(); }
    // -1 when there is none of that name.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    // Building (the reader, and code that makes a controller by hand). Indices are returned;
    // -1 for a name already taken.
    int AddParameter(AnimatorParameter parameter);
    int AddState(AnimatorState state);
    void AddAnyStateTransition(AnimatorTransition transition) {
        m_anyState.push_back(std::move(transition));
    }
    // False for a bad index.
    bool AddTransition(int fromState, AnimatorTransition transition);
    bool SetDefaultState(int state);

private:
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_anyState;
    int m_defaultState = 0;
};

} // namespace engine
