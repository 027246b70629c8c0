/*
 * Saves a picture of the room to the gallery when the button is pressed. PressCommand locks the
 * button with m_canSaveImage and starts SaveImageCO, which renders the camera into an off-screen
 * texture, encodes the pixels as PNG and hands them to SaveGalleryShot. The outcome comes back
 * through m_pendingResult, which the routine waits on before it shows the notice. The lock is
 * released at the end of the routine, and also by OnEnabled and OnStarted.
 */
#include "app/games/creative/dressup/DressUp_ScreenShotSave.h"

#include "app/core/kit/GalleryShot.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/DressUpManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "framework/audio/AudioHandler.h"

#include <string>

namespace Pemlo::DressUp {

ENGINE_REGISTER(DressUp_ScreenShotSave)

void DressUp_ScreenShotSave::HideFlashAndNotice() {
    if (m_cameraFlashImageGO) {
        m_cameraFlashImageGO->SetActive(false);
    }
    if (m_drawingSavedMessageGO) {
        m_drawingSavedMessageGO->SetActive(false);
    }
}

void DressUp_ScreenShotSave::OnEnabled() {
    AButton::OnEnabled();
    HideFlashAndNotice();
    m_canSaveImage = true;
}

void DressUp_ScreenShotSave::OnDisabled() {
    HideFlashAndNotice();
    AButton::OnDisabled();
}

void DressUp_ScreenShotSave::OnStarted() {
    AButton::OnStarted();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    m_canSaveImage = true;
}

void DressUp_ScreenShotSave::PressCommand() {
    if (!m_canSaveImage) {
        return;
    }
    m_canSaveImage = false;
    StartRoutine(SaveImageCO());
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::BUTTON_CAMERA);
    if (m_cameraFlashImageGO) {
        m_cameraFlashImageGO->SetActive(true);
    }
}

engine::Routine DressUp_ScreenShotSave::SaveImageCO() {
    if (DressUpManager* manager = Find<DressUpManager>()) {
        // The logo goes on before the capture so that it is part of the picture, and off again
        // once the pixels have been read.
        manager->ShowGameLogo(true);
    }
    co_await engine::EndOfFrame();
    // Starts as failed, so that when no picture can be read the wait further down ends at once
    // instead of waiting for a callback that was never requested.
    m_pendingResult = -1;
    engine::Camera* camera = m_mainCam ? m_mainCam.Get() : engine::Camera::Main();
    const int width = camera ? camera->PixelWidth() : 0;
    const int height = camera ? camera->PixelHeight() : 0;
    std::shared_ptr<engine::RenderTexture> target =
        width > 0 && height > 0
            ? engine::RenderTexture::Create(width, height, 24, "DressUpScreenshot")
            : nullptr;
    std::shared_ptr<engine::Texture2D> shot =
        target ? engine::Texture2D::Create(width, height, "DressUpScreenshot") : nullptr;
    bool read = false;
    if (shot) {
        // The flash is a screen overlay of the canvas: hidden for the capture so the picture
        // shows the room, not the white.
        const bool flash = m_cameraFlashImageGO && m_cameraFlashImageGO->ActiveSelf();
        if (flash) {
            m_cameraFlashImageGO->SetActive(false);
        }
        // The camera is not null here: shot exists only with a width and height above 0, which a
        // missing camera cannot give.
        camera->SetTargetTexture(target);
        camera->Render();
        read = target->ReadPixels({0, 0, width, height}, *shot, 0, 0);
        // Without this the camera would go on drawing into the texture instead of its usual
        // target.
        camera->SetTargetTexture(nullptr);
        target->Release();
        if (flash && m_cameraFlashImageGO) {
            m_cameraFlashImageGO->SetActive(true);
        }
    }
    if (read) {
        shot->Apply();
        std::vector<std::uint8_t> png = shot->EncodeToPng();
        shot.reset();
        // Set to waiting before the call, so that the result of a callback that runs straight away
        // is not overwritten.
        m_pendingResult = 0;
        // The callback may come after this object is gone, so it captures a Ref and tests it
        // instead of capturing this.
        engine::Ref<DressUp_ScreenShotSave> self(this);
        SaveGalleryShot(std::move(png), "DressUpScreenshot", "DressUp", [self](bool success) {
            if (self) {
                self->m_pendingResult = success ? 1 : -1;
            }
        });
    } else {
        engine::Log::Warning("[DressUp] the screenshot could not be read from the camera");
    }
    if (DressUpManager* manager = Find<DressUpManager>()) {
        manager->ShowGameLogo(false);
    }
    co_await engine::WaitSeconds(0.5);
    if (m_cameraFlashImageGO) {
        m_cameraFlashImageGO->SetActive(false);
    }
    // The notice says the picture is in the gallery: only once it is.
    co_await engine::WaitUntil([this] { return m_pendingResult != 0; });
    if (m_pendingResult > 0) {
        ++m_savedCount;
        if (m_drawingSavedMessageGO) {
            m_drawingSavedMessageGO->SetActive(true);
        }
        // After a successful save the button stays locked for at least 0.5 + 1.5 = 2 seconds from
        // the capture; after a failed read, for about 0.5.
        co_await engine::WaitSeconds(1.5);
        if (m_drawingSavedMessageGO) {
            m_drawingSavedMessageGO->SetActive(false);
        }
    }
    m_canSaveImage = true;
}

} // namespace Pemlo::DressUp
