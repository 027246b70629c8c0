#pragma once

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/menus/AMenuBase.h"
#include "framework/menus/SO_Menu.h"
#include "framework/ui/SingleInstance.h"

namespace Kavri {

// A menu class T with at most one instance, made from the one template of exactly class T in
// the menu list. T declares itself with
//   ENGINE_OBJECT(T, Kavri::ATweenMenu<T>, "Pemlo::T")
// and wraps Open and Close in public operations of its own.
template <typename T>
class AMenu : public SingleInstance<T, AMenuBase> {
    using Instance = SingleInstance<T, AMenuBase>;

public:
    void OnBackButtonPressed() override { Close(); }

protected:
    // Answers false when nothing opened: a transition is running (or the menu list is missing).
    static bool Open() {
        SO_Menu* menus = Menus();
        if (!menus || menus->isMenuTransitionInProgress()) {
            return false;
        }
        T* instance = Instance::LiveInstance();
        if (!instance) {
            instance = menus->template CreateMenuInstance<T>();
            if (!instance) {
                return false;
            }
            Instance::SetInstance(instance);
        }
        instance->GetGameObject().SetActive(true);
        menus->OpenMenu(*instance);
        static_cast<AMenu*>(instance)->OnOpenView();
        return true;
    }

    static void Close() {
        T* instance = Instance::InstanceToClose();
        if (!instance) {
            return;
        }
        static_cast<AMenu*>(instance)->OnCloseView();
        SO_Menu* menus = Menus();
        if (menus && menus->ContainsMenu(instance)) {
            menus->CloseMenu(*instance);
        } else if (!instance->destroyWhenClosed()) {
            instance->GetGameObject().SetActive(false);
        } else {
            engine::Destroy(&instance->GetGameObject());
            Instance::ClearInstance();
        }
    }

    // The instance, with its hide begun (in transition); null when a transition is running or
    // there is no instance.
    static T* BeginHide() {
        SO_Menu* menus = Menus();
        T* instance = Instance::GetInstance();
        if (!menus || menus->isMenuTransitionInProgress() || !instance) {
            return nullptr;
        }
        menus->AddTransition(*instance);
        return instance;
    }

    // The end of this menu's show or hide.
    void EndTransition() {
        if (SO_Menu* menus = Menus()) {
            menus->RemoveTransition(*this);
        }
    }
    void CloseAndEndTransition() {
        Close();
        EndTransition();
    }

    // The menu stack; the data asset lives as long as the app.
    static SO_Menu* Menus() { return SO_Menu::GetInstance().get(); }
};

} // namespace Kavri
