#pragma once

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/panels/ALoadingPanelBase.h"
#include "framework/panels/SO_LoadingPanels.h"
#include "framework/ui/SingleInstance.h"

namespace Kavri {

// A loading or notice panel class T with at most one instance, made from the one template of
// exactly class T in the panel list. T declares itself with
//   ENGINE_OBJECT(T, Kavri::ALoadingPanel<T>, "Pemlo::T")
// and wraps Open and Close in public operations of its own (typically Show and Hide).
template <typename T>
class ALoadingPanel : public SingleInstance<T, ALoadingPanelBase> {
    using Instance = SingleInstance<T, ALoadingPanelBase>;

protected:
    // Panels open at any time; there is no transition lock.
    static void Open() {
        auto panels = SO_LoadingPanels::GetInstance();
        if (!panels) {
            return;
        }
        T* instance = Instance::LiveInstance();
        if (!instance) {
            instance = panels->template CreateLoadingPanelInstance<T>();
            if (!instance) {
                return;
            }
            Instance::SetInstance(instance);
        }
        instance->GetGameObject().SetActive(true);
        panels->OpenLoadingPanel(*instance);
        static_cast<ALoadingPanel*>(instance)->OnOpenLoadingPanel();
        EventManager::AddEvent(EventLoadingPanel_OnOpened());
    }

    // EventLoadingPanel_OnClosed follows only a close that happened.
    static void Close() {
        T* instance = Instance::InstanceToClose();
        if (!instance) {
            return;
        }
        static_cast<ALoadingPanel*>(instance)->OnCloseLoadingPanel();
        auto panels = SO_LoadingPanels::GetInstance();
        bool closed = true;
        if (panels && panels->ContainsLoadingPanel(instance)) {
            closed = panels->CloseLoadingPanel(*instance);
        } else {
            engine::Destroy(&instance->GetGameObject());
            Instance::ClearInstance();
        }
        if (closed) {
            EventManager::AddEvent(EventLoadingPanel_OnClosed());
        }
    }
};

} // namespace Kavri
