/*
 * Turns a page's activation into the tab's open and close hooks and helps tabs clear their rows.
 * DestroyChildren works on the list LiveChildren returns, so it does not walk the parent while
 * destroying, and it skips children already marked.
 */
#include "app/core/parents/ATab.h"

#include "engine/core/Destroy.h"

namespace Pemlo {

ENGINE_REGISTER(ATab)

void ATab::OnEnabled() {
    ARectTransform::OnEnabled();
    OnTabOpened();
}

void ATab::OnDisabled() {
    OnTabClosed();
    ARectTransform::OnDisabled();
}

std::vector<engine::GameObject*> ATab::LiveChildren(const engine::Transform& parent) {
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject& child = parent.GetChild(i)->GetGameObject();
        if (!child.IsDestroyPending()) {
            children.push_back(&child);
        }
    }
    return children;
}

void ATab::DestroyChildren(const engine::Transform& parent) {
    for (engine::GameObject* child : LiveChildren(parent)) {
        engine::Destroy(child);
    }
}

} // namespace Pemlo
