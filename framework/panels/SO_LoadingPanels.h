#pragma once

#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/panels/ALoadingPanelBase.h"
#include "framework/runtime/SO_Loadable.h"
#include "framework/ui/CanvasStack.h"
#include "framework/ui/PrefabLookup.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Kavri {

// The loading-panel stack: the panel templates, the open panels and the persistent group
// "Group_Loading" that holds them. Panels are drawn by the menu stack's UI camera.
class SO_LoadingPanels : public SO_Loadable<SO_LoadingPanels> {
    ENGINE_OBJECT(SO_LoadingPanels, SO_Loadable<SO_LoadingPanels>, "Kavri::SO_LoadingPanels")
public:
    static constexpr const char* _GROUP_NAME = "Group_Loading";

    SO_LoadingPanels() = default;

    engine::Transform* group() const { return m_group.Get(); }

    // Panels destroyed without being closed (by a scene change) leave the stack here; when
    // that empties it, the carousel may drag again (EventCarousel_DragMode(true)).
    bool isPanelsEmpty();

    // Raises MissingReferenceError "<full class name> : Prefab not found" when there is none.
    template <typename T>
    T* GetPrefab() const {
        return FindPrefabComponent<T>(m_loadingPanelPrefabs);
    }
    // A copy of T's template under the group.
    template <typename T>
    T* CreateLoadingPanelInstance() {
        const T* prefab = GetPrefab<T>();
        return engine::Instantiate(*prefab, m_group.Get());
    }

    // Templates a layer above adds to the list: the app lists its panels in an asset of its own,
    // so programs that do not link the app (framework tests) never read their documents.
    void AddLoadingPanelPrefabs(const std::vector<std::shared_ptr<engine::Template>>& prefabs);
    bool ContainsLoadingPanel(const ALoadingPanelBase* loadingPanel) const {
        return m_loadingPanelStack.Contains(loadingPanel);
    }
    ALoadingPanelBase* GetTopPanel();
    std::size_t panelCount() const { return m_loadingPanelStack.Count(); }

    void OpenLoadingPanel(ALoadingPanelBase& instance);
    // False when refused (empty stack, or the view is not on top); the error is logged.
    bool CloseLoadingPanel(ALoadingPanelBase& view);

protected:
    void Initialize() override;
    void UnInitialize() override;

private:
    void OnLoadingPanelOpened(const EventLoadingPanel_OnOpened& evt);
    void OnLoadingPanelClosed(const EventLoadingPanel_OnClosed& evt);
    // Drops destroyed entries; a live panel left on top takes touches again, an emptied stack
    // is announced to the carousel when `announce`.
    std::size_t DropDestroyedPanels(bool announce);

    std::vector<std::shared_ptr<engine::Template>> m_loadingPanelPrefabs;
    CanvasStack<ALoadingPanelBase> m_loadingPanelStack;
    engine::Ref<engine::Transform> m_group;

    ENGINE_FIELDS(m_loadingPanelPrefabs)
};

} // namespace Kavri
