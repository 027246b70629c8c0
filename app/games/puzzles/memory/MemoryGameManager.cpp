/*
 * Runs the memory game from the choice of difficulty to the win and round again. Loaded pictures
 * collect in lists; SetGameDifficulty() picks a layout and starts SpawnCardsCO(), which waits for
 * the loads, draws picture indices in pairs, shuffles them and hands the finished cards to the
 * cards manager. Each EventMemoryGame raises the count of found pairs, and the last one starts the
 * victory, which leads through ReloadCardsCO() to a new deal on the same layout.
 * ClearExistingCards() must run between two deals, because the index list and the counters carry
 * over.
 */
#include "app/games/puzzles/memory/MemoryGameManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/games/puzzles/memory/ClickMemoryCardManager.h"
#include "app/games/puzzles/memory/MemoryCardsScript.h"
#include "app/games/puzzles/memory/ShuffledCardsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/localization/Localization.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"
#include "framework/utils/ListExtensions.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace Pemlo::MemoryGame {

ENGINE_REGISTER(SCardsSpawnPoints)
ENGINE_REGISTER(SMemoryGameAssetReference)
ENGINE_REGISTER(MemoryGameManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
// A picture's name as the card shows it: its file name without folder and extension.
std::string PictureName(const engine::Sprite& sprite) {
    const std::string& name = sprite.AssetName().empty() ? sprite.Name() : sprite.AssetName();
    // "cards/1_Cat_a.png" becomes "1_Cat_a", the form from which MemoryCardsScript::CardTerm()
    // cuts the caption "Cat".
    return std::filesystem::path(name).stem().string();
}
} // namespace

void MemoryGameManager::OnCreated() {
    SceneSingleton::OnCreated();
    m_initHandle = StartContentFor(*this, &MemoryGameManager::OnContentLoadAssetsComplete);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayLanguageSpecificSound(EGameLanguageSoundType::CHOOSE_LEVEL);
    }
}

void MemoryGameManager::OnStarted() {
    SceneSingleton::OnStarted();
    // Every object of the scene exists by now, whatever the order they were made in.
    m_cardsManager = engine::Ref<ShuffledCardsManager>(ShuffledCardsManager::GetInstance());
    m_clickManager = engine::Ref<ClickMemoryCardManager>(ClickMemoryCardManager::GetInstance());
}

void MemoryGameManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    // Paired with the removal in OnDisabled(), so pairs are counted only while this component is
    // enabled.
    Kavri::EventManager::AddListener(this, &MemoryGameManager::OnCardMatched);
}

void MemoryGameManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &MemoryGameManager::OnCardMatched);
}

void MemoryGameManager::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    m_loads.ReleaseAll();
}

void MemoryGameManager::OnContentLoadAssetsComplete() {
    // Keeps IsLoaded() false until the requests are made, whatever IsDone() answers for an empty
    // set. No routine can run between this line and the requests below, as nothing here suspends.
    m_loadsStarted = true;
    // The pointer to member lets one helper fill either template field when its load completes.
    auto loadTemplate = [this](const engine::ContentRef& reference,
                               std::shared_ptr<engine::Template> MemoryGameManager::*into) {
        m_loads.Load<engine::Template>(reference,
                                       [this, into](auto loaded) { this->*into = loaded; });
    };
    // Pictures are appended as their loads complete, so a list position need not match the
    // position in the asset array. Indices are therefore drawn only after IsLoaded().
    auto loadSprite =
        [this](const engine::ContentRef& reference,
               std::vector<std::shared_ptr<engine::Sprite>> MemoryGameManager::*into) {
            m_loads.Load<engine::Sprite>(
                reference, [this, into](auto loaded) { (this->*into).push_back(loaded); });
        };
    loadTemplate(m_starsOnMatchAsset, &MemoryGameManager::m_starsOnMatchPrefab);
    loadTemplate(m_memoryCardAsset, &MemoryGameManager::m_memoryCardsPrefab);
    // Read once: the pictures stay those of this language for as long as the manager lives.
    const std::string language = engine::Localization::CurrentLanguage();
    for (const SMemoryGameAssetReference& record : m_assetReferenceArray) {
        loadSprite(record.ForLanguage(language), &MemoryGameManager::m_cardImagesList);
    }
    for (const engine::ContentRef& map : m_mapAssetReferences) {
        loadSprite(map, &MemoryGameManager::m_mapImagesList);
    }
    if (m_cardTermsAsset.IsSet()) {
        m_loads.LoadBytes(m_cardTermsAsset, [](const engine::ContentBytes& bytes) {
            engine::Localization::AddTableJson(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                "Memory cards");
        });
    }
}

bool MemoryGameManager::HasVictoryAnimation() const {
    return static_cast<bool>(m_victoryAnimation);
}

bool MemoryGameManager::IsDifficultyWindowShown() const {
    return m_gameDifficultyWindowGO && m_gameDifficultyWindowGO->ActiveSelf();
}

// EASY and NONE both get full size; the harder levels shrink the cards in x and y only.
engine::Vector3 MemoryGameManager::SetCardLocalScale(EGameDifficulty difficulty) {
    switch (difficulty) {
    case EGameDifficulty::HARD:
        return {0.7f, 0.7f, 1.0f};
    case EGameDifficulty::MEDIUM:
        return {0.85f, 0.85f, 1.0f};
    default:
        return {1.0f, 1.0f, 1.0f};
    }
}

void MemoryGameManager::SetGameDifficulty(EGameDifficulty difficulty) {
    m_selectedDifficulty = difficulty;
    if (m_gameDifficultyWindowGO) {
        m_gameDifficultyWindowGO->SetActive(false);
    }
    // The layout has to be chosen before the routine starts, since SpawnCardsCO() takes its places
    // from `m_selectedSpawnPoints`.
    SetSelectedSpawnPoints();
    SetMapImage();
    PerformCanvasTransitions(false);
    StartRoutine(SpawnCardsCO());
}

// The scene's layouts must stand in the order easy, medium, hard, because they are found by
// position. NONE leaves the selected layout as it was.
void MemoryGameManager::SetSelectedSpawnPoints() {
    std::size_t element = 0;
    switch (m_selectedDifficulty) {
    case EGameDifficulty::EASY:
        element = 0;
        break;
    case EGameDifficulty::MEDIUM:
        element = 1;
        break;
    case EGameDifficulty::HARD:
        element = 2;
        break;
    default:
        return;
    }
    if (element < m_cardsSpawnPoints.size()) {
        m_selectedSpawnPoints = m_cardsSpawnPoints[element];
    } else {
        engine::Log::ErrorF("[Memory] no card layout {} for {}; check the scene", element,
                            static_cast<int>(m_selectedDifficulty));
    }
}

void MemoryGameManager::SetMapImage() {
    if (!m_mapImageGO) {
        return;
    }
    m_mapImageGO->SetActive(true);
    // Before the backgrounds are loaded the object is only switched on; SpawnCardsCO() calls again
    // once they are in.
    if (m_mapImagesList.empty()) {
        return;
    }
    // Relies on Range() leaving out its upper bound: three images must give 0, 1 or 2.
    if (auto* renderer = m_mapImageGO->GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(m_mapImagesList[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(m_mapImagesList.size())))]);
    }
}

// True shows the menu side (difficulty window, main menu button), false the play side (background,
// button back to the difficulties); the two sides are always set opposite.
void MemoryGameManager::PerformCanvasTransitions(bool enable) {
    if (m_gameDifficultyWindowGO) {
        m_gameDifficultyWindowGO->SetActive(enable);
    }
    if (m_returnToMainMenuBtnGO) {
        m_returnToMainMenuBtnGO->SetActive(enable);
    }
    if (m_mapImageGO) {
        m_mapImageGO->SetActive(!enable);
    }
    if (m_returnToDifficultyBtnGO) {
        m_returnToDifficultyBtnGO->SetActive(!enable);
    }
}

engine::Routine MemoryGameManager::SpawnCardsCO() {
    // A difficulty chosen while the pictures still load deals once they are in.
    co_await engine::WaitUntil([this] { return IsLoaded(); });
    // The background drawn before the backgrounds were in.
    if (m_mapImageGO && m_mapImageGO->ActiveSelf()) {
        auto* renderer = m_mapImageGO->GetComponent<engine::SpriteRenderer>();
        if (renderer && !renderer->GetSprite()) {
            SetMapImage();
        }
    }
    ++m_dealsStarted;
    const std::vector<engine::Vector3>& points = m_selectedSpawnPoints.spawnPoints;
    const int n = static_cast<int>(points.size());
    const int pictures = static_cast<int>(m_cardImagesList.size());
    if (n % 2 != 0) {
        engine::Log::WarningF("[Memory] a layout of {} places leaves one empty", n);
    }
    // With 13 places and 4 pictures, 13 / 2 gives 6 pairs and the smaller number, 4, is dealt.
    // This cap also lets the search for an unused picture below come to an end.
    m_pairsAmount = std::min(n / 2, pictures);
    if (m_pairsAmount < n / 2) {
        engine::Log::WarningF("[Memory] {} pictures for {} pairs: the deal is smaller", pictures,
                              n / 2);
    }
    if (!m_memoryCardsPrefab || !m_memoryCardsPrefab->Root()) {
        engine::Log::Error("[Memory] the card template did not load; nothing to deal");
        // No pairs means an empty index list, so the loop that dereferences the template is never
        // entered.
        m_pairsAmount = 0;
    }
    for (int pair = 0; pair < m_pairsAmount; ++pair) {
        int index = engine::Random::Range(0, pictures);
        co_await engine::NextFrame();
        // Draws again until the picture is new to this deal, with a frame between tries so that a
        // run of repeats does not hold up the game.
        while (std::find(m_randomGeneratedIndexList.begin(), m_randomGeneratedIndexList.end(),
                         index) != m_randomGeneratedIndexList.end()) {
            index = engine::Random::Range(0, pictures);
            co_await engine::NextFrame();
        }
        // Entered twice, once for each card of the pair; this shared index is what the click
        // manager compares.
        m_randomGeneratedIndexList.push_back(index);
        m_randomGeneratedIndexList.push_back(index);
    }
    // Until here equal indices stand side by side, and the places are filled in list order.
    Kavri::ListExtensions::ShuffleList(m_randomGeneratedIndexList);
    // A copy of just the places in use: 4 pairs take the first 8 of 13 points. The cards manager
    // thus gets one place per index.
    const std::vector<engine::Vector3> dealt(
        points.begin(),
        points.begin() + static_cast<std::ptrdiff_t>(m_randomGeneratedIndexList.size()));
    const engine::Vector3 scale = SetCardLocalScale(m_selectedDifficulty);
    for (std::size_t k = 0; k < m_randomGeneratedIndexList.size(); ++k) {
        const int index = m_randomGeneratedIndexList[k];
        engine::GameObject* object =
            engine::Instantiate(*m_memoryCardsPrefab->Root(), m_cardsGroupTransform.Get(), dealt[k],
                                engine::Quaternion::Identity());
        MemoryCardsScript* card = object ? object->GetComponent<MemoryCardsScript>() : nullptr;
        if (!card) {
            continue;
        }
        const auto& picture = m_cardImagesList[static_cast<std::size_t>(index)];
        card->Init(index, PictureName(*picture), scale);
        card->SetPicture(picture);
        if (m_cardsManager) {
            m_cardsManager->AddCardToList(card);
        }
    }
    // Started only after the loop, when the cards of the deal are in the manager's list.
    if (m_cardsManager) {
        m_cardsManager->StartCardsShuffling(dealt);
    }
}

void MemoryGameManager::OnCardMatched(const EventMemoryGame&) {
    AudioHandler::GetInstance().Play(EAudioClip::MEMORY_MATCHED);
    ++m_pairsMatchedCount;
    // The flag lets the victory start once per deal; ClearExistingCards() lowers it again. With 4
    // pairs, the fourth event starts it.
    if (!m_victoryRunning && m_pairsMatchedCount >= m_pairsAmount) {
        m_victoryRunning = true;
        StartRoutine(ShowVictoryScreenCO());
    }
}

engine::Routine MemoryGameManager::ShowVictoryScreenCO() {
    AudioHandler::GetInstance().Play(EAudioClip::GAME_COMPLETE);
    co_await engine::WaitSeconds(1.0);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    m_victoryAnimation = engine::Ref<VictoryAnimation>(
        VictoryAnimation::Create(m_victoryAnimationSpawnParent.Get()));
    if (m_victoryAnimation) {
        m_victoryAnimation->PlayVictoryAnim(true);
    }
    co_await engine::WaitSeconds(m_restartTimer);
    // Tested again after the wait, because the animation may not have been created or may be gone
    // by now.
    if (m_victoryAnimation) {
        engine::Destroy(&m_victoryAnimation->GetGameObject());
    }
    // Runs as a routine of its own, so this one ends here.
    StartRoutine(ReloadCardsCO());
}

// The white screen covers the change: it comes up at once, the old cards go after 0.2 s, and it is
// taken away after a further 0.8 s. The new deal runs on its own meanwhile and is not waited for.
engine::Routine MemoryGameManager::ReloadCardsCO() {
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(true);
    }
    co_await engine::WaitSeconds(0.2);
    ClearExistingCards();
    SetMapImage();
    StartRoutine(SpawnCardsCO());
    co_await engine::WaitSeconds(0.8);
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(false);
    }
}

void MemoryGameManager::ClearExistingCards() {
    // Leftover indices would count as used in the next draw and would be dealt again as extra
    // cards.
    m_randomGeneratedIndexList.clear();
    m_pairsMatchedCount = 0;
    m_victoryRunning = false;
    if (m_clickManager) {
        // Closes clicks first, then drops the selection; a pair check still waiting notices the
        // new generation and ends without opening them.
        m_clickManager->SetCanClickCards(false);
        m_clickManager->ClearSelectedPairs();
    }
    if (m_cardsManager) {
        m_cardsManager->ClearCardsList();
    }
}

void MemoryGameManager::OnClickReturnToDifficultyMenu() {
    PerformCanvasTransitions(true);
    // Must come before the clearing, or a deal under way could go on adding cards to the emptied
    // list. The stopped routines can no longer hide the white screen or destroy the victory
    // animation, so both are done below.
    StopAllRoutines();
    ClearExistingCards();
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(false);
    }
    AudioHandler::GetInstance().StopLoopSingleSource(EAudioClip::MEMORY_SUFFLE);
    if (m_victoryAnimation) {
        engine::Destroy(&m_victoryAnimation->GetGameObject());
    }
}

} // namespace Pemlo::MemoryGame
