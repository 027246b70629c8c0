/*
 * Stores a state machine as flat lists in which transitions, conditions and the default state
 * refer to entries by index. Entries are appended and not removed or reordered here, so an index
 * handed out once keeps its meaning. Parse passes the text to the shared JSON code together with
 * the reader type that fills a controller through the Add methods. A state has to be added before
 * a transition can leave it or it can become the default.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/Assets.h"

namespace engine {
namespace {

const bool kControllerLoaderRegistered = Assets::RegisterLoader(
    AnimatorController::StaticType(), AnimJson::LoadDocument<AnimatorController>);

// A linear scan that returns the first match; AddParameter and AddState refuse taken names, so
// there is no second one.
template <typename T>
int FindByName(const std::vector<T>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text,
                                                              std::string_view file,
                                                              const AssetSource* source,
                                                              std::vector<std::string>& errors) {
    (void)kControllerLoaderRegistered;
    return AnimJson::ParseWith<AnimatorController, AnimatorControllerReader>(text, file, source,
                                                                             errors);
}

int AnimatorController::FindParameter(std::string_view name) const {
    return FindByName(m_parameters, name);
}

int AnimatorController::FindState(std::string_view name) const {
    return FindByName(m_states, name);
}

int AnimatorController::AddParameter(AnimatorParameter parameter) {
    if (FindParameter(parameter.name) >= 0) {
        return -1;
    }
    m_parameters.push_back(std::move(parameter));
    return static_cast<int>(m_parameters.size()) - 1;
}

int AnimatorController::AddState(AnimatorState state) {
    if (FindState(state.name) >= 0) {
        return -1;
    }
    m_states.push_back(std::move(state));
    return static_cast<int>(m_states.size()) - 1;
}

// Checks the source index alone; the caller has to resolve `transition.target` and the condition
// parameters itself.
bool AnimatorController::AddTransition(int fromState, AnimatorTransition transition) {
    if (fromState < 0 || fromState >= static_cast<int>(m_states.size())) {
        return false;
    }
    m_states[static_cast<std::size_t>(fromState)].transitions.push_back(std::move(transition));
    return true;
}

// Until this succeeds the default stays 0, the first state added.
bool AnimatorController::SetDefaultState(int state) {
    if (state < 0 || state >= static_cast<int>(m_states.size())) {
        return false;
    }
    m_defaultState = state;
    return true;
}

} // namespace engine
