/*
 * Answers what size an object asks for on one axis by polling the layout elements on it. The three
 * size getters pick the width or height accessor and hand it to LayoutValue, which settles
 * competing answers by priority. Values are read as they stand, so an element that computes its
 * size in a CalculateLayoutInput step must have run it before.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

#include <climits>
#include <cmath>

namespace engine {

namespace {

template <typename Getter>
float LayoutValue(const RectTransform& rect, Getter&& getter, float fallback) {
    std::vector<ILayoutElement*> elements;
    rect.GetGameObject().GetComponents(elements);
    float result = fallback;
    int bestPriority = INT_MIN;
    for (const ILayoutElement* element : elements) {
        const auto* component = dynamic_cast<const Component*>(element);
        if (component && !component->IsActiveAndEnabled()) {
            continue;
        }
        const float value = getter(*element);
        // A negative or non-finite value counts as no opinion and does not claim its priority: 50
        // at priority 0 beats -1 at priority 1.
        if (!std::isfinite(value) || value < 0.0f) {
            continue;
        }
        const int priority = element->LayoutPriority();
        // A higher priority wins even with a smaller value, and the larger value wins a tie: 80 at
        // priority 0 loses to 30 at priority 1, while 30 and 45 both at priority 1 give 45.
        if (priority > bestPriority) {
            result = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > result) {
            result = value;
        }
    }
    return result;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutValue(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : LayoutValue(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? LayoutValue(
                        rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                  : LayoutValue(
                        rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    // With preferred 40 and minimum 60 this gives 60.
    return Mathf::Max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutValue(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : LayoutValue(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    std::vector<LayoutElement*> elements;
    rect.GetGameObject().GetComponents(elements);
    for (const LayoutElement* element : elements) {
        // One enabled element that opts out is enough; disabled ones have no say.
        if (element->IsActiveAndEnabled() && element->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

} // namespace engine
