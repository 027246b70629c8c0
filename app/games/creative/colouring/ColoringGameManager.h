/*
 * Holds the state shared across the colouring screen: the chosen tool and colour, the open sheet
 * and the stickers placed on it. ColoringSheet reads the tool and colour through the singleton
 * while it paints, and passes the canvas index along when it removes a saved sticker. The
 * references to load, the loaded templates and the spawned objects are kept in separate fields, so
 * a configured sheet is not necessarily a loaded or an open one. Returning to the menu and hiding
 * the sticker menu are routines, which may span several frames, so state queries such as
 * IsReturning matter between frames.
 */
#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/creative/colouring/ColoringButtons.h"
#include "app/games/creative/colouring/EColoringTool.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo::ColoringGame {

// Forward declarations are enough here, since the header handles both types only through pointers,
// references and engine::Ref.
class ColoringSheet;
class ColoringStickersScript;

// Loads the sheet and sticker templates, owns the current tool, colour and sheet, fits the book
// to the screen and drives the sheet selection. Every template load it started is released
// when it is destroyed; the open sheet and its stickers are always children of the sheet
// parent, so they go with the scene before the templates do.
class ColoringGameManager : public Kavri::SceneSingleton<ColoringGameManager> {
    ENGINE_OBJECT(ColoringGameManager, engine::Component,
                  "Pemlo::ColoringGame::ColoringGameManager")
public:
    ColoringGameManager() = default;

    void OnCreated() override;
    void OnDestroyed() override;

    // The sheet's handlers for the crayon and pattern events test selectedTool, so the tool must
    // be stored before such an event goes out. Otherwise the sheet reads the texture only at the
    // first stamp.
    void SetSelectedTool(EColoringTool tool, ButtonSelectColoringTool* button);
    void SetSelectedColor(const engine::Color& color, ButtonSelectColorPalette* palette);
    void DisplaySelectedColoringSheet(int index);
    void AdjustCamOrtho(bool rescale);
    void OnTakeScreenshot(bool enable);
    void OnClickReturnToSelectionMenu();
    void OnClickClearCanvas();
    void OnConfirmClearCanvas();
    void OnCloseClearCanvasWindow();
    void SetWidgetCanvasActive(bool enable);
    void HideStickersMenu();
    void ShowStickersMenu();

    // Stickers.
    void SelectStickerType(int stickerIndex, ButtonSelectColoringSticker* button);
    engine::GameObject* SpawnSelectedSticker(const engine::Vector3& spawnPos);
    void PlaceSpawnedSticker(ColoringStickersScript& stickerScript);
    // ColoringSheet calls this first when the eraser hits a sticker, then removes the saved record
    // and destroys the object, so the sticker is still alive during this call.
    void RemoveStickerFromList(ColoringStickersScript& stickerScript);

    // Read by the sheet for its stamps and fills. Opaque white is also what the sheet falls back
    // to when there is no manager.
    engine::Color32 selectedColor{255, 255, 255, 255};
    EColoringTool selectedTool = EColoringTool::NONE;
    bool isEnlarged() const { return m_isEnlarged; }
    bool isTabletRatio() const { return m_isTabletRatio; }
    // Keys the sticker records: the sheet passes this index to StickersSaveData when a sticker is
    // erased, so it must match the open sheet.
    int currentCanvasIndex() const { return m_currentCanvasIndex; }

    // For the buttons and tests.
    bool IsSheetLoaded(int index) const;
    // The first test keeps a manager that has not started its loads from counting as finished.
    bool AllLoaded() const { return m_loadsStarted && m_loads.IsDone(); }
    bool IsSheetOpen() const { return static_cast<bool>(m_coloringSheetGO); }
    bool IsReturning() const { return m_returning; }
    ColoringSheet* OpenSheet() const;
    // Counts the configured references, not the loaded templates; IsSheetLoaded answers for a
    // single sheet.
    int SheetCount() const { return static_cast<int>(m_coloringSheetAssets.size()); }
    int StickerCount() const { return static_cast<int>(m_coloringStickerAssets.size()); }
    // Hands out the live list, not a copy, so iterators must not be kept across a call that adds
    // or removes stickers.
    const std::vector<engine::Ref<ColoringStickersScript>>& SpawnedStickers() const {
        return m_spawnedColoringStickersList;
    }
    engine::Transform* coloringSheetParent() const { return m_coloringSheetParent.Get(); }
    bool IsStickersMenuShown() const;

    engine::Ref<engine::GameObject> stickersBG;
    engine::Ref<engine::SpriteRenderer> screenshotBoundsSprite;

private:
    void OnContentLoadAssetsComplete();
    void SetSafeZone();
    void RescaleColoringBook();
    void LoadSpawnedStickers();
    void ClearSpawnedStickers();
    void ShowSelectionMenu(bool show);
    engine::Routine SetStickersMenuInactiveCO();
    engine::Routine ReturnToSelectionMenuCO();

    std::vector<engine::ContentRef> m_coloringSheetAssets;
    std::vector<engine::ContentRef> m_coloringStickerAssets;
    engine::ContentRef m_loadTestAsset;
    engine::Ref<engine::GameObject> m_widgetsCanvasGO;
    engine::Ref<engine::GameObject> m_floodfillSparklingGO;
    engine::Ref<engine::GameObject> m_clearCanvasGO;
    engine::Ref<engine::GameObject> m_pemloLogoGO;
    engine::Ref<engine::CanvasGroup> m_widgetCanvas;
    engine::Ref<engine::CanvasGroup> m_uiCanvas;
    engine::Ref<engine::RectTransform> m_colorPaletteRectTransform;
    engine::Ref<engine::Transform> m_coloringBookTransform;
    engine::Ref<engine::Transform> m_coloringSheetParent;
    engine::Ref<ButtonSelectColorPalette> m_firstColorPalette;
    engine::Ref<ButtonSelectColoringTool> m_firstColoringTool;
    // The sheet selection: an object of the scene, shown and hidden.
    engine::Ref<engine::GameObject> m_selectionMenuGO;
    // The default size is 1920 by 1080, a ratio of about 1.78.
    float m_defaultScreenWidth = 1920.0f;
    float m_defaultScreenHeight = 1080.0f;

    // Runtime state.
    bool m_isEnlarged = false;
    bool m_isTabletRatio = false;
    int m_currentCanvasIndex = 0;
    std::vector<std::shared_ptr<engine::Template>> m_coloringSheetGOList;
    std::vector<std::shared_ptr<engine::Template>> m_coloringStickerGOList;
    std::vector<engine::Ref<ColoringStickersScript>> m_spawnedColoringStickersList;
    engine::Ref<ButtonSelectColorPalette> m_selectedColorPalette;
    engine::Ref<ButtonSelectColoringTool> m_selectedColoringTool;
    engine::Ref<ButtonSelectColoringSticker> m_selectedColoringSticker;
    // The open sheet. ColoringSheet destroys its own object once the thumbnail step is over, so
    // the end of this object does not have to come from the manager.
    engine::Ref<engine::GameObject> m_coloringSheetGO;
    // -1 lies outside the valid indices and stands for no sticker chosen.
    int m_selectedStickerIndex = -1;
    int m_unshownStickers = 0; // saved stickers of the open sheet that name no loaded sticker
    bool m_loadsStarted = false;
    bool m_returning = false;
    AssetLoads m_loads{"Coloring"};
    engine::ContentHandle<bool> m_initHandle;

    // Covers the references and the default screen size. Runtime state, such as the selected tool,
    // the loaded templates and the spawned stickers, is left out.
    ENGINE_FIELDS(m_coloringSheetAssets, m_coloringStickerAssets, m_loadTestAsset,
                  m_widgetsCanvasGO, m_floodfillSparklingGO, m_clearCanvasGO, m_pemloLogoGO,
                  m_widgetCanvas, m_uiCanvas, m_colorPaletteRectTransform, m_coloringBookTransform,
                  m_coloringSheetParent, m_firstColorPalette, m_firstColoringTool,
                  m_selectionMenuGO, m_defaultScreenWidth, m_defaultScreenHeight, stickersBG,
                  screenshotBoundsSprite)
    ENGINE_METHODS(OnClickReturnToSelectionMenu, OnClickClearCanvas, OnConfirmClearCanvas,
                   OnCloseClearCanvasWindow, HideStickersMenu)
};

} // namespace Pemlo::ColoringGame
