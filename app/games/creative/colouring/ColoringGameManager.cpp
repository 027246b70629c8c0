/*
 * Holds the state of the colouring scene and carries out what the buttons and ColoringClickManager
 * ask for: tool, colour, open sheet and stickers. Templates are loaded once at the start; opening
 * a sheet creates an instance of its template and then its saved stickers under the same parent.
 * Leaving a sheet is spread over time: the sheet writes its files first, and a routine waits for
 * its object to disappear before the menu returns. m_coloringSheetGO and m_returning guard this
 * path, so that no second sheet is opened and no second return begins. Sticker changes go to
 * StickersSaveData under the current sheet's index.
 */
#include "app/games/creative/colouring/ColoringGameManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/creative/colouring/ColorUtils.h"
#include "app/games/creative/colouring/ColoringButtons.h"
#include "app/games/creative/colouring/ColoringClickManager.h"
#include "app/games/creative/colouring/ColoringSheet.h"
#include "app/games/creative/colouring/ColoringStickersScript.h"
#include "app/games/creative/colouring/StickersSaveData.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::ColoringGame {

ENGINE_REGISTER(ColoringGameManager)

void ColoringGameManager::OnCreated() {
    SceneSingleton::OnCreated();
    // Loading continues in OnContentLoadAssetsComplete; the steps below use objects of the scene
    // and do not need the loaded templates.
    m_initHandle = StartContentFor(*this, &ColoringGameManager::OnContentLoadAssetsComplete);
    if (m_firstColorPalette) {
        SetSelectedColor(m_firstColorPalette->buttonColor(), m_firstColorPalette.Get());
    }
    if (m_firstColoringTool) {
        SetSelectedTool(m_firstColoringTool->coloringTool(), m_firstColoringTool.Get());
    }
    SetSafeZone();
    RescaleColoringBook();
    ShowSelectionMenu(true);
}

void ColoringGameManager::OnDestroyed() {
    // The sheet and stickers are children of the scene and go with it; the templates are
    // released only after them, at this point of the scene's teardown.
    m_loads.ReleaseAll();
    SceneSingleton::OnDestroyed();
}

void ColoringGameManager::OnContentLoadAssetsComplete() {
    // Both lists get their full length with empty entries before a load begins, so the callbacks
    // can store by index and IsSheetLoaded answers false for a sheet that is still on its way.
    m_coloringSheetGOList.assign(m_coloringSheetAssets.size(), nullptr);
    m_coloringStickerGOList.assign(m_coloringStickerAssets.size(), nullptr);
    m_loadsStarted = true;
    // Each template lands at the index of its reference, whatever order the loads end in.
    const auto into = [this](std::vector<std::shared_ptr<engine::Template>>* list,
                             std::size_t index) {
        return [this, list, index](std::shared_ptr<engine::Template> loaded) {
            // The callback holds a pointer to the list and not to an element, so the index is
            // checked against the length at the time of arrival.
            if (index < list->size()) {
                (*list)[index] = std::move(loaded);
            }
        };
    };
    // Loaded without a callback: the result is not stored in either list.
    m_loads.Load<engine::Template>(m_loadTestAsset);
    for (std::size_t i = 0; i < m_coloringSheetAssets.size(); ++i) {
        m_loads.Load<engine::Template>(m_coloringSheetAssets[i], into(&m_coloringSheetGOList, i));
    }
    for (std::size_t i = 0; i < m_coloringStickerAssets.size(); ++i) {
        m_loads.Load<engine::Template>(m_coloringStickerAssets[i],
                                       into(&m_coloringStickerGOList, i));
    }
    // The loading screen stays up until the loads are done, so the menu is not uncovered earlier.
    m_loads.WhenDone([] { SceneTransitionLoadingPanel::HideLoadScene(); });
}

// Takes any index, negative or too large included, so callers need no range check of their own. A
// template without a root object counts as not loaded.
bool ColoringGameManager::IsSheetLoaded(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_coloringSheetGOList.size() &&
           m_coloringSheetGOList[static_cast<std::size_t>(index)] &&
           m_coloringSheetGOList[static_cast<std::size_t>(index)]->Root();
}

// Null when no sheet is open, when its object has been destroyed, or when the object carries no
// ColoringSheet.
ColoringSheet* ColoringGameManager::OpenSheet() const {
    return m_coloringSheetGO ? m_coloringSheetGO->GetComponent<ColoringSheet>() : nullptr;
}

void ColoringGameManager::SetSafeZone() {
    if (!m_colorPaletteRectTransform) {
        return;
    }
    const engine::Rect safe = engine::Screen::SafeArea();
    // At least 1, so the divisions below hold even if the screen reports a size of zero.
    const float w = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::Height()));
    m_colorPaletteRectTransform->SetAnchorMin({safe.x / w, safe.y / h});
    // Anchors are fractions of the screen. At 2400 pixels wide with the safe area starting at 100,
    // the palette is anchored from 100/2400 = 0.042 to 120/2400 = 0.05, a strip of 20 pixels over
    // the safe height.
    m_colorPaletteRectTransform->SetAnchorMax({(safe.x + 20.0f) / w, (safe.y + safe.height) / h});
}

// Fits the book to screens that are narrower than the default ratio. It multiplies the present
// scale, so a second call would apply the factor again; OnCreated calls it once.
void ColoringGameManager::RescaleColoringBook() {
    const float r = m_defaultScreenWidth / m_defaultScreenHeight;
    const float c = static_cast<float>(std::max(1, engine::Screen::Width())) /
                    static_cast<float>(std::max(1, engine::Screen::Height()));
    if (c >= r || !m_coloringBookTransform) {
        m_isEnlarged = false;
        return;
    }
    // A 4:3 screen (1.33) counts as a tablet, a 3:2 screen (1.5) does not.
    m_isTabletRatio = c <= 1.4f;
    m_isEnlarged = true;
    engine::Vector3 position = m_coloringBookTransform->LocalPosition();
    position.y = 0.25f;
    m_coloringBookTransform->SetLocalPosition(position);
    // If the default ratio were 16:9, a 4:3 screen would give 1.333 / 1.778 * 1.25 = 0.9375, and a
    // scale of 1 would become 0.94 after rounding.
    const double d = static_cast<double>(c) / static_cast<double>(r) * 1.25;
    const engine::Vector3 old = m_coloringBookTransform->LocalScale();
    // Two decimals, halves to even.
    const auto round2 = [](double v) {
        return static_cast<float>(std::nearbyint(v * 100.0) / 100.0);
    };
    m_coloringBookTransform->SetLocalScale({round2(d * old.x), round2(d * old.y), 1.0f});
}

// Widens the view for a screenshot by a tenth and sets it back. Calls come in pairs, true before
// the shot and false after it. Screens that were not rescaled, and tablets, keep their camera
// size.
void ColoringGameManager::AdjustCamOrtho(bool rescale) {
    if (m_isEnlarged && !m_isTabletRatio) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            camera->SetOrthographicSize(rescale ? 5.5f : 5.0f);
        }
    }
}

// Swaps the interface for the logo and back. The canvases are made transparent and not
// deactivated, so their objects stay active during the shot.
void ColoringGameManager::OnTakeScreenshot(bool enable) {
    if (enable) {
        OnCloseClearCanvasWindow();
    }
    if (m_pemloLogoGO) {
        m_pemloLogoGO->SetActive(enable);
    }
    if (m_widgetCanvas) {
        m_widgetCanvas->SetAlpha(enable ? 0.0f : 1.0f);
    }
    if (m_uiCanvas) {
        m_uiCanvas->SetAlpha(enable ? 0.0f : 1.0f);
    }
}

// The button may be null; the tool is then set with no button highlighted. Choosing the same tool
// again takes the highlight off and puts it back.
void ColoringGameManager::SetSelectedTool(EColoringTool tool, ButtonSelectColoringTool* button) {
    OnCloseClearCanvasWindow();
    if (m_selectedColoringTool) {
        m_selectedColoringTool->SetSelected(false);
        if (m_selectedColoringTool->coloringTool() == EColoringTool::STICKERS &&
            tool != EColoringTool::STICKERS) {
            // Started before selectedTool changes, but the closing routine looks at the tool only
            // after its wait, finds the new one and closes the tray.
            HideStickersMenu();
        }
    }
    if (m_floodfillSparklingGO) {
        m_floodfillSparklingGO->SetActive(tool == EColoringTool::FLOODFILL);
    }
    selectedTool = tool;
    m_selectedColoringTool = engine::Ref<ButtonSelectColoringTool>(button);
    if (button) {
        button->SetSelected(true);
    }
}

void ColoringGameManager::SetSelectedColor(const engine::Color& color,
                                           ButtonSelectColorPalette* palette) {
    OnCloseClearCanvasWindow();
    if (m_selectedColorPalette) {
        m_selectedColorPalette->SetSelected(false);
    }
    // Kept as bytes, so that the palette buttons can test for the same colour exactly.
    selectedColor = ColorUtils::ToBytes(color);
    m_selectedColorPalette = engine::Ref<ButtonSelectColorPalette>(palette);
    if (palette) {
        palette->SetSelected(true);
    }
}

// The menu and the widgets are shown in turn, never together. The spoken prompt plays each time
// the menu is shown, at the start of the scene and after a sheet is closed.
void ColoringGameManager::ShowSelectionMenu(bool show) {
    if (m_selectionMenuGO) {
        m_selectionMenuGO->SetActive(show);
    }
    SetWidgetCanvasActive(!show);
    if (show) {
        if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
            voices->PlayLanguageSpecificSound(EGameLanguageSoundType::COLOR_PICK);
        }
    }
}

void ColoringGameManager::DisplaySelectedColoringSheet(int index) {
    // An existing sheet object blocks a second one, including during a return, when the old sheet
    // is still saving.
    if (!IsSheetLoaded(index) || m_coloringSheetGO || !m_coloringSheetParent) {
        return;
    }
    const engine::GameObject& sheetTemplate =
        *m_coloringSheetGOList[static_cast<std::size_t>(index)]->Root();
    // Must be set before LoadSpawnedStickers, which looks up the saved stickers by this index.
    m_currentCanvasIndex = index;
    // The sheet adopts the parent's scale so that the sheet and its stickers share it.
    m_coloringSheetParent->SetLocalScale(sheetTemplate.GetTransform().LocalScale());
    engine::GameObject* sheet =
        engine::Instantiate(sheetTemplate, m_coloringSheetParent.Get(),
                            m_coloringSheetParent->Position(), engine::Quaternion::Identity());
    // On failure m_coloringSheetGO stays empty and the menu stays visible, so another sheet can be
    // chosen.
    if (!sheet) {
        return;
    }
    // The parent already carries the template's scale. With a template at 0.9, leaving the sheet
    // at 0.9 too would show it at 0.81.
    sheet->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    sheet->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    m_coloringSheetGO = engine::Ref<engine::GameObject>(sheet);
    ShowSelectionMenu(false);
    LoadSpawnedStickers();
}

// Stores what is needed and starts the closing; ReturnToSelectionMenuCO finishes it once the sheet
// has gone.
void ColoringGameManager::OnClickReturnToSelectionMenu() {
    // Nothing open (a double tap, or the menu already shown): nothing to save or delete.
    ColoringSheet* sheet = OpenSheet();
    if (!sheet || m_returning) {
        return;
    }
    OnCloseClearCanvasWindow();
    // Saved stickers that could not be shown (a sticker this pack lacks) are kept.
    if (m_spawnedColoringStickersList.empty() && m_unshownStickers == 0) {
        StickersSaveData& record = StickersSaveData::GetInstance();
        // Saving is skipped when there was no record, so leaving a sheet without stickers does not
        // write the sticker file.
        if (record.StickersOf(m_currentCanvasIndex)) {
            record.RemoveFromStickersDict(m_currentCanvasIndex);
            record.Save();
        }
    }
    HideStickersMenu();
    // Set before the sheet starts its work, so that a second tap or a confirmed clearing is
    // refused from here on.
    m_returning = true;
    sheet->GrabTextureForThumbnail();
    StartRoutine(ReturnToSelectionMenuCO());
}

engine::Routine ColoringGameManager::ReturnToSelectionMenuCO() {
    // The sheet's object is gone once its files are written; its handle then tests false.
    co_await engine::WaitUntil([this] { return !m_coloringSheetGO; });
    // The next sheet starts with the first tool again; this also releases the sticker tool if it
    // was in use.
    if (m_firstColoringTool) {
        SetSelectedTool(m_firstColoringTool->coloringTool(), m_firstColoringTool.Get());
    }
    // Only the objects are destroyed. The saved records remain and bring the stickers back when
    // the sheet is opened again.
    ClearSpawnedStickers();
    // Cleared before the menu appears, since the sheet buttons refuse presses while it is set.
    m_returning = false;
    ShowSelectionMenu(true);
}

void ColoringGameManager::OnClickClearCanvas() {
    // The question is offered only over an open sheet, since there is nothing to clear otherwise.
    if (m_clearCanvasGO && OpenSheet()) {
        m_clearCanvasGO->SetActive(true);
    }
}

// Choosing a tool, colour or sticker, taking a screenshot and leaving the sheet all call this, so
// an unanswered question counts as declined.
void ColoringGameManager::OnCloseClearCanvasWindow() {
    if (m_clearCanvasGO && m_clearCanvasGO->ActiveSelf()) {
        m_clearCanvasGO->SetActive(false);
    }
}

// The window closes in either case, but nothing is cleared once the return has begun, because the
// sheet is then being saved.
void ColoringGameManager::OnConfirmClearCanvas() {
    ColoringSheet* sheet = OpenSheet();
    if (sheet && !m_returning) {
        sheet->ClearCanvas();
        ClearSpawnedStickers();
        StickersSaveData& record = StickersSaveData::GetInstance();
        // Removes the sheet's whole record, including stickers that this pack could not show;
        // leaving the sheet spares those.
        record.RemoveFromStickersDict(m_currentCanvasIndex);
        record.Save();
    }
    OnCloseClearCanvasWindow();
}

void ColoringGameManager::SetWidgetCanvasActive(bool enable) {
    if (m_widgetsCanvasGO) {
        m_widgetsCanvasGO->SetActive(enable);
    }
}

// Stays true during the closing animation, because the object is deactivated only half a second
// after HideStickersMenu.
bool ColoringGameManager::IsStickersMenuShown() const {
    return stickersBG && stickersBG->ActiveSelf();
}

void ColoringGameManager::ShowStickersMenu() {
    if (!stickersBG) {
        return;
    }
    stickersBG->SetActive(true);
    if (auto* animator = stickersBG->GetComponent<engine::Animator>()) {
        animator->SetBool("Select", true);
    }
}

void ColoringGameManager::HideStickersMenu() {
    if (IsStickersMenuShown()) {
        StartRoutine(SetStickersMenuInactiveCO());
    }
}

engine::Routine ColoringGameManager::SetStickersMenuInactiveCO() {
    if (auto* animator = stickersBG ? stickersBG->GetComponent<engine::Animator>() : nullptr) {
        animator->SetBool("Select", false);
    }
    // Gives the closing animation time to play before the object is switched off.
    co_await engine::WaitSeconds(0.5);
    // A tray shown again meanwhile (the finger lifted) stays.
    if (stickersBG && selectedTool == EColoringTool::STICKERS) {
        // A sticker still held by the finger lets the tray close; if it was dropped within the
        // half second, isDragging is false and the tray stays. After a change of tool this test is
        // not reached and the tray closes.
        if (auto* clicks = ColoringClickManager::GetInstance(); clicks && !clicks->isDragging()) {
            co_return;
        }
    }
    if (stickersBG) {
        stickersBG->SetActive(false);
    }
}

// Takes the highlight off the previous button only; the new button highlights itself after this
// call. The index is used twice later, for creating the sticker and for recording it.
void ColoringGameManager::SelectStickerType(int stickerIndex, ButtonSelectColoringSticker* button) {
    OnCloseClearCanvasWindow();
    if (m_selectedColoringSticker && m_selectedColoringSticker.Get() != button) {
        m_selectedColoringSticker->SetStickerSelected(false);
    }
    m_selectedStickerIndex = stickerIndex;
    m_selectedColoringSticker = engine::Ref<ButtonSelectColoringSticker>(button);
}

// Creates the chosen sticker under the sheet's parent, but neither lists nor saves it:
// PlaceSpawnedSticker does that when the finger is lifted. Returns null without an open sheet or a
// loaded template.
engine::GameObject* ColoringGameManager::SpawnSelectedSticker(const engine::Vector3& spawnPos) {
    // Done before the checks, so the tray button becomes usable again even if no sticker can be
    // created.
    if (m_selectedColoringSticker) {
        m_selectedColoringSticker->SetStickerSelected(false);
    }
    if (m_selectedStickerIndex < 0 ||
        static_cast<std::size_t>(m_selectedStickerIndex) >= m_coloringStickerGOList.size() ||
        !m_coloringStickerGOList[static_cast<std::size_t>(m_selectedStickerIndex)] ||
        !OpenSheet()) {
        return nullptr;
    }
    const auto& stickerTemplate =
        m_coloringStickerGOList[static_cast<std::size_t>(m_selectedStickerIndex)];
    if (!stickerTemplate->Root()) {
        return nullptr;
    }
    return engine::Instantiate(*stickerTemplate->Root(), m_coloringSheetParent.Get(), spawnPos,
                               engine::Quaternion::Identity());
}

void ColoringGameManager::PlaceSpawnedSticker(ColoringStickersScript& stickerScript) {
    // Null stands for a sticker without saved data; LoadSpawnedStickers passes a record instead.
    // Init comes first because stickersData is read for the record below.
    stickerScript.Init(m_selectedStickerIndex, nullptr);
    m_spawnedColoringStickersList.emplace_back(&stickerScript);
    StickersSaveData& record = StickersSaveData::GetInstance();
    record.AddToStickersDict(m_currentCanvasIndex, stickerScript.stickersData());
    record.Save();
}

// Also drops handles of stickers that were destroyed in the meantime. Neither the object nor the
// saved record is touched here.
void ColoringGameManager::RemoveStickerFromList(ColoringStickersScript& stickerScript) {
    std::erase_if(m_spawnedColoringStickersList, [&](const engine::Ref<ColoringStickersScript>& s) {
        return !s || s.Get() == &stickerScript;
    });
}

// Recreates the saved stickers of the current sheet. It adds to the list without emptying it, so
// ClearSpawnedStickers must have run since the last sheet.
void ColoringGameManager::LoadSpawnedStickers() {
    m_unshownStickers = 0;
    const StickersSaveData& record = StickersSaveData::GetInstance();
    const std::vector<ColoringStickersData>* saved = record.StickersOf(m_currentCanvasIndex);
    if (!saved) {
        return;
    }
    // The loop runs over a copy, so a change to the stored list while stickers are being set up
    // cannot invalidate it.
    const std::vector<ColoringStickersData> copy = *saved;
    for (const ColoringStickersData& data : copy) {
        // Records come from a file: an index that names no loaded sticker is skipped.
        if (data.stickerIndex < 0 ||
            static_cast<std::size_t>(data.stickerIndex) >= m_coloringStickerGOList.size() ||
            !m_coloringStickerGOList[static_cast<std::size_t>(data.stickerIndex)] ||
            !m_coloringStickerGOList[static_cast<std::size_t>(data.stickerIndex)]->Root()) {
            engine::Log::WarningF(
                "[Coloring] a saved sticker names sticker {}, which this pack does "
                "not have; it is not shown",
                data.stickerIndex);
            // A count above zero keeps the record when the sheet is left with no visible stickers;
            // otherwise it would be mistaken for an emptied sheet.
            ++m_unshownStickers;
            continue;
        }
        const engine::GameObject& root =
            *m_coloringStickerGOList[static_cast<std::size_t>(data.stickerIndex)]->Root();
        engine::GameObject* sticker =
            engine::Instantiate(root, m_coloringSheetParent.Get(),
                                {data.positions[0], data.positions[1], data.positions[2]},
                                engine::Quaternion::Identity());
        if (!sticker) {
            continue;
        }
        if (auto* script = sticker->GetComponent<ColoringStickersScript>()) {
            // The pointer leads into the local copy and is valid only until this function ends.
            script->Init(data.stickerIndex, &data);
            m_spawnedColoringStickersList.emplace_back(script);
        }
    }
}

// The handles are tested because a sticker may already have been destroyed. Callers that want the
// stickers gone for good must remove the saved record as well, as OnConfirmClearCanvas does.
void ColoringGameManager::ClearSpawnedStickers() {
    for (auto& sticker : m_spawnedColoringStickersList) {
        if (sticker) {
            engine::Destroy(&sticker->GetGameObject());
        }
    }
    m_spawnedColoringStickersList.clear();
}

} // namespace Pemlo::ColoringGame
