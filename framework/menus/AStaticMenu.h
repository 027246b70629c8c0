/*
 * Ends the transition inside the open and close hooks themselves, so it is released without
 * waiting for an animation callback.
 */
#pragma once

#include "framework/menus/AMenu.h"
#include "framework/menus/IStaticMenu.h"

namespace Kavri {

// A menu that opens and closes without a transition animation.
template <typename T>
class AStaticMenu : public AMenu<T>, public IStaticMenu {
    using Base = AMenu<T>;

public:
    static void Show() { Base::Open(); }

    static void Hide() {
        if (Base::BeginHide()) {
            Base::Close();
        }
    }

    // Closes directly, without the BeginHide check that Hide makes first.
    void HideMenu() override { Base::Close(); }

protected:
    void OnOpenView() override {
        Base::OnOpenView();
        this->EndTransition();
    }
    void OnCloseView() override {
        this->EndTransition();
        Base::OnCloseView();
    }
};

} // namespace Kavri
