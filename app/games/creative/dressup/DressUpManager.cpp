/*
 * Runs the dress-up scene as a loop: pick a character, load its pictures, build the room, then
 * tear it down and return to the selection. LoadCharacterCO drives the way in, starting the loads
 * and spawning the room from their results; DelayReturnToSelection drives the way back. In
 * between, pieces of clothing look up sprites by category and index, and NextHanger moves a hanger
 * on to another piece. Both ways share the sprite dictionaries, the per-category indices and the
 * pageReady flag.
 */
#include "app/games/creative/dressup/DressUpManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/games/creative/dressup/CharacterWardrobe.h"
#include "app/games/creative/dressup/ClothesBasketScript.h"
#include "app/games/creative/dressup/ClothesHangerScript.h"
#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/DressUpRoomManagement.h"
#include "app/games/creative/dressup/DressUpRoomPlan.h"
#include "app/games/creative/dressup/DressUp_CharacterSelect.h"
#include "app/games/creative/dressup/DressUp_ScreenShotSave.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Pemlo::DressUp {

ENGINE_REGISTER(DressUpManager)

namespace {

// Does no range check, so callers test IsKnownCategory first; an unknown value could index past
// the six slots.
std::size_t Slot(EClothingCategory category) {
    return static_cast<std::size_t>(category);
}

} // namespace

void DressUpManager::OnCreated() {
    SceneSingleton::OnCreated();
    engine::Time::SetTargetFrameRate(30);
    engine::Log::Info("Create selectionPrefab");
    const int perPage = std::max(1, m_buttonPerPage);
    engine::Log::Info(
        fmt::format("Looping: {}", static_cast<double>(m_characterSO.size()) / perPage));
    // Rounds up so a part-filled page still counts: 9 characters at 4 per page give (9 + 3) / 4 =
    // 3 pages.
    m_maxPageOrder = static_cast<int>((m_characterSO.size() + perPage - 1) / perPage);
    m_isEnlargeAspect = CheckAspectRatio();
    LoadSelectionSlider();
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayLanguageSpecificSound(EGameLanguageSoundType::CHOOSE_CHARACTER);
    }
    // The callback sets m_contentReady, which LoadCharacterCO waits for, so a character may be
    // picked before the content is ready.
    m_initHandle = StartContentFor(*this, &DressUpManager::OnContentReady);
}

void DressUpManager::OnDestroyed() {
    // Leaving by the scene's return button: the room objects go with the scene; what they showed
    // is let go here, after them.
    m_loads.ReleaseAll();
    m_loadedAssetReferenceList.clear();
    for (auto* dict : {&m_clothingDict, &m_overlayDict, &m_hangerDict, &m_hoverDict}) {
        *dict = {};
    }
    m_shadows = {};
    m_loadedPrefabGO.reset();
    m_loadedBackgroundPrefabGO.reset();
    SceneSingleton::OnDestroyed();
}

// Stores the ratios that RoomScaleFactor later divides and tells whether the screen is narrower
// than the design. A 1024x768 screen gives 1.333 against 1920 / 1080 = 1.778, so true; 1920x1080
// gives false. Screen sizes below 1 are raised to 1 so the division stays valid.
bool DressUpManager::CheckAspectRatio() {
    m_currentScreenWidth = static_cast<float>(std::max(1, engine::Screen::Width()));
    m_currentScreenHeight = static_cast<float>(std::max(1, engine::Screen::Height()));
    m_defaultAspectRatio = m_defaultScreenWidth / m_defaultScreenHeight;
    m_currentAspectRatio = m_currentScreenWidth / m_currentScreenHeight;
    return m_currentAspectRatio < m_defaultAspectRatio;
}

// Binds one button per character, page by page, and hides the buttons left over. Pages already in
// the scroll content are kept; new ones are created when it has none. The aspect flag and page
// count must be set before this runs.
void DressUpManager::LoadSelectionSlider() {
    if (!m_characterSelectionButtonParent) {
        return;
    }
    auto* scroll =
        m_characterSelectionButtonParent->GetGameObject().GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        return;
    }
    if (content->ChildCount() == 0 && m_selectionPagePrefab && m_selectionPagePrefab->Root()) {
        for (int p = 0; p < m_maxPageOrder; ++p) {
            engine::Log::Info("Instantiate selectionPrefab");
            if (engine::GameObject* page =
                    engine::Instantiate(*m_selectionPagePrefab->Root(), content)) {
                m_characterSelectionButtonParent->AddPage(*page);
            }
        }
    }
    const int perPage = std::max(1, m_buttonPerPage);
    for (std::size_t p = 0; p < content->ChildCount(); ++p) {
        engine::GameObject& page = content->GetChild(p)->GetGameObject();
        if (auto* grid = page.GetComponent<engine::GridLayoutGroup>()) {
            grid->SetConstraintCount(m_isEnlargeAspect ? 2 : 4);
        }
        engine::Transform& buttons = page.GetTransform();
        for (std::size_t j = 0; j < buttons.ChildCount() && j < static_cast<std::size_t>(perPage);
             ++j) {
            engine::GameObject& object = buttons.GetChild(j)->GetGameObject();
            const std::size_t k = p * static_cast<std::size_t>(perPage) + j;
            auto* select = object.GetComponent<DressUp_CharacterSelect>();
            // With 9 characters and 4 buttons per page, the third page binds button 0 to character
            // 8 and hides the other three. A null entry hides its button but keeps its number, so
            // later characters keep their index.
            if (k >= m_characterSO.size() || !m_characterSO[k] || !select) {
                object.SetActive(false);
                continue;
            }
            object.SetActive(true);
            const SDressUpAssetReferences& references = m_characterSO[k]->References();
            select->Init(references.characterName, references.buttonSprite, static_cast<int>(k));
        }
    }
    m_characterSelectionButtonParent->Refresh();
}

// Null for an index outside the list or an empty entry; a negative index becomes huge in the cast
// and fails the same test. The index is 0 while nothing is chosen, so a non-null result does not
// prove that a room is open.
const SDressUpAssetReferences* DressUpManager::Current() const {
    const auto index = static_cast<std::size_t>(m_currentCharacterIndex);
    return index < m_characterSO.size() && m_characterSO[index]
               ? &m_characterSO[index]->References()
               : nullptr;
}

// Takes a chosen character to a finished room. It can suspend twice, for the content system and
// then for the loads; the set-up after the second wait runs in one go, so no frame falls between
// its steps.
engine::Routine DressUpManager::LoadCharacterCO(int CharacterIndex) {
    if (CharacterIndex < 0 || static_cast<std::size_t>(CharacterIndex) >= m_characterSO.size() ||
        !m_characterSO[static_cast<std::size_t>(CharacterIndex)]) {
        engine::Log::ErrorF("[DressUp] no character {} (the game has {})", CharacterIndex,
                            m_characterSO.size());
        pageLoaded = false;
        co_return;
    }
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->SetActive(true);
    }
    co_await engine::WaitUntil([this] { return m_contentReady; });
    m_currentCharacterIndex = CharacterIndex;
    LoadContent(CharacterIndex);
    // pageLoaded says that the loads were started, which LoadContent has done by now; the wait for
    // their results rests on m_loads.IsDone().
    co_await engine::WaitUntil([this] { return pageLoaded && m_loads.IsDone(); });
    // Both templates are needed to build a room, while a missing sprite does not stop the set-up:
    // its lookup gives null.
    if (!m_loadedPrefabGO || !m_loadedPrefabGO->Root() || !m_loadedBackgroundPrefabGO ||
        !m_loadedBackgroundPrefabGO->Root()) {
        // Logged by the loads; back to the selection with nothing half set up.
        UnloadAllAssets();
        FadeOutLoadingScreen();
        co_return;
    }
    m_currentCharacterIndex = CharacterIndex;
    const engine::Vector3 at =
        m_characterSlotParent ? m_characterSlotParent->Position() : engine::Vector3{};
    if (engine::GameObject* character =
            engine::Instantiate(*m_loadedPrefabGO->Root(), m_characterSlotParent.Get(), at,
                                engine::Quaternion::Identity())) {
        m_characterGO = engine::Ref<engine::GameObject>(character);
        m_characterWardrobe =
            engine::Ref<CharacterWardrobe>(character->GetComponent<CharacterWardrobe>());
    }
    if (engine::GameObject* background =
            engine::Instantiate(*m_loadedBackgroundPrefabGO->Root(), m_backgroundCanvas.Get())) {
        m_backgroundGO = engine::Ref<engine::GameObject>(background);
        m_roomSetupPlan = engine::Ref<DressUpRoomPlan>(background->GetComponent<DressUpRoomPlan>());
    }
    // Follows the spawn of the background, which carries the room plan, and precedes
    // ResetHangerPosition, which gives up when the room management has no plan.
    if (m_roomManagement) {
        m_roomManagement->LoadPoints();
    }
    ResetHangerPosition();
    if (m_roomManagement && m_roomManagement->GetBasket()) {
        m_roomManagement->GetBasket()->ClearBasket();
    }
    for (int c = 0; c < kClothingCategoryCount; ++c) {
        const auto category = static_cast<EClothingCategory>(c);
        ClothesHangerScript* hanger =
            m_roomManagement ? m_roomManagement->GetHanger(category) : nullptr;
        if (IsCategoryEmpty(category)) {
            if (hanger) {
                hanger->GetGameObject().SetActive(false);
            }
            continue;
        }
        // The hanger may have been switched off for an earlier character without this category, so
        // it is switched on again. The default piece is put on even when there is no hanger.
        if (hanger && m_roomSetupPlan && !m_roomSetupPlan->IsClothingNull(category)) {
            hanger->GetGameObject().SetActive(true);
        }
        SpawnDefaultClothes(category);
    }
    // The white screen stays active for 0.3 s more and no wait follows here, so the canvases swap
    // while it is still up.
    FadeOutLoadingScreen();
    if (m_dressUpRoomCanvas) {
        m_dressUpRoomCanvas->SetActive(true);
    }
    if (m_characterSelectCanvas) {
        m_characterSelectCanvas->SetActive(false);
    }
    SetRoomScale();
    // Set last: until then ReturnToCharacterSelect does nothing, so a room cannot be torn down
    // while it is being built.
    pageReady = true;
}

// Starts the loads for one character and does not wait for them. Callbacks put each result in its
// member and note its reference. The index must be checked beforehand, as LoadCharacterCO does,
// because the entry is dereferenced here.
void DressUpManager::LoadContent(int index) {
    m_loads.Load<engine::Template>(m_testAssetReference);
    if (m_testAssetReference.IsSet()) {
        m_loadedAssetReferenceList.push_back(m_testAssetReference);
    }
    const SDressUpAssetReferences& references =
        m_characterSO[static_cast<std::size_t>(index)]->References();
    const auto loaded = [this](const engine::ContentRef& reference) {
        m_loadedAssetReferenceList.push_back(reference);
    };
    m_loads.Load<engine::Template>(references.characterPrefabAsset,
                                   [this, loaded, ref = references.characterPrefabAsset](auto t) {
                                       m_loadedPrefabGO = std::move(t);
                                       loaded(ref);
                                   });
    // Just the background that fits the screen is loaded. The callback captures the ContentRef
    // itself by copy, although this name is a reference.
    const engine::ContentRef& room = m_isEnlargeAspect ? references.backgroundPrefabAsset_4by3
                                                       : references.backgroundPrefabAsset_16by9;
    m_loads.Load<engine::Template>(room, [this, loaded, room](auto t) {
        m_loadedBackgroundPrefabGO = std::move(t);
        loaded(room);
    });
    for (int c = 0; c < kClothingCategoryCount; ++c) {
        const auto category = static_cast<EClothingCategory>(c);
        LoadClothingContent(category, references.ListOf(category));
    }
    for (int c = 0; c < kClothingCategoryCount; ++c) {
        const auto category = static_cast<EClothingCategory>(c);
        const engine::ContentRef& shadow = references.ShadowOf(category);
        if (shadow.IsSet()) {
            m_loads.Load<engine::Sprite>(shadow, [this, loaded, shadow, c](auto sprite) {
                m_shadows[static_cast<std::size_t>(c)] = std::move(sprite);
                loaded(shadow);
            });
        }
    }
    pageLoaded = true;
}

void DressUpManager::LoadClothingContent(EClothingCategory category,
                                         const std::vector<SClothingHangerAssetReference>& list) {
    if (list.empty() || !IsKnownCategory(category)) {
        return;
    }
    // Each picture lands at its piece's index, whatever order the loads end in.
    const auto into = [this, category](std::array<SpriteList, 6>* dict, std::size_t i,
                                       engine::ContentRef reference) {
        // The index and the reference are captured by value because the load may end after the
        // loop's locals are gone; dict points at a member array.
        return [this, dict, category, i, reference](std::shared_ptr<engine::Sprite> sprite) {
            SpriteList& sprites = (*dict)[Slot(category)];
            // Grows the list on demand: if piece 2 arrives first, the size becomes 3 with null at
            // 0 and 1, which their own loads fill in.
            if (sprites.size() <= i) {
                sprites.resize(i + 1);
            }
            sprites[i] = std::move(sprite);
            m_loadedAssetReferenceList.push_back(reference);
        };
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SClothingHangerAssetReference& piece = list[i];
        m_loads.Load<engine::Sprite>(piece.clothingAsset,
                                     into(&m_clothingDict, i, piece.clothingAsset));
        m_loads.Load<engine::Sprite>(piece.hangerAsset, into(&m_hangerDict, i, piece.hangerAsset));
        m_loads.Load<engine::Sprite>(piece.hoverAsset, into(&m_hoverDict, i, piece.hoverAsset));
        // If just piece 1 has an overlay, the list ends as {null, sprite}: HasOverlay is false for
        // 0, true for 1 and false for 2.
        if (piece.overlayAsset.IsSet()) {
            m_loads.Load<engine::Sprite>(piece.overlayAsset,
                                         into(&m_overlayDict, i, piece.overlayAsset));
        }
    }
}

// Returns a reference so callers can write the index in place. An unknown category gets a shared
// dummy, set back to 0 on each call, so writing to it changes no real category.
int& DressUpManager::CurrentIndexOf(EClothingCategory category) {
    static int unknown = 0;
    unknown = 0;
    return IsKnownCategory(category) ? m_currentIndices[Slot(category)] : unknown;
}

int DressUpManager::CurrentHangerIndex(EClothingCategory category) const {
    return IsKnownCategory(category) ? m_currentIndices[Slot(category)] : 0;
}

// Dresses the character in a category's default piece, then fills the hanger. Without a current
// character or a wardrobe it changes nothing.
void DressUpManager::SpawnDefaultClothes(EClothingCategory category) {
    const SDressUpAssetReferences* references = Current();
    if (!references || !m_characterWardrobe || !IsKnownCategory(category)) {
        return;
    }
    m_characterWardrobe->EmptyDefault(category);
    const std::shared_ptr<engine::Sprite> overlay =
        m_overlayDict[Slot(category)].empty() ? nullptr : SpriteAt(m_overlayDict, category, 0);
    // Piece 0 is offered to the wardrobe; the index that comes back, not 0 itself, decides what
    // the hanger shows and where NextHanger starts.
    const int index =
        m_characterWardrobe->ApplyDefault(category, GetCurrentMaterialType(category, 0),
                                          SpriteAt(m_clothingDict, category, 0), overlay);
    CurrentIndexOf(category) = index;
    ClothesHangerScript* hanger =
        m_roomManagement ? m_roomManagement->GetHanger(category) : nullptr;
    if (!hanger) {
        return;
    }
    if (IsCategoryEmpty(category)) {
        hanger->GetGameObject().SetActive(false);
        return;
    }
    hanger->SetClothes(SpriteAt(m_hangerDict, category, index));
    // The piece carries its own index because sprite getters such as GetClothingSpriteFrom go by
    // the piece, not by m_currentIndices.
    if (ClothesScript* clothes = hanger->GetClothes()) {
        clothes->SetCurrentIndex(index);
        clothes->SetMaterialType(GetCurrentMaterialType(category, index));
        clothes->SetClothScale(references->ScaleOf(category));
    }
    hanger->SetShadow(IsShadowEnabled(category));
}

// Turns a wanted index into one that can be shown. Anything outside the loaded pieces becomes 0,
// then one step is skipped if the wardrobe reports that piece as a duplicate. With 3 pieces, 3
// becomes 0, or 1 if piece 0 is a duplicate; a duplicate 2 becomes 0. The piece after the skip is
// not checked again, and a single piece gives 0 either way.
int DressUpManager::UpdateCurrentIndex(EClothingCategory category, int currentIndex,
                                       int& newIndex) {
    const int count =
        IsKnownCategory(category) ? static_cast<int>(m_clothingDict[Slot(category)].size()) : 0;
    int index = currentIndex >= 0 && currentIndex < count ? currentIndex : 0;
    if (m_characterWardrobe && count > 0 &&
        m_characterWardrobe->OutfitDuplcateCheck(SpriteAt(m_clothingDict, category, index),
                                                 category)) {
        index = index + 1 < count ? index + 1 : 0;
    }
    newIndex = index;
    return index;
}

int DressUpManager::UpdateCurrentIndex(EClothingCategory category, int currentIndex) {
    int unused = 0;
    return UpdateCurrentIndex(category, currentIndex, unused);
}

// Moves on from the index stored for the category, not from the piece's own: with 4 pieces, index
// 3 asks for 4 and wraps to 0. An unknown category ends with index 0, a null sprite and material
// NONE.
void DressUpManager::NextHanger(ClothesScript* cloth) {
    if (!cloth) {
        return;
    }
    const EClothingCategory category = cloth->clothType;
    int index = 0;
    if (!IsKnownCategory(category)) {
        engine::Log::Info("Category Does Not Exists");
    } else {
        int& current = CurrentIndexOf(category);
        current = UpdateCurrentIndex(category, current + 1);
        index = current;
    }
    cloth->SetClothSprite(SpriteAt(m_hangerDict, category, index));
    // Sprite, index and material must change together: a stale index would make the sprite getters
    // return the previous piece.
    cloth->SetCurrentIndex(index);
    cloth->SetMaterialType(GetCurrentMaterialType(category, index));
}

// The first entry for the material wins, and a material without an entry plays nothing.
void DressUpManager::PlayAudio(EMaterialType materialType, EAudioType audioType) const {
    for (const SMaterialAudio& audio : m_materialAudios) {
        if (audio.materialType == materialType) {
            audio.playAudio(audioType);
            return;
        }
    }
}

EMaterialType DressUpManager::GetCurrentMaterialType(EClothingCategory clothingCategory,
                                                     int currentIndex) const {
    const SDressUpAssetReferences* references = Current();
    if (!references || !IsKnownCategory(clothingCategory)) {
        return EMaterialType::NONE;
    }
    const auto& list = references->ListOf(clothingCategory);
    return currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < list.size()
               ? list[static_cast<std::size_t>(currentIndex)].materialType
               : EMaterialType::NONE;
}

// Judges by what the character lists, not by what was loaded; with no current character, a
// category counts as empty.
bool DressUpManager::IsCategoryEmpty(EClothingCategory category) const {
    if (!IsKnownCategory(category)) {
        engine::Log::Warning("Category does not exist");
        return true;
    }
    const SDressUpAssetReferences* references = Current();
    return !references || references->ListOf(category).empty();
}

// Returns the shadow picture itself, or null when the character sets none, so the result can go
// straight to SetShadow.
std::shared_ptr<engine::Sprite> DressUpManager::IsShadowEnabled(EClothingCategory category) const {
    if (!IsKnownCategory(category)) {
        engine::Log::Warning("Category does not exist");
        return nullptr;
    }
    const SDressUpAssetReferences* references = Current();
    return references && references->ShadowOf(category).IsSet() ? m_shadows[Slot(category)]
                                                                : nullptr;
}

bool DressUpManager::HasOverlay(EClothingCategory clothingType, int currentIndex) const {
    return static_cast<bool>(SpriteAt(m_overlayDict, clothingType, currentIndex));
}

// Null covers an unknown category, an index out of range and a gap with no picture. The result
// shares ownership, so a holder keeps the Sprite object alive after the dictionaries are cleared.
std::shared_ptr<engine::Sprite> DressUpManager::SpriteAt(const std::array<SpriteList, 6>& dict,
                                                         EClothingCategory category,
                                                         int index) const {
    if (!IsKnownCategory(category) || index < 0) {
        return nullptr;
    }
    const SpriteList& list = dict[Slot(category)];
    return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                         : nullptr;
}

// This getter and the three after it use the piece's own index, so a piece still finds its own
// pictures after its category's index has moved on.
std::shared_ptr<engine::Sprite>
DressUpManager::GetClothingSpriteFrom(const ClothesScript& cloth) const {
    return SpriteAt(m_clothingDict, cloth.clothType, cloth.GetCurrentIndex());
}

std::shared_ptr<engine::Sprite>
DressUpManager::GetOverlaySpriteFrom(const ClothesScript& cloth) const {
    return SpriteAt(m_overlayDict, cloth.clothType, cloth.GetCurrentIndex());
}

std::shared_ptr<engine::Sprite>
DressUpManager::GetHangerSpriteFrom(const ClothesScript& cloth) const {
    return SpriteAt(m_hangerDict, cloth.clothType, cloth.GetCurrentIndex());
}

std::shared_ptr<engine::Sprite>
DressUpManager::GetHoverSpriteFrom(const ClothesScript& cloth) const {
    return SpriteAt(m_hoverDict, cloth.clothType, cloth.GetCurrentIndex());
}

void DressUpManager::ShowGameLogo(bool enableLogo) {
    if (m_gameLogo) {
        m_gameLogo->SetActive(enableLogo);
    }
    if (m_screenshotButton) {
        if (auto* image = m_screenshotButton->GetGameObject().GetComponent<engine::Image>()) {
            // Just the picture is switched off; the button's object is left as it is.
            image->SetEnabled(!enableLogo);
        }
    }
    if (m_returnToSelection) {
        m_returnToSelection->SetActive(!enableLogo);
    }
}

void DressUpManager::ResetHangerPosition() {
    if (!m_roomManagement || !m_roomManagement->RoomPlan()) {
        engine::Log::Error("Room Management variable missing.");
        return;
    }
    m_roomManagement->ResetHangerPosition();
}

// A 4:3 screen gives 1.778 / 1.333 = 1.333, and 2400x1080 gives 1.778 / 2.222 = 0.8. Before
// CheckAspectRatio has run, the current ratio is 0 and the factor is 1.
float DressUpManager::RoomScaleFactor() const {
    return m_currentAspectRatio > 0.0f ? m_defaultAspectRatio / m_currentAspectRatio : 1.0f;
}

void DressUpManager::SetRoomScale() {
    const float d = RoomScaleFactor();
    // Applied once per room: a second call would grow the room again.
    if (m_roomScale != 1.0f || std::abs(d - 1.0f) < 1e-6f) {
        return;
    }
    if (m_roomManagement) {
        m_roomManagement->ScaleHangers(true, d);
    }
    if (m_characterGO) {
        engine::Transform& t = m_characterGO->GetTransform();
        t.SetLocalScale(t.LocalScale() * d);
    }
    // The exact factor is kept so that ResetRoomScale divides by what was multiplied; a value
    // other than 1 marks the room as scaled.
    m_roomScale = d;
}

// Must run while m_characterGO is still set. UnloadAllAssets does not reset m_roomScale, and a
// factor left behind would make SetRoomScale skip the next room.
void DressUpManager::ResetRoomScale() {
    // Undone only what was applied, once.
    if (m_roomScale == 1.0f) {
        return;
    }
    const float d = m_roomScale;
    if (m_roomManagement) {
        m_roomManagement->ScaleHangers(false, d);
    }
    if (m_characterGO) {
        engine::Transform& t = m_characterGO->GetTransform();
        t.SetLocalScale(t.LocalScale() / d);
    }
    m_roomScale = 1.0f;
}

// Does nothing when the screen is already inactive. Without an Animator there is no fade, but the
// screen still closes after the delay.
void DressUpManager::FadeOutLoadingScreen() {
    if (m_whiteLoadingScreen && m_whiteLoadingScreen->ActiveSelf()) {
        if (auto* animator = m_whiteLoadingScreen->GetComponent<engine::Animator>()) {
            animator->SetBool("FadeOut", true);
        }
        StartRoutine(CloseLoadingScreenCO());
    }
}

engine::Routine DressUpManager::CloseLoadingScreenCO() {
    co_await engine::WaitSeconds(0.3);
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->SetActive(false);
    }
}

void DressUpManager::ReturnToCharacterSelect() {
    // Only a set-up room goes back, once: a second tap would release and unscale it twice.
    if (!pageReady || m_returning) {
        return;
    }
    m_returning = true;
    StartRoutine(DelayReturnToSelection());
}

// The order matters: raise the white screen, undo the scale, destroy the objects, swap the
// canvases, let the frame end, then release the pictures.
engine::Routine DressUpManager::DelayReturnToSelection() {
    pageReady = false;
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->SetActive(true);
    }
    co_await engine::WaitSeconds(0.1);
    ResetRoomScale();
    if (m_roomManagement) {
        // UnloadAllAssets calls this again further on, so UnloadHangers has to cope with running
        // twice.
        m_roomManagement->UnloadHangers();
    }
    // The room objects go first; their pictures are released once they are gone.
    if (m_characterGO) {
        engine::Destroy(m_characterGO.Get());
    }
    if (m_backgroundGO) {
        engine::Destroy(m_backgroundGO.Get());
    }
    if (m_dressUpRoomCanvas) {
        m_dressUpRoomCanvas->SetActive(false);
    }
    if (m_characterSelectCanvas) {
        m_characterSelectCanvas->SetActive(true);
    }
    co_await engine::EndOfFrame();
    UnloadAllAssets();
    FadeOutLoadingScreen();
    m_returning = false;
}

// Puts the manager back to its state before a choice, after a failed load or a return. It drops
// references but destroys no room objects, so a caller with a spawned room must destroy them
// first.
void DressUpManager::UnloadAllAssets() {
    if (m_roomManagement) {
        m_roomManagement->UnloadHangers();
    }
    for (auto* dict : {&m_clothingDict, &m_overlayDict, &m_hangerDict, &m_hoverDict}) {
        *dict = {};
    }
    m_loads.ReleaseAll();
    m_loadedAssetReferenceList.clear();
    m_loadedPrefabGO.reset();
    m_loadedBackgroundPrefabGO.reset();
    m_shadows = {};
    m_characterWardrobe = {};
    m_characterGO = {};
    m_roomSetupPlan = {};
    m_backgroundGO = {};
    m_currentIndices = {};
    m_currentCharacterIndex = 0;
    pageLoaded = false;
    pageReady = false;
}

} // namespace Pemlo::DressUp
