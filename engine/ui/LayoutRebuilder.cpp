/*
 * Lays out a whole object tree in one call. Collect first flattens the active tree into two lists,
 * parents before children, and Rebuild then makes four passes over them: measure widths, apply
 * widths, measure heights, apply heights. Measuring walks its list backwards and applying walks
 * forwards, so sizes flow up from the leaves and places flow down from the root.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"

#include <vector>

namespace engine {

namespace {

constexpr int kMaxDepth = 256;

struct LayoutNodes {
    // In depth-first order, parents before children.
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;
};

void Collect(GameObject& object, LayoutNodes& nodes, int depth) {
    // An inactive object or one without a RectTransform ends the walk there, so its whole subtree
    // is left out. The root is depth 0, so depth 256 is still collected and 257 is not.
    if (!object.ActiveInHierarchy() || depth > kMaxDepth ||
        !dynamic_cast<RectTransform*>(&object.GetTransform())) {
        return;
    }
    std::vector<ILayoutElement*> elements;
    object.GetComponents(elements);
    for (ILayoutElement* element : elements) {
        const auto* component = dynamic_cast<const Component*>(element);
        if (component && component->IsActiveAndEnabled()) {
            nodes.elements.push_back(element);
        }
    }
    std::vector<ILayoutController*> controllers;
    object.GetComponents(controllers);
    // A fitter sizes its own rectangle before any group places the children in it.
    for (int pass = 0; pass < 2; ++pass) {
        for (ILayoutController* controller : controllers) {
            const auto* component = dynamic_cast<const Component*>(controller);
            const bool selfFitter = dynamic_cast<ContentSizeFitter*>(controller) != nullptr;
            if (component && component->IsActiveAndEnabled() && selfFitter == (pass == 0)) {
                nodes.controllers.push_back(controller);
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(*object.Child(i), nodes, depth + 1);
    }
}

// Items that are not Components are skipped, since Guard needs the component the step runs for.
template <typename Item, typename Call>
void Run(Item* item, const char* step, Call&& call) {
    auto* component = dynamic_cast<Component*>(item);
    if (component) {
        Lifecycle::Guard(*component, step, [&] { call(*item); });
    }
}

} // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
    LayoutNodes nodes;
    Collect(root, nodes, 0);
    if (nodes.elements.empty() && nodes.controllers.empty()) {
        return;
    }
    // Backwards means a parent is measured after its children: root, A, A1, B runs as B, A1, A,
    // root.
    for (auto it = nodes.elements.rbegin(); it != nodes.elements.rend(); ++it) {
        Run(*it, "CalculateLayoutInputHorizontal",
            [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    }
    for (ILayoutController* controller : nodes.controllers) {
        Run(controller, "SetLayoutHorizontal",
            [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    }
    // Heights are measured only once widths are set, because a height can depend on the width, as
    // with wrapped text.
    for (auto it = nodes.elements.rbegin(); it != nodes.elements.rend(); ++it) {
        Run(*it, "CalculateLayoutInputVertical",
            [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    }
    for (ILayoutController* controller : nodes.controllers) {
        Run(controller, "SetLayoutVertical", [](ILayoutController& c) { c.SetLayoutVertical(); });
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Rebuild(rect.GetGameObject());
}

} // namespace engine
