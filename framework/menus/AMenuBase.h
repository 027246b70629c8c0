#pragma once

#include "framework/ui/ACanvas.h"
#include "framework/ui/RaycasterList.h"

#include <vector>

namespace engine {
class Camera;
}

namespace Kavri {

// What every menu shares, whatever its class: its settings, its raycasters and its camera.
// Menus derive from AMenu<T> (or its tweened, static or animated kinds), never from this.
class AMenuBase : public ACanvas {
    ENGINE_OBJECT(AMenuBase, ACanvas, "Kavri::AMenuBase")
public:
    struct MenuSetting {
        ENGINE_RECORD(MenuSetting, "Kavri::AMenuBase::MenuSetting")
        MenuSetting() = default;
        MenuSetting(bool destroyWhenClosed_, bool disableMenusUnderneath_,
                    bool enableIntermediaryBackground_)
            : destroyWhenClosed(destroyWhenClosed_),
              disableMenusUnderneath(disableMenusUnderneath_),
              enableIntermediaryBackground(enableIntermediaryBackground_) {}

        // False: a closed menu is kept inactive for the next open.
        bool destroyWhenClosed = true;
        // Opening this menu deactivates the menus below it.
        bool disableMenusUnderneath = true;
        // Authored but without effect.
        bool enableIntermediaryBackground = false;
        ENGINE_FIELDS(destroyWhenClosed, disableMenusUnderneath, enableIntermediaryBackground)
    };

    AMenuBase() = default;

    bool destroyWhenClosed() const { return m_menuSetting.destroyWhenClosed; }
    bool disableMenusUnderneath() const { return m_menuSetting.disableMenusUnderneath; }
    bool enableIntermediaryBackground() const { return m_menuSetting.enableIntermediaryBackground; }
    const MenuSetting& menuSetting() const { return m_menuSetting; }

    const std::vector<engine::Ref<engine::GraphicRaycaster>>& raycasterList() {
        return m_raycasterList.Get(*this);
    }
    void EnableRaycasters(bool enable) { m_raycasterList.Enable(*this, enable); }
    // A given camera becomes the world camera of the menu's canvas.
    void SetupUICamera(engine::Camera* camera) { SetupCanvasCamera(*this, camera); }

    virtual void OnBackButtonPressed() = 0;

protected:
    virtual void OnOpenView() {}
    virtual void OnCloseView() {}

private:
    MenuSetting m_menuSetting;
    RaycasterList m_raycasterList;

    ENGINE_FIELDS(m_menuSetting)
};

} // namespace Kavri
