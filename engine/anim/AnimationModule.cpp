/*
 * Registers the animation module and steps tweens, animators and animations with the frame's
 * scaled and unscaled times. Animators and animations add and remove themselves, possibly from a
 * handler in the middle of a step. The lists therefore grow at the end and are emptied in place
 * during the step, and Compact shortens them once both have been stepped.
 */
#include "engine/anim/AnimationModule.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

const bool kModuleRegistered = EngineModules::Register(
    "anim", 40, [] { return std::unique_ptr<EngineModule>(std::make_unique<AnimationModule>()); });

// Leaves the list's length alone, so indexes held by a running StepAll stay right. An item that is
// not in the list is ignored.
template <typename T>
void EmptyEntry(std::vector<Ref<T>>& list, const T& item) {
    for (auto& entry : list) {
        if (entry.Get() == &item) {
            entry.Reset();
            return;
        }
    }
}

// Goes by index because an added entry can reallocate the vector and would invalidate iterators.
// An item disabled and enabled again by a handler gets a new entry at the end, beyond count.
template <typename T>
void StepAll(std::vector<Ref<T>>& list, float scaledSeconds, float unscaledSeconds) {
    // Entries added while stepping wait for the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        T* item = list[i].Get();
        if (!item || !item->IsActiveAndEnabled()) {
            continue;
        }
        const float seconds = item->UsesUnscaledTime() ? unscaledSeconds : scaledSeconds;
        Lifecycle::Guard(*item, "animation step", [item, seconds] { item->Advance(seconds); });
    }
}

} // namespace

AnimationModule* AnimationModule::Current() {
    (void)kModuleRegistered;
    App* app = App::Current();
    return app ? app->Module<AnimationModule>() : nullptr;
}

void AnimationModule::Add(Animator& animator) {
    m_animators.push_back(Ref<Animator>(&animator));
}

void AnimationModule::Remove(Animator& animator) {
    EmptyEntry(m_animators, animator);
}

void AnimationModule::Add(Animation& animation) {
    m_animations.push_back(Ref<Animation>(&animation));
}

void AnimationModule::Remove(Animation& animation) {
    EmptyEntry(m_animations, animation);
}

void AnimationModule::Advance(float scaledSeconds, float unscaledSeconds) {
    m_tweens.Update(scaledSeconds, unscaledSeconds);
    StepAll(m_animators, scaledSeconds, unscaledSeconds);
    StepAll(m_animations, scaledSeconds, unscaledSeconds);
    // Must come after both lists are stepped: erasing shifts later entries down, and a loop still
    // running would skip some.
    Compact();
}

void AnimationModule::AfterRoutines(App&) {
    Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void AnimationModule::OnAppShutdown(App&) {
    m_tweens.Clear();
    m_animators.clear();
    m_animations.clear();
}

void AnimationModule::Compact() {
    auto empty = [](const auto& entry) { return !entry; };
    std::erase_if(m_animators, empty);
    std::erase_if(m_animations, empty);
}

} // namespace engine
