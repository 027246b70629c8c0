/*
 * Keeps open loading panels in a stack where only the top one takes input while those below stay
 * visible. ALoadingPanel creates a panel, has it pushed here and raises the opened and closed
 * notices itself, relying on CloseLoadingPanel's result to know whether a close happened. Panels
 * destroyed elsewhere are dropped at the start of each open, close or query made here, and the
 * carousel is told when that leaves the stack empty.
 */
#include "framework/panels/SO_LoadingPanels.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/EventCarousel_DragMode.h"
#include "framework/ui/PersistentGroup.h"

#include <algorithm>

namespace Kavri {

ENGINE_REGISTER(SO_LoadingPanels)

void SO_LoadingPanels::Initialize() {
    m_loadingPanelStack.Clear();
    // The persistent group survives a repeated Initialize, so a second one is not created while it
    // lives.
    if (!m_group) {
        m_group = CreatePersistentGroup(_GROUP_NAME);
    }
    // Panels raise their notices whether or not the app listens; these keep the bus quiet.
    EventManager::AddDontDestroyListener(this, &SO_LoadingPanels::OnLoadingPanelOpened);
    EventManager::AddDontDestroyListener(this, &SO_LoadingPanels::OnLoadingPanelClosed);
}

// Removes both listeners added by Initialize, so the two must stay in step.
void SO_LoadingPanels::UnInitialize() {
    m_loadingPanelStack.Clear();
    EventManager::RemoveDontDestroyListener(this, &SO_LoadingPanels::OnLoadingPanelOpened);
    EventManager::RemoveDontDestroyListener(this, &SO_LoadingPanels::OnLoadingPanelClosed);
}

void SO_LoadingPanels::OnLoadingPanelOpened(const EventLoadingPanel_OnOpened&) {}

void SO_LoadingPanels::OnLoadingPanelClosed(const EventLoadingPanel_OnClosed&) {}

std::size_t SO_LoadingPanels::DropDestroyedPanels(bool announce) {
    const std::size_t dropped = m_loadingPanelStack.DropStale();
    if (dropped == 0) {
        return 0;
    }
    // If B was destroyed above a live A, A takes touches again and 1 is returned. If both are
    // gone, 2 is returned and the carousel is told, provided announce is set.
    if (ALoadingPanelBase* top = m_loadingPanelStack.Top()) {
        top->EnableRaycasters(true);
    } else if (announce) {
        // The panels went with a scene change without being closed: the carousel may drag.
        EventManager::AddEvent(Pemlo::EventCarousel_DragMode(true));
    }
    return dropped;
}

void SO_LoadingPanels::AddLoadingPanelPrefabs(
    const std::vector<std::shared_ptr<engine::Template>>& prefabs) {
    for (const auto& prefab : prefabs) {
        // Null and repeated templates are left out, so the same list can be added again without
        // effect.
        if (prefab && std::find(m_loadingPanelPrefabs.begin(), m_loadingPanelPrefabs.end(),
                                prefab) == m_loadingPanelPrefabs.end()) {
            m_loadingPanelPrefabs.push_back(prefab);
        }
    }
}

bool SO_LoadingPanels::isPanelsEmpty() {
    DropDestroyedPanels(true);
    return m_loadingPanelStack.Empty();
}

ALoadingPanelBase* SO_LoadingPanels::GetTopPanel() {
    DropDestroyedPanels(true);
    if (m_loadingPanelStack.Empty()) {
        engine::Log::Info("Loading Panel stack is empty");
        return nullptr;
    }
    return m_loadingPanelStack.Top();
}

void SO_LoadingPanels::OpenLoadingPanel(ALoadingPanelBase& instance) {
    // A panel is about to be open, so dropping stale entries announces nothing.
    DropDestroyedPanels(false);
    auto menus = SO_Menu::GetInstance();
    // Without a menu stack there is no UI camera to share, and the panel is given null.
    instance.SetupUICamera(menus ? menus->uiCamera() : nullptr);
    if (m_loadingPanelStack.Empty()) {
        instance.canvas()->SetSortingOrder(CanvasStack<ALoadingPanelBase>::kFirstSortingOrder);
    } else {
        // Panels below stay visible; only their input goes off.
        ALoadingPanelBase* top = m_loadingPanelStack.Top();
        top->EnableRaycasters(false);
        // One above the current top, so a panel opened over order 4 gets 5 and is drawn over it.
        instance.canvas()->SetSortingOrder(top->canvas()->SortingOrder() + 1);
    }
    // Reopening a panel moves it to the top instead of stacking it twice.
    if (m_loadingPanelStack.Contains(&instance)) {
        m_loadingPanelStack.TakeOutForTop(instance);
    }
    m_loadingPanelStack.Push(instance);
    // Runs last because a reopened panel may be the old top, whose raycasters were just switched
    // off.
    instance.EnableRaycasters(true);
}

bool SO_LoadingPanels::CloseLoadingPanel(ALoadingPanelBase& view) {
    // Stale entries go first, so a destroyed panel above this one cannot make the close be
    // refused.
    DropDestroyedPanels(true);
    if (m_loadingPanelStack.Empty()) {
        engine::Log::ErrorF("{} cannot be closed because VIEW stack is empty",
                            view.GetType().fullName);
        return false;
    }
    if (m_loadingPanelStack.Top() != &view) {
        engine::Log::ErrorF("{} cannot be closed because it is not on top of the stack",
                            view.GetType().fullName);
        return false;
    }
    engine::Ref<ALoadingPanelBase> closed = m_loadingPanelStack.Pop();
    // A closed panel is destroyed in every case, unlike a menu, which may be kept inactive for
    // reuse.
    engine::Destroy(&closed->GetGameObject());
    // Every remaining panel is made active, but only the new top gets its raycasters back below.
    for (std::size_t i = 0; i < m_loadingPanelStack.Count(); ++i) {
        m_loadingPanelStack.At(i)->GetGameObject().SetActive(true);
    }
    if (ALoadingPanelBase* top = m_loadingPanelStack.Top()) {
        top->EnableRaycasters(true);
    }
    return true;
}

} // namespace Kavri
