/*
 * Combines the canvas groups on an object and its ancestors into one alpha or one yes/no flag.
 * Each static query walks up the tree afresh through ForEachGroupUp, so changed groups or parents
 * show at the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(CanvasGroup)

namespace {

// Calls fn on every enabled group from `object` upwards; fn answers false to stop.
template <typename Fn>
void ForEachGroupUp(const GameObject& object, Fn&& fn) {
    for (const GameObject* node = &object; node; node = node->Parent()) {
        std::vector<CanvasGroup*> groups;
        node->GetComponents(groups);
        bool stop = false;
        for (const CanvasGroup* group : groups) {
            if (!group->Enabled()) {
                continue;
            }
            // `fn` runs first, so a group that ignores its parents still counts itself. Stopping
            // waits until the object's remaining groups have been handled.
            if (!fn(*group) || group->IgnoreParentGroups()) {
                stop = true;
            }
        }
        if (stop) {
            return;
        }
    }
}

bool AllGroupsAllow(const GameObject& object, bool (CanvasGroup::*flag)() const) {
    bool result = true;
    ForEachGroupUp(object, [&result, flag](const CanvasGroup& group) {
        // A refusal sticks, even if a later group on the same object allows; with no enabled
        // groups the answer is true.
        result = result && (group.*flag)();
        return result;
    });
    return result;
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // NaN and infinities become fully opaque.
    m_alpha = std::isfinite(alpha) ? Mathf::Clamp01(alpha) : 1.0f;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroupUp(object, [&alpha](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= Mathf::Clamp01(group.Alpha());
        return true;
    });
    return alpha;
}

bool CanvasGroup::CombinedInteractable(const GameObject& object) {
    return AllGroupsAllow(object, &CanvasGroup::Interactable);
}

bool CanvasGroup::CombinedBlocksRaycasts(const GameObject& object) {
    return AllGroupsAllow(object, &CanvasGroup::BlocksRaycasts);
}

} // namespace engine
