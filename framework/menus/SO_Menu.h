#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/menus/AMenuBase.h"
#include "framework/runtime/SO_Loadable.h"
#include "framework/ui/CanvasStack.h"
#include "framework/ui/PrefabLookup.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Kavri {

class MainCanvas;

// The menu stack: the menu templates, the open menus, the menus in transition, the persistent
// group "Group_Menu" that holds every menu and the "UICamera" that draws menus and panels.
class SO_Menu : public SO_Loadable<SO_Menu> {
    ENGINE_OBJECT(SO_Menu, SO_Loadable<SO_Menu>, "Kavri::SO_Menu")
public:
    static constexpr const char* _GROUP_NAME = "Group_Menu";
    static constexpr const char* kCameraName = "UICamera";

    SO_Menu() = default;

    engine::Camera* uiCamera() const { return m_uiCamera.Get(); }
    engine::Transform* group() const { return m_group.Get(); }
    bool isMenuTransitionInProgress();
    bool isMenuEmpty();

    // Raises MissingReferenceError "<full class name> : Prefab not found" when there is none.
    template <typename T>
    T* GetPrefab() const {
        return FindPrefabComponent<T>(m_menuPrefabs);
    }
    // A copy of T's template under the group.
    template <typename T>
    T* CreateMenuInstance() {
        const T* prefab = GetPrefab<T>();
        return engine::Instantiate(*prefab, m_group.Get());
    }

    // Templates a layer above adds to the list: the app lists its menus in an asset of its own,
    // so programs that do not link the app (framework tests) never read their documents.
    void AddMenuPrefabs(const std::vector<std::shared_ptr<engine::Template>>& prefabs);
    bool ContainsMenu(const AMenuBase* menu) const { return m_menuStack.Contains(menu); }
    AMenuBase* GetTopMenu(bool showDebug);
    std::size_t menuCount() const { return m_menuStack.Count(); }

    void OpenMenu(AMenuBase& instance);
    void CloseMenu(AMenuBase& view);
    void InstantCloseTopMenu();
    void HideTopMenu();
    void AddTransition(AMenuBase& menu);
    void RemoveTransition(AMenuBase& menu);
    void ReparentMainCanvas(MainCanvas& mainCanvas);

    const std::vector<std::shared_ptr<engine::Template>>& menuPrefabs() const {
        return m_menuPrefabs;
    }

protected:
    void Initialize() override;
    void UnInitialize() override;

private:
    void CreateGroup();
    void CreateCamera();
    void CloseTopMenu();
    // Menus destroyed without being closed leave the stack and the transition set.
    void DropDestroyedMenus();

    std::vector<std::shared_ptr<engine::Template>> m_menuPrefabs;
    std::vector<engine::Ref<AMenuBase>> m_menuTransitioningSet;
    CanvasStack<AMenuBase> m_menuStack;
    engine::Ref<engine::Transform> m_group;
    engine::Ref<engine::Camera> m_uiCamera;

    ENGINE_FIELDS(m_menuPrefabs)
};

} // namespace Kavri
