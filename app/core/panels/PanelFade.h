#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

namespace Kavri {
class ALoadingPanelBase;
}

namespace Pemlo::PanelFade {

// Every panel fades its whole canvas group over 0.5 s, easing out cubically.
constexpr float kSeconds = 0.5f;

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha);
// A new fade replaces a running one, so a hide during a show (or the reverse) ends where the
// last call asked. `done` runs when the fade ends (at once without a group).
void FadeIn(const engine::Ref<engine::CanvasGroup>& group, std::function<void()> done = {});
// `done` runs when the fade ends; at once without a group (logged), so a panel never sticks.
void FadeOut(const engine::Ref<engine::CanvasGroup>& group, std::function<void()> done);
// One more than the order the panel stack gave the panel when it was pushed.
void RaiseAboveStackOrder(Kavri::ALoadingPanelBase& panel);
void SetSortingOrder(Kavri::ALoadingPanelBase& panel, int order);

} // namespace Pemlo::PanelFade
