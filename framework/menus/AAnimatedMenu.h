#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "framework/menus/AMenu.h"
#include "framework/menus/IAnimatedMenu.h"

namespace Kavri {

// A menu whose show and hide are states of an animator, switched by its bool "Show". The
// clips call OnInTransitionFinishedEvent and OnOutTransitionFinishedEvent at their ends; the
// concrete class lists both in its ENGINE_METHODS so animation events can reach them.
template <typename T>
class AAnimatedMenu : public AMenu<T>, public IAnimatedMenu {
    using Base = AMenu<T>;

public:
    static constexpr const char* _PARAM_SHOW = "Show";

    static void Show() { Base::Open(); }

    static void Hide() {
        if (T* instance = Base::BeginHide()) {
            static_cast<AAnimatedMenu*>(instance)->SetShow(false);
        }
    }

    // The instance's animator, or null.
    static engine::Animator* ANIMATOR() {
        T* instance = Base::GetInstance();
        return instance ? static_cast<AAnimatedMenu*>(instance)->animator() : nullptr;
    }

    void AssignRuntimeAnimator(engine::Animator* animator) override { m_animator = animator; }
    void HideMenu() override { Hide(); }

    void OnInTransitionFinishedEvent() { this->EndTransition(); }
    void OnOutTransitionFinishedEvent() { this->CloseAndEndTransition(); }

protected:
    void OnOpenView() override {
        Base::OnOpenView();
        SetShow(true);
    }

    // The assigned animator, else the one on the menu's object.
    engine::Animator* animator() {
        if (!m_animator) {
            m_animator = this->GetGameObject().template GetComponent<engine::Animator>();
        }
        return m_animator.Get();
    }

    engine::Ref<engine::Animator> m_animator;

private:
    void SetShow(bool show) {
        if (engine::Animator* found = animator()) {
            found->SetBool(_PARAM_SHOW, show);
        } else {
            engine::Log::ErrorF("{} has no animator", this->GetType().fullName);
        }
    }
};

} // namespace Kavri
