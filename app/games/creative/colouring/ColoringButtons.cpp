/*
 * Turns presses on the colouring scene's buttons into calls on ColoringGameManager, which holds
 * the chosen tool, colour, sticker and open sheet. Handlers fetch the manager anew and do nothing
 * without it, so a press during scene setup or teardown has no effect. Tool, palette and sticker
 * buttons pass themselves along, and the manager keeps them to take the highlight off again at the
 * next choice. Saving a picture runs as a routine over several frames and locks its button until
 * the gallery has answered. Sheet buttons also manage their own thumbnail and badge, and refresh
 * them when enabled again.
 */
#include "app/games/creative/colouring/ColoringButtons.h"

#include "app/core/kit/GalleryShot.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/startpage/SO_NewContentData.h"
#include "app/games/creative/colouring/ColorUtils.h"
#include "app/games/creative/colouring/ColoringClickManager.h"
#include "app/games/creative/colouring/ColoringEvents.h"
#include "app/games/creative/colouring/ColoringGameManager.h"
#include "app/games/creative/colouring/UpdateTexture2DChanges.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"


namespace Pemlo::ColoringGame {

ENGINE_REGISTER(ButtonSelectColoringTool)
ENGINE_REGISTER(ButtonSelectColorPalette)
ENGINE_REGISTER(ButtonSaveColoringSheet)
ENGINE_REGISTER(ButtonSelectColoringSheet)
ENGINE_REGISTER(ButtonOpenStickerSelectionMenu)
ENGINE_REGISTER(ButtonSelectColoringSticker)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

// The result can be null; an object without an animator is then searched again at the next call,
// since nothing was cached.
engine::Animator* FindAnimator(engine::Component& owner, engine::Ref<engine::Animator>& cache) {
    if (!cache) {
        cache =
            engine::Ref<engine::Animator>(owner.GetGameObject().GetComponent<engine::Animator>());
    }
    return cache.Get();
}

void SetSelectBool(engine::Component* owner, engine::Ref<engine::Animator>& cache, bool value) {
    if (!owner) {
        return;
    }
    if (engine::Animator* animator = FindAnimator(*owner, cache)) {
        animator->SetBool("Select", value);
    } else {
        // Without an animation the chosen button stands out by size.
        const float scale = value ? 1.18f : 1.0f;
        // Absolute sizes are set, so repeated calls do not add up: selecting twice stays at 1.18,
        // and deselecting returns to 1.0 whatever scale the object had before.
        owner->GetGameObject().GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

void ButtonSelectColoringTool::PlaySelectToolAudio() {
    AudioHandler::GetInstance().Play(m_colorToolSelectAudio);
}

// Pressing the tool already in use does nothing, so its event is not raised a second time.
void ButtonSelectColoringTool::PressCommand() {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    if (!manager || manager->selectedTool == m_coloringTool) {
        return;
    }
    // The manager is switched before the event is raised, so a listener that asks for selectedTool
    // finds the new tool.
    manager->SetSelectedTool(m_coloringTool, this);
    if (m_coloringTool == EColoringTool::CRAYON) {
        Kavri::EventManager::AddEvent(EventSelectCrayon{});
    } else if (m_coloringTool == EColoringTool::PATTERN) {
        Kavri::EventManager::AddEvent(EventSelectPattern{});
    }
}

// A press on a colour with the same four bytes as the current one changes nothing and plays no
// sound, even if it comes from a different palette button.
void ButtonSelectColorPalette::PressCommand() {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    // Bytes against bytes: a float comparison at 1e-10 never matches a rounded colour.
    if (!manager ||
        ColorUtils::SameBytes(manager->selectedColor, ColorUtils::ToBytes(m_buttonColor))) {
        return;
    }
    manager->SetSelectedColor(m_buttonColor, this);
    AudioHandler::GetInstance().Play(EAudioClip::SFX_COLORING_PALETTE);
}

void ButtonSaveColoringSheet::OnStarted() {
    AButton::OnStarted();
    m_canSaveImage = true;
}

void ButtonSaveColoringSheet::PressCommand() {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    engine::Camera* camera = engine::Camera::Main();
    // Leaving here before the lock is taken matters: SaveImageCO is what releases it, and it has
    // not been started yet.
    if (!m_canSaveImage || !manager || !camera || !manager->screenshotBoundsSprite) {
        return;
    }
    m_canSaveImage = false;
    // The camera is resized before the bounds are projected, because the screen rectangle depends
    // on the orthographic size. SaveImageCO sets the size back after the shot.
    manager->AdjustCamOrtho(true);
    const engine::Bounds bounds = manager->screenshotBoundsSprite->WorldBounds();
    const engine::Vector3 bottomLeft = camera->WorldToScreenPoint(bounds.Min());
    // The cast drops the fraction: corners at x 12.75 and 812.25 differ by 799.5 and give 799
    // pixels. An empty or reversed rectangle gives zero or less, which SaveImageCO treats as a
    // failed shot.
    const int width = static_cast<int>(camera->WorldToScreenPoint(bounds.Max()).x - bottomLeft.x);
    const int height = static_cast<int>(
        camera->WorldToScreenPoint({bounds.Min().x, bounds.Max().y, 0.0f}).y - bottomLeft.y);
    StartRoutine(SaveImageCO(width, height, bottomLeft));
    AudioHandler::GetInstance().Play(EAudioClip::BUTTON_CAMERA);
    if (m_cameraFlashImageGO) {
        m_cameraFlashImageGO->SetActive(true);
    }
}

// Hides the interface, reads the screen, restores the interface, then waits for the gallery. The
// outcome travels through m_pendingResult, because the gallery answers by callback and not by
// return value.
engine::Routine ButtonSaveColoringSheet::SaveImageCO(int width, int height,
                                                     engine::Vector3 bottomLeft) {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    if (manager) {
        manager->OnTakeScreenshot(true);
    }
    // OnTakeScreenshot has just changed what is visible; the pixels are read only at the end of
    // the frame, when that change has been drawn.
    co_await engine::EndOfFrame();
    // Reset before the save is started, so that a callback arriving at once is not overwritten.
    m_pendingResult = 0;
    std::shared_ptr<engine::Texture2D> shot =
        width > 0 && height > 0 ? engine::Texture2D::Create(width, height, "ColoringScreenshot")
                                : nullptr;
    if (shot && shot->ReadPixels(
                    {static_cast<int>(bottomLeft.x), static_cast<int>(bottomLeft.y), width, height},
                    0, 0)) {
        // The callback may come after the scene has closed; the handle then tests false and the
        // destroyed button is not touched.
        engine::Ref<ButtonSaveColoringSheet> self(this);
        SaveGalleryShot(shot->EncodeToPng(), "ColoringScreenshot", "Coloring",
                        [self](bool success) {
                            if (self) {
                                self->m_pendingResult = success ? 1 : -1;
                            }
                        });
    } else {
        // With no texture or no pixels there will be no callback, so the failure is set here and
        // the wait further down can end.
        m_pendingResult = -1;
    }
    co_await engine::EndOfFrame();
    // Asked for again after the waits, as the manager found at the start may be gone by now. This
    // runs after a failed shot too, so the interface and the camera come back either way.
    if ((manager = ColoringGameManager::GetInstance())) {
        manager->OnTakeScreenshot(false);
        manager->AdjustCamOrtho(false);
    }
    co_await engine::WaitSeconds(0.5);
    if (m_cameraFlashImageGO) {
        m_cameraFlashImageGO->SetActive(false);
    }
    // The result is a stored value, so an answer that came during the waits above is still seen
    // here and the routine goes on directly.
    co_await engine::WaitUntil([this] { return m_pendingResult != 0; });
    if (m_pendingResult > 0) {
        ++m_savedCount;
        if (m_drawingSavedMessageGO) {
            m_drawingSavedMessageGO->SetActive(true);
        }
        co_await engine::WaitSeconds(1.5);
        if (m_drawingSavedMessageGO) {
            m_drawingSavedMessageGO->SetActive(false);
        }
    }
    // Reached after success and failure alike. On success the button stays locked for the 1.5
    // seconds of the notice as well, so two notices cannot overlap.
    m_canSaveImage = true;
}

engine::Image* ButtonSelectColoringSheet::drawingImage() {
    if (!m_drawingImage) {
        m_drawingImage = engine::Ref<engine::Image>(GetGameObject().GetComponent<engine::Image>());
    }
    return m_drawingImage.Get();
}

// A sprite whose texture is not a Texture2D leaves the size at 0 and the path empty; the update
// still runs, because it also decides on the badge.
void ButtonSelectColoringSheet::OnCreated() {
    AButton::OnCreated();
    engine::Image* image = drawingImage();
    if (image && image->GetSprite()) {
        m_drawingCanvasTexture =
            std::dynamic_pointer_cast<engine::Texture2D>(image->GetSprite()->GetTexture());
    }
    if (m_drawingCanvasTexture) {
        m_textureWidth = m_drawingCanvasTexture->Width();
        m_textureHeight = m_drawingCanvasTexture->Height();
        m_filePath =
            UpdateTexture2DChanges::DataFilePath(m_drawingCanvasTexture->Name(), "Thumbnail.png");
    }
    UpdateCanvasTexture();
}

bool ButtonSelectColoringSheet::IsNewBadgeShown() const {
    return m_newImage && m_newImage->ActiveSelf();
}

void ButtonSelectColoringSheet::UpdateCanvasTexture() {
    std::shared_ptr<engine::Texture2D> shown = UpdateTexture2DChanges::RetrieveThumbnailTexture(
        m_textureWidth, m_textureHeight, m_filePath, drawingImage(), m_drawingCanvasTexture,
        m_firstLoad);
    // A pointer other than the current one means that a thumbnail was loaded. m_showsThumbnail is
    // never set back, so from then on the badge stays off.
    if (shown && shown != m_drawingCanvasTexture) {
        shown->SetName(GetGameObject().Name() + "(RetrievedCloneUpdate)");
        m_showsThumbnail = true;
        // Only the loaded thumbnail is kept; the pack's picture stays with the pack.
        m_drawingCanvasTexture = shown;
    }
    m_firstLoad = false;
    if (m_newImage) {
        bool isNew = false;
        if (auto data = SO_NewContentData::GetInstance()) {
            isNew = data->IsNewColoringSheet(m_sheetIndex);
        }
        // Three conditions must hold together: the content list calls the sheet new, no thumbnail
        // has been shown, and the sheet was never pressed. PressCommand records the press, so the
        // badge goes at the next update.
        m_newImage->SetActive(
            isNew && !m_showsThumbnail &&
            !SaveData_v01::GetInstance().GetContainClickedColoringSheet(m_sheetIndex));
    }
}

void ButtonSelectColoringSheet::OnEnabled() {
    AButton::OnEnabled();
    // The first enabling comes with the scene, before the manager is there to ask.
    if (!m_enabledOnce) {
        m_enabledOnce = true;
        return;
    }
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    // The manager keeps the index of the last opened sheet after closing it, so on return to the
    // menu just that button reloads its thumbnail and the others skip the file access.
    if (manager && manager->currentCanvasIndex() == m_sheetIndex) {
        UpdateCanvasTexture();
    }
}

void ButtonSelectColoringSheet::PressCommand() {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    // The manager opens one sheet at a time, and while it is returning the old sheet is still
    // writing its files; a press in either state is dropped, without sound or record.
    if (!manager || !manager->AllLoaded() || !manager->IsSheetLoaded(m_sheetIndex) ||
        manager->IsSheetOpen() || manager->IsReturning()) {
        return;
    }
    AudioHandler::GetInstance().Play(EAudioClip::BUTTON_SELECT);
    manager->DisplaySelectedColoringSheet(m_sheetIndex);
    SaveData_v01::GetInstance().SetClickedColoringSheet(m_sheetIndex);
}

void ButtonOpenStickerSelectionMenu::PressCommand() {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    if (!manager || !manager->IsSheetOpen()) {
        return;
    }
    AudioHandler::GetInstance().Play(EAudioClip::BUTTON_SELECT);
    manager->ShowStickersMenu();
    // ColoringClickManager ignores touches until this is set, so stickers can be moved only after
    // the tray has been opened this way.
    if (ColoringClickManager* clicks = ColoringClickManager::GetInstance()) {
        clicks->SetCanClick(true);
    }
}

// Reacts to the finger going down and not to a finished click, because the same touch goes on to
// drag the sticker off the tray. PressCommand is therefore empty.
void ButtonSelectColoringSticker::OnPointerDown(engine::PointerEventData&) {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    if (!manager || manager->selectedTool != EColoringTool::STICKERS) {
        return;
    }
    AudioHandler::GetInstance().Play(EAudioClip::BUTTON_SELECT);
    manager->SelectStickerType(m_stickerIndex, this);
    if (ColoringClickManager* clicks = ColoringClickManager::GetInstance()) {
        // With this flag set, ColoringClickManager creates the sticker once the finger moves off
        // the interface.
        clicks->SetIsDraggingNewSticker(true);
    }
    SetStickerSelected(true);
}

void ButtonSelectColoringSticker::SetStickerSelected(bool selected) {
    SetSelectBool(this, m_animator, selected);
    if (button()) {
        // The selected sticker's button is disabled; SpawnSelectedSticker or the choice of another
        // sticker enables it again.
        button()->SetInteractable(!selected);
    }
}

} // namespace Pemlo::ColoringGame
