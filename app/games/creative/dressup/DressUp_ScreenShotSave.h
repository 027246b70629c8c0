#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "framework/ui/AButton.h"

namespace engine {
class Camera;
}

namespace Pemlo::DressUp {

// Puts the room as the camera sees it (with the logo, without the controls) into the gallery
// album "PemloTrek". The saved notice is shown only once the gallery reports the file written.
class DressUp_ScreenShotSave : public Kavri::AButton {
    ENGINE_OBJECT(DressUp_ScreenShotSave, Kavri::AButton, "Pemlo::DressUp::DressUp_ScreenShotSave")
public:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

    bool canSaveImage() const { return m_canSaveImage; }
    int savedCount() const { return m_savedCount; }

protected:
    void PressCommand() override;

private:
    engine::Routine SaveImageCO();
    void HideFlashAndNotice();

    engine::Ref<engine::GameObject> m_cameraFlashImageGO;
    engine::Ref<engine::GameObject> m_drawingSavedMessageGO;
    engine::Ref<engine::Camera> m_mainCam;

    // Runtime state.
    bool m_canSaveImage = false;
    int m_savedCount = 0;
    int m_pendingResult = 0; // 0 waiting, 1 written, -1 failed

    ENGINE_FIELDS(m_cameraFlashImageGO, m_drawingSavedMessageGO, m_mainCam)
};

} // namespace Pemlo::DressUp
