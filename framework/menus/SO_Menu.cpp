/*
 * Keeps open menus in a stack and menus in the middle of a show or hide in a separate transition
 * list. OpenMenu puts a menu on top, takes input from the one below and starts a transition;
 * closing pops the top and gives input back to the next. Closing does not touch the transition
 * list, so RemoveTransition has to be called separately. OpenMenu, CloseMenu and the queries here
 * first drop menus destroyed elsewhere, so later steps work on live entries.
 */
#include "framework/menus/SO_Menu.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/events/EventManager.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/menus/IAnimatedMenu.h"
#include "framework/menus/IStaticMenu.h"
#include "framework/menus/ITweenMenu.h"
#include "framework/menus/MainCanvas.h"
#include "framework/ui/PersistentGroup.h"

#include <algorithm>

namespace Kavri {

ENGINE_REGISTER(SO_Menu)

namespace {

constexpr float kCameraFarPlane = 100.0f;

void SetSortingOrder(AMenuBase& menu, int order) {
    menu.canvas()->SetSortingOrder(order);
}

int SortingOrder(AMenuBase& menu) {
    return menu.canvas()->SortingOrder();
}

} // namespace

void SO_Menu::Initialize() {
    m_menuStack.Clear();
    m_menuTransitioningSet.clear();
    // An existing group and camera are reused. The group comes first because the camera object is
    // created under it.
    if (!m_group) {
        CreateGroup();
    }
    if (!m_uiCamera) {
        CreateCamera();
    }
}

void SO_Menu::UnInitialize() {
    m_menuStack.Clear();
    m_menuTransitioningSet.clear();
}

void SO_Menu::CreateGroup() {
    m_group = CreatePersistentGroup(_GROUP_NAME);
}

void SO_Menu::CreateCamera() {
    engine::GameObject* object = engine::GameObject::Create(kCameraName, m_group.Get());
    auto* camera = object->AddComponent<engine::Camera>();
    // Clearing only depth keeps the picture already drawn, so the UI lands over it.
    camera->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    camera->SetCullingLayers({"UI"});
    camera->SetOrthographic(true);
    camera->SetFarClipPlane(kCameraFarPlane);
    m_uiCamera = camera;
}

void SO_Menu::DropDestroyedMenus() {
    m_menuStack.DropStale();
    // Entries are erased before the notices go out, so a listener that calls GetTopMenu finds the
    // list already clean.
    const auto ended = std::erase_if(m_menuTransitioningSet,
                                     [](const engine::Ref<AMenuBase>& menu) { return !menu; });
    // A menu destroyed in the middle of its show or hide ends its transition with it, or the
    // lock would hold for good.
    for (std::size_t i = 0; i < ended; ++i) {
        EventManager::AddEvent(EventOnMenuClose());
    }
}

void SO_Menu::AddMenuPrefabs(const std::vector<std::shared_ptr<engine::Template>>& prefabs) {
    for (const auto& prefab : prefabs) {
        // Null and already listed templates are skipped, so adding the same list twice changes
        // nothing.
        if (prefab &&
            std::find(m_menuPrefabs.begin(), m_menuPrefabs.end(), prefab) == m_menuPrefabs.end()) {
            m_menuPrefabs.push_back(prefab);
        }
    }
}

bool SO_Menu::isMenuTransitionInProgress() {
    DropDestroyedMenus();
    return !m_menuTransitioningSet.empty();
}

bool SO_Menu::isMenuEmpty() {
    DropDestroyedMenus();
    return m_menuStack.Empty();
}

AMenuBase* SO_Menu::GetTopMenu(bool showDebug) {
    DropDestroyedMenus();
    if (m_menuStack.Empty()) {
        if (showDebug) {
            engine::Log::Error("Menu Stack is empty");
        }
        return nullptr;
    }
    return m_menuStack.Top();
}

void SO_Menu::OpenMenu(AMenuBase& instance) {
    DropDestroyedMenus();
    instance.SetupUICamera(m_uiCamera.Get());
    if (m_menuStack.Empty()) {
        SetSortingOrder(instance, CanvasStack<AMenuBase>::kFirstSortingOrder);
    } else {
        // With A at the bottom and B above it hiding A, opening C that also hides switches B off
        // and stops there, as A is already off.
        if (instance.disableMenusUnderneath()) {
            // The first menu below that hides its own underneath has hidden the rest already.
            for (std::size_t i = 0; i < m_menuStack.Count(); ++i) {
                AMenuBase* below = m_menuStack.At(i);
                below->GetGameObject().SetActive(false);
                if (below->disableMenusUnderneath()) {
                    break;
                }
            }
        }
        AMenuBase* top = m_menuStack.Top();
        top->EnableRaycasters(false);
        // Going one above the current top, say 8 over 7, draws the new menu over it even when
        // earlier closes left gaps in the orders.
        SetSortingOrder(instance, SortingOrder(*top) + 1);
    }
    // A menu that is already open is moved to the top, so the stack never holds it twice.
    if (m_menuStack.Contains(&instance)) {
        m_menuStack.TakeOutForTop(instance);
    }
    m_menuStack.Push(instance);
    // Must come after the old top lost its raycasters, because a reopened menu may itself have
    // been that top.
    instance.EnableRaycasters(true);
    AddTransition(instance);
}

void SO_Menu::CloseMenu(AMenuBase& view) {
    DropDestroyedMenus();
    if (m_menuStack.Empty()) {
        engine::Log::ErrorF("{} cannot be closed because VIEW stack is empty",
                            view.GetType().fullName);
    } else if (m_menuStack.Top() != &view) {
        engine::Log::ErrorF("{} cannot be closed because it is not on top of the stack",
                            view.GetType().fullName);
    } else {
        CloseTopMenu();
    }
}

// Skips the menu's own hide, and an empty stack is silently accepted where CloseMenu logs an
// error.
void SO_Menu::InstantCloseTopMenu() {
    DropDestroyedMenus();
    if (!m_menuStack.Empty()) {
        CloseTopMenu();
    }
}

// Callers must first drop stale entries and check that the stack is not empty, since the popped
// menu is used unchecked.
void SO_Menu::CloseTopMenu() {
    engine::Ref<AMenuBase> closed = m_menuStack.Pop();
    if (closed->destroyWhenClosed()) {
        engine::Destroy(&closed->GetGameObject());
    } else {
        closed->EnableRaycasters(false);
        closed->GetGameObject().SetActive(false);
    }
    // Reverses the hiding done by OpenMenu: menus come back from the top down, up to and including
    // the first that hides those beneath it. In the stack A, B, C with B hiding A, closing C shows
    // B and leaves A off.
    for (std::size_t i = 0; i < m_menuStack.Count(); ++i) {
        AMenuBase* below = m_menuStack.At(i);
        below->GetGameObject().SetActive(true);
        if (below->disableMenusUnderneath()) {
            break;
        }
    }
    // Sorting orders are left as they are: the next menu opened goes over the top one.
    if (AMenuBase* top = m_menuStack.Top()) {
        top->EnableRaycasters(true);
    }
}

// Goes through the menu's own HideMenu, so a tweened menu can play its hide before closing. A menu
// with none of the three interfaces stays open.
void SO_Menu::HideTopMenu() {
    AMenuBase* top = GetTopMenu(false);
    if (!top) {
        return;
    }
    if (auto* animated = dynamic_cast<IAnimatedMenu*>(top)) {
        animated->HideMenu();
    } else if (auto* still = dynamic_cast<IStaticMenu*>(top)) {
        still->HideMenu();
    } else if (auto* tweened = dynamic_cast<ITweenMenu*>(top)) {
        tweened->HideMenu();
    }
}

void SO_Menu::AddTransition(AMenuBase& menu) {
    // A menu is listed once however often it is added, so a single RemoveTransition clears it; the
    // open notice is still raised on each call.
    if (std::find(m_menuTransitioningSet.begin(), m_menuTransitioningSet.end(), &menu) ==
        m_menuTransitioningSet.end()) {
        m_menuTransitioningSet.emplace_back(&menu);
    }
    EventManager::AddEvent(EventOnMenuOpen());
}

void SO_Menu::RemoveTransition(AMenuBase& menu) {
    std::erase_if(m_menuTransitioningSet,
                  [&menu](const engine::Ref<AMenuBase>& entry) { return entry == &menu; });
    // This notice marks the end of a transition, not an empty stack, which is why MainCanvas
    // checks the stack before taking touches again.
    EventManager::AddEvent(EventOnMenuClose());
}

void SO_Menu::ReparentMainCanvas(MainCanvas& mainCanvas) {
    mainCanvas.GetTransform().SetParent(m_group.Get(), false);
    mainCanvas.canvas()->SetWorldCamera(m_uiCamera.Get());
}

} // namespace Kavri
