#pragma once

#include "engine/core/Log.h"
#include "framework/menus/AMenu.h"
#include "framework/menus/ITween.h"
#include "framework/menus/ITweenMenu.h"

namespace Kavri {

// A menu that shows and hides through the tween component on its object (BasicMenuTween or
// FadeMenuTween). Every menu of the app is one.
template <typename T>
class ATweenMenu : public AMenu<T>, public ITweenMenu {
    using Base = AMenu<T>;

public:
    // Opens the menu and plays its show; nothing while another transition runs.
    static void Show() {
        if (!Base::Open()) {
            return;
        }
        if (T* instance = Base::GetInstance()) {
            static_cast<ATweenMenu*>(instance)->PlayShow();
        }
    }

    // Plays the hide and closes at its end; nothing while a transition runs or without instance.
    static void Hide() {
        if (T* instance = Base::BeginHide()) {
            static_cast<ATweenMenu*>(instance)->PlayHide();
        }
    }

    void HideMenu() override { Hide(); }

    void OnCreated() override {
        Base::OnCreated();
        if (ITween* tween = this->tween()) {
            const auto key = CallbackKey::OfPointer(this);
            engine::Ref<ATweenMenu> self(this);
            tween->onShowComplete().Add(key, [self] {
                if (self) {
                    self->EndTransition();
                }
            });
            tween->onHideComplete().Add(key, [self] {
                if (self) {
                    self->CloseAndEndTransition();
                }
            });
        }
    }

    // The tween component on the same object, found on first use.
    ITween* tween() {
        if (!m_tween) {
            if (auto* found = this->GetGameObject().template GetComponent<ITween>()) {
                m_tween = dynamic_cast<engine::Component*>(found);
            }
        }
        return dynamic_cast<ITween*>(m_tween.Get());
    }

protected:
    void OnOpenView() override { Base::OnOpenView(); }
    void OnCloseView() override { Base::OnCloseView(); }

private:
    void PlayShow() {
        if (ITween* tween = this->tween()) {
            tween->PlayShow();
            return;
        }
        // Without a tween the show ends at once, so the transition lock never sticks.
        engine::Log::ErrorF("{} has no menu tween on its object", this->GetType().fullName);
        this->EndTransition();
    }
    void PlayHide() {
        if (ITween* tween = this->tween()) {
            tween->PlayHide();
            return;
        }
        engine::Log::ErrorF("{} has no menu tween on its object", this->GetType().fullName);
        this->CloseAndEndTransition();
    }
    engine::Ref<engine::Component> m_tween;
};

} // namespace Kavri
