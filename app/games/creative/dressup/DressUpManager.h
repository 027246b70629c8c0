/*
 * Declares the scene's single manager for choosing a character, loading it and running its room.
 * Buttons start LoadCharacterCO and ReturnToCharacterSelect, pieces of clothing ask for sprites,
 * materials and sounds, and the small getters expose state for reading. Runtime data is held per
 * category in arrays of six, indexed by the category's value, and the piece index selects within
 * them. That data is filled on the way into a room and cleared on the way out.
 */
#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/creative/dressup/DressUpRoomManagement.h"
#include "app/games/creative/dressup/DressUp_ScreenShotSave.h"
#include "app/games/creative/dressup/EClothingCategory.h"
#include "app/games/creative/dressup/SMaterialAudio.h"
#include "app/games/creative/dressup/SO_DressUpCharacter.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollSnap.h"
#include "framework/runtime/SceneSingleton.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class ScrollSnap;
}

namespace Pemlo::DressUp {

class CharacterWardrobe;
class ClothesScript;
class DressUpRoomManagement;
class DressUpRoomPlan;
class DressUp_ScreenShotSave;

// Owns the character selection, the loads of the chosen character, the room set-up and the way
// back. Everything of a character is loaded when it is chosen and released once its room objects
// are gone (back to the selection, or the scene left), so nothing of one character stays with
// the next.
class DressUpManager : public Kavri::SceneSingleton<DressUpManager> {
    ENGINE_OBJECT(DressUpManager, engine::Component, "Pemlo::DressUp::DressUpManager")
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    void OnCreated() override;
    void OnDestroyed() override;

    // Takes 0 to CharacterCount() - 1; another index, or one whose entry is null, is logged and
    // ends the routine before the white screen is shown.
    engine::Routine LoadCharacterCO(int CharacterIndex);
    void ReturnToCharacterSelect();
    // The return value and newIndex are the same number. The stored index does not change here;
    // NextHanger writes it.
    int UpdateCurrentIndex(EClothingCategory category, int currentIndex, int& newIndex);
    int UpdateCurrentIndex(EClothingCategory category, int currentIndex);
    void NextHanger(ClothesScript* cloth);
    void PlayAudio(EMaterialType materialType, EAudioType audioType) const;
    EMaterialType GetCurrentMaterialType(EClothingCategory clothingCategory,
                                         int currentIndex) const;
    bool HasOverlay(EClothingCategory clothingType, int currentIndex) const;
    std::shared_ptr<engine::Sprite> GetClothingSpriteFrom(const ClothesScript& cloth) const;
    std::shared_ptr<engine::Sprite> GetOverlaySpriteFrom(const ClothesScript& cloth) const;
    std::shared_ptr<engine::Sprite> GetHangerSpriteFrom(const ClothesScript& cloth) const;
    std::shared_ptr<engine::Sprite> GetHoverSpriteFrom(const ClothesScript& cloth) const;
    std::shared_ptr<engine::Sprite> SpriteAt(const std::array<SpriteList, 6>& dict,
                                             EClothingCategory category, int index) const;
    void ShowGameLogo(bool enableLogo);
    void ResetHangerPosition();
    // Null until a room has been spawned and again after UnloadAllAssets, so callers must test it;
    // the same goes for GetWardrobe.
    DressUpRoomPlan* GetRoomPlan() const { return m_roomSetupPlan.Get(); }
    CharacterWardrobe* GetWardrobe() const { return m_characterWardrobe.Get(); }

    // Public settings read by the pieces.
    float clothesDefaultScaleFactor = 0.8f;
    // Both factors can be set through ENGINE_FIELDS; DressUpClickManager holds its own pair that
    // starts with the same 0.8 and 1.1.
    float clothesEnlargeScaleFactor = 1.1f;
    // A character's loads have been started / its room is set up (touches are read only then).
    bool pageLoaded = false;
    // Turns true as the last step of LoadCharacterCO and false as the first step of the return; a
    // failed load leaves it false.
    bool pageReady = false;

    // For the buttons and tests.
    int CharacterCount() const { return static_cast<int>(m_characterSO.size()); }
    int PageCount() const { return m_maxPageOrder; }
    // Also 0 when no character is chosen, so read it together with pageReady.
    int CurrentCharacterIndex() const { return m_currentCharacterIndex; }
    int CurrentHangerIndex(EClothingCategory category) const;
    bool IsEnlargeAspect() const { return m_isEnlargeAspect; }
    bool IsReturning() const { return m_returning; }
    // Counts noted references, repeats included, and grows while the loads finish; UnloadAllAssets
    // brings it back to 0.
    int LoadedCount() const { return static_cast<int>(m_loadedAssetReferenceList.size()); }
    const std::array<SpriteList, 6>& ClothingDict() const { return m_clothingDict; }
    const std::array<SpriteList, 6>& HangerDict() const { return m_hangerDict; }
    float RoomScale() const { return m_roomScale; }
    engine::GameObject* Character() const { return m_characterGO.Get(); }

private:
    // The flag is not cleared again, so later choices pass the content wait at once.
    void OnContentReady() { m_contentReady = true; }
    bool CheckAspectRatio();
    void LoadSelectionSlider();
    void LoadContent(int index);
    void LoadClothingContent(EClothingCategory category,
                             const std::vector<SClothingHangerAssetReference>& list);
    void UnloadAllAssets();
    void SetRoomScale();
    void ResetRoomScale();
    void SpawnDefaultClothes(EClothingCategory category);
    bool IsCategoryEmpty(EClothingCategory category) const;
    std::shared_ptr<engine::Sprite> IsShadowEnabled(EClothingCategory category) const;
    void FadeOutLoadingScreen();
    engine::Routine CloseLoadingScreenCO();
    engine::Routine DelayReturnToSelection();
    const SDressUpAssetReferences* Current() const;
    // For an unknown category the reference leads to a throwaway value, so the result should be
    // used at once and not kept.
    int& CurrentIndexOf(EClothingCategory category);
    float RoomScaleFactor() const;

    // Settings.
    engine::ContentRef m_testAssetReference;
    // The position in this list is the character index used by the buttons and LoadCharacterCO, so
    // reordering it renumbers the characters.
    std::vector<std::shared_ptr<SO_DressUpCharacter>> m_characterSO;
    std::vector<SMaterialAudio> m_materialAudios;
    engine::Ref<engine::GameObject> m_characterSelectCanvas;
    engine::Ref<engine::GameObject> m_dressUpRoomCanvas;
    engine::Ref<engine::Transform> m_backgroundCanvas;
    engine::Ref<engine::GameObject> m_whiteLoadingScreen;
    std::shared_ptr<engine::Template> m_selectionPagePrefab;
    // Its game object must also carry the ScrollRect whose content holds the pages; without one,
    // no buttons are bound.
    engine::Ref<engine::ScrollSnap> m_characterSelectionButtonParent;
    engine::Ref<DressUp_ScreenShotSave> m_screenshotButton;
    engine::Ref<engine::GameObject> m_returnToSelection;
    engine::Ref<engine::GameObject> m_gameLogo;
    // Values below 1 are treated as 1 wherever this is read.
    int m_buttonPerPage = 4;
    engine::Ref<engine::GameObject> m_nextArrowButton;
    engine::Ref<engine::GameObject> m_prevArrowButton;
    engine::Ref<engine::Transform> m_characterSlotParent;
    engine::Ref<DressUpRoomManagement> m_roomManagement;
    // Width and height count just as a ratio, 1920 / 1080 = 1.778, which the screen is compared
    // with and the room scaled by.
    float m_defaultScreenWidth = 1920.0f;
    float m_defaultScreenHeight = 1080.0f;

    // Runtime state.
    int m_maxPageOrder = 0;
    // True on a screen narrower than the design; it picks the 4by3 background and a grid
    // constraint of 2 instead of 4. It is worked out once, in OnCreated.
    bool m_isEnlargeAspect = false;
    float m_currentScreenWidth = 0.0f;
    float m_currentScreenHeight = 0.0f;
    float m_currentAspectRatio = 0.0f;
    float m_defaultAspectRatio = 0.0f;
    // The outer index is the category, the inner one the piece. Entries can be null until their
    // load ends, so read them through SpriteAt.
    std::array<SpriteList, 6> m_clothingDict;
    std::array<SpriteList, 6> m_overlayDict;
    std::array<SpriteList, 6> m_hangerDict;
    std::array<SpriteList, 6> m_hoverDict;
    std::vector<engine::ContentRef> m_loadedAssetReferenceList;
    // Still null after the loads have ended means that the load failed, and LoadCharacterCO then
    // returns to the selection.
    std::shared_ptr<engine::Template> m_loadedPrefabGO;
    std::shared_ptr<engine::Template> m_loadedBackgroundPrefabGO;
    std::array<std::shared_ptr<engine::Sprite>, 6> m_shadows; // m_hatsShadow ... m_packsShadow
    engine::Ref<CharacterWardrobe> m_characterWardrobe;
    engine::Ref<engine::GameObject> m_characterGO;
    engine::Ref<DressUpRoomPlan> m_roomSetupPlan;
    engine::Ref<engine::GameObject> m_backgroundGO;
    // The piece each category's hanger shows now, not the one the character wears.
    std::array<int, 6> m_currentIndices{}; // m_currentHatIndex ... m_currentPackIndex
    int m_currentCharacterIndex = 0;
    // The room's scale factor while it is applied (1 when not): undone once, whatever calls.
    float m_roomScale = 1.0f;
    // Covers the whole teardown, from the accepted tap until the pictures are released.
    bool m_returning = false;
    // Its ReleaseAll runs on a return, after a failed character load and when the manager is
    // destroyed.
    AssetLoads m_loads{"DressUp"};
    engine::ContentHandle<bool> m_initHandle;
    bool m_contentReady = false;

    ENGINE_FIELDS(m_testAssetReference, m_characterSO, m_materialAudios, m_characterSelectCanvas,
                  m_dressUpRoomCanvas, m_backgroundCanvas, m_whiteLoadingScreen,
                  m_selectionPagePrefab, m_characterSelectionButtonParent, m_screenshotButton,
                  m_returnToSelection, m_gameLogo, m_buttonPerPage, m_nextArrowButton,
                  m_prevArrowButton, m_characterSlotParent, m_roomManagement, m_defaultScreenWidth,
                  m_defaultScreenHeight, clothesDefaultScaleFactor, clothesEnlargeScaleFactor)
    ENGINE_METHODS(ReturnToCharacterSelect)
};

} // namespace Pemlo::DressUp
