#pragma once
// The small buttons of the colouring scene share this header: each is a few lines over AButton.

#include "app/games/creative/colouring/EColoringTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "framework/audio/EAudioClip.h"
#include "framework/ui/AButton.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class Image;
class Texture2D;
} // namespace engine

namespace Pemlo::ColoringGame {

// Looks the animator up on the button's object on first use (and again once destroyed).
engine::Animator* FindAnimator(engine::Component& owner, engine::Ref<engine::Animator>& cache);
void SetSelectBool(engine::Component* owner, engine::Ref<engine::Animator>& cache, bool value);

class ButtonSelectColoringTool : public Kavri::AButton {
    ENGINE_OBJECT(ButtonSelectColoringTool, Kavri::AButton,
                  "Pemlo::ColoringGame::ButtonSelectColoringTool")
public:
    EColoringTool coloringTool() const { return m_coloringTool; }
    void PlaySelectToolAudio();
    void SetSelected(bool selected) { SetSelectBool(this, m_animator, selected); }

    EColoringTool m_coloringTool = EColoringTool::BRUSH;
    Kavri::AudioManager::EAudioClip m_colorToolSelectAudio =
        Kavri::AudioManager::EAudioClip::BUTTON_SELECT;

protected:
    void PressCommand() override;

private:
    engine::Ref<engine::Animator> m_animator;
    ENGINE_FIELDS(m_coloringTool, m_colorToolSelectAudio)
    ENGINE_METHODS(PlaySelectToolAudio)
};

class ButtonSelectColorPalette : public Kavri::AButton {
    ENGINE_OBJECT(ButtonSelectColorPalette, Kavri::AButton,
                  "Pemlo::ColoringGame::ButtonSelectColorPalette")
public:
    const engine::Color& buttonColor() const { return m_buttonColor; }
    void SetSelected(bool selected) { SetSelectBool(this, m_animator, selected); }

    engine::Color m_buttonColor = engine::Color::White();

protected:
    void PressCommand() override;

private:
    engine::Ref<engine::Animator> m_animator;
    ENGINE_FIELDS(m_buttonColor)
};

// Saves the sheet as shown into the gallery album "PemloTrek". The notice is shown only once
// the gallery reports the file written.
class ButtonSaveColoringSheet : public Kavri::AButton {
    ENGINE_OBJECT(ButtonSaveColoringSheet, Kavri::AButton,
                  "Pemlo::ColoringGame::ButtonSaveColoringSheet")
public:
    void OnStarted() override;
    bool canSaveImage() const { return m_canSaveImage; }
    int savedCount() const { return m_savedCount; }

    engine::Ref<engine::GameObject> m_cameraFlashImageGO;
    engine::Ref<engine::GameObject> m_drawingSavedMessageGO;

protected:
    void PressCommand() override;

private:
    engine::Routine SaveImageCO(int width, int height, engine::Vector3 bottomLeft);
    bool m_canSaveImage = false;
    int m_savedCount = 0;
    int m_pendingResult = 0; // 0 waiting, 1 written, -1 failed
    ENGINE_FIELDS(m_cameraFlashImageGO, m_drawingSavedMessageGO)
};

// One sheet of the selection: shows the sheet's last thumbnail (or its own picture) and a "new"
// badge until the sheet is opened once or has a thumbnail.
class ButtonSelectColoringSheet : public Kavri::AButton {
    ENGINE_OBJECT(ButtonSelectColoringSheet, Kavri::AButton,
                  "Pemlo::ColoringGame::ButtonSelectColoringSheet")
public:
    void OnCreated() override;
    void OnEnabled() override;
    void UpdateCanvasTexture();
    bool IsNewBadgeShown() const;
    int sheetIndex() const { return m_sheetIndex; }
    bool ShowsThumbnail() const { return m_showsThumbnail; }

    int m_sheetIndex = 0;
    engine::Ref<engine::GameObject> m_newImage;

protected:
    void PressCommand() override;

private:
    engine::Image* drawingImage();
    bool m_firstLoad = true;
    bool m_enabledOnce = false;
    bool m_showsThumbnail = false;
    engine::Ref<engine::Image> m_drawingImage;
    std::shared_ptr<engine::Texture2D> m_drawingCanvasTexture;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    std::string m_filePath;
    ENGINE_FIELDS(m_sheetIndex, m_newImage)
};

class ButtonOpenStickerSelectionMenu : public Kavri::AButton {
    ENGINE_OBJECT(ButtonOpenStickerSelectionMenu, Kavri::AButton,
                  "Pemlo::ColoringGame::ButtonOpenStickerSelectionMenu")
protected:
    void PressCommand() override;
    ENGINE_FIELDS()
};

// A sticker of the tray: pressing it picks the sticker; dragging off the tray creates it.
class ButtonSelectColoringSticker : public Kavri::AButton, public engine::IPointerDownHandler {
    ENGINE_OBJECT(ButtonSelectColoringSticker, Kavri::AButton,
                  "Pemlo::ColoringGame::ButtonSelectColoringSticker")
public:
    void OnPointerDown(engine::PointerEventData& data) override;
    void SetStickerSelected(bool selected);
    int stickerIndex() const { return m_stickerIndex; }

    int m_stickerIndex = 0;

protected:
    void PressCommand() override {}

private:
    engine::Ref<engine::Animator> m_animator;
    ENGINE_FIELDS(m_stickerIndex)
};

} // namespace Pemlo::ColoringGame
