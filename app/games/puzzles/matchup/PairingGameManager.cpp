/*
 * Runs the match-up from the level selection through round after round of pairs. Choosing a type
 * loads its templates through callbacks; once the last load has reported, a routine draws pairs,
 * places their left and right objects and hands out musical notes. Match events are counted up to
 * pairsSpawnAmount, which sets the left objects moving; arrivals are counted the same way and
 * start the victory and reload routines, which lead back to dealing. Returning to the selection
 * stops the routines and raises m_loadGeneration, so template loads of an abandoned choice change
 * nothing.
 */
#include "app/games/puzzles/matchup/PairingGameManager.h"

#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/core/save/SaveData_v01.h"
#include "app/games/puzzles/matchup/EventPairingGame.h"
#include "app/games/puzzles/matchup/EventPairingReachedRightSide.h"
#include "app/games/puzzles/matchup/PairingGameClickManager.h"
#include "app/games/puzzles/matchup/PairingGameMusicManager.h"
#include "app/games/puzzles/matchup/PairingObjectScript.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"
#include "framework/utils/ListExtensions.h"

#include <algorithm>

namespace Pemlo::PairingGame {

ENGINE_REGISTER(PairingGameManager)

namespace {

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;
using Kavri::AudioManager::EAudioClip;

constexpr float kPlayMusicVolume = 0.2f; // the most music a pairing type is played with

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Scene references may be unset, so an empty one is skipped and callers need no check of their
// own.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

// The content callback can run after this object is gone, so it holds a Ref and tests it instead
// of using a bare this.
void PairingGameManager::OnCreated() {
    SceneSingleton::OnCreated();
    const engine::Ref<PairingGameManager> self(this);
    engine::ContentSystem::Initialize().OnCompleted([self](const auto&) {
        if (self) {
            self->OnContentLoadAssetsComplete();
        }
    });
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayLanguageSpecificSound(EGameLanguageSoundType::CHOOSE_LEVEL);
    }
}

void PairingGameManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &PairingGameManager::OnPairsMatched);
    Kavri::EventManager::AddListener(this, &PairingGameManager::OnPairsReachedDestination);
}

// Mirrors OnEnabled in reverse, with the base class last. A disabled manager must not go on
// counting matches and arrivals, since both counters are compared for equality with the round's
// size.
void PairingGameManager::OnDisabled() {
    Kavri::EventManager::RemoveListener(this, &PairingGameManager::OnPairsMatched);
    Kavri::EventManager::RemoveListener(this, &PairingGameManager::OnPairsReachedDestination);
    SceneSingleton::OnDisabled();
}

// Loads what stays the same for any pairing type: star particles, backgrounds, banners and note
// pictures. These handles are kept apart from the pair templates' handles, so returning to the
// selection does not release them.
void PairingGameManager::OnContentLoadAssetsComplete() {
    const engine::Ref<PairingGameManager> self(this);
    if (m_starParticlesAsset.IsSet()) {
        m_starsLoad = engine::ContentSystem::LoadAsset<engine::Template>(m_starParticlesAsset);
        m_starsLoad.OnCompleted([self](const auto& done) {
            if (self && done.Succeeded()) {
                self->m_starsParticlesPrefab = done.Result();
            }
        });
    }
    const std::size_t count = m_backgroundAssets.size();
    // Sized before loading starts, so a callback can write straight to slot k whatever order the
    // loads finish in. A picture that fails leaves its slot null, and the code that shows it
    // checks for that.
    m_backgroundSpritesList.assign(count, nullptr);
    m_bannerSpritesList.assign(count, nullptr);
    m_musicalNotesSpritesList.clear();
    // Starts one sprite load and passes the result to store, which decides where it goes. An unset
    // reference is skipped without an error; a failed load is logged and store is not called.
    auto loadSprite = [this, self](const engine::ContentRef& ref, auto store) {
        if (!ref.IsSet()) {
            return;
        }
        auto load = engine::ContentSystem::LoadAsset<engine::Sprite>(ref);
        m_sharedSpriteLoads.push_back(load);
        load.OnCompleted([self, store](const auto& done) {
            if (!self) {
                return;
            }
            if (done.Succeeded()) {
                store(*self, done.Result());
            } else {
                engine::Log::ErrorF("[PairingGame] a picture did not load: {}", done.Error());
            }
        });
    };
    for (std::size_t k = 0; k < count; ++k) {
        loadSprite(m_backgroundAssets[k].matchupBGAsset,
                   [k](PairingGameManager& m, const std::shared_ptr<engine::Sprite>& sprite) {
                       m.m_backgroundSpritesList[k] = sprite;
                   });
        loadSprite(m_backgroundAssets[k].matchupBannerAsset,
                   [k](PairingGameManager& m, const std::shared_ptr<engine::Sprite>& sprite) {
                       m.m_bannerSpritesList[k] = sprite;
                   });
    }
    for (const auto& note : m_musicalNotesAssets) {
        loadSprite(note, [](PairingGameManager& m, const std::shared_ptr<engine::Sprite>& sprite) {
            // Appended on completion, so the order follows the loads and not m_musicalNotesAssets,
            // and a failed note leaves no gap.
            m.m_musicalNotesSpritesList.push_back(sprite);
        });
    }
}

// Entry point of a choice. Enum values count from 1 and the asset list from 0, so value 1 uses
// record 0; a value outside the list is logged and nothing changes.
void PairingGameManager::SetPairingType(EPairingType type) {
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= static_cast<int>(m_pairingTypeAssets.size())) {
        engine::Log::ErrorF("[PairingGame] no pairs are set for pairing type {}",
                            static_cast<int>(type));
        return;
    }
    // One choice at a time: a second tap before the selection screen has gone would load and
    // deal the type twice.
    if (m_selectedPairingType != EPairingType::NONE) {
        return;
    }
    ShowWhiteScreen();
    m_selectedPairingType = type;
    m_selectedPairTypeIndex = index;
    // Stamps this choice. The callbacks carry the number and give up if it has changed by the time
    // they run, as it has after a return to the selection.
    const std::uint64_t generation = ++m_loadGeneration;
    const engine::Ref<PairingGameManager> self(this);
    engine::ContentSystem::Initialize().OnCompleted([self, generation](const auto&) {
        if (self) {
            self->OnLoadMatchupAssets(generation);
        }
    });
    // Lowers the music but does not raise it: a saved volume of 0.5 becomes 0.2, while 0.1 stays
    // 0.1. Returning to the selection restores the saved value.
    SetMusicVolume(std::min(SaveData_v01::GetInstance().bgmVolume(), kPlayMusicVolume));
    StartRoutine(TransitionToGameCO());
}

void PairingGameManager::OnLoadMatchupAssets(std::uint64_t generation) {
    if (generation != m_loadGeneration || m_selectedPairTypeIndex < 0) {
        return;
    }
    const auto& record = m_pairingTypeAssets[static_cast<std::size_t>(m_selectedPairTypeIndex)];
    const std::size_t count = record.pairingAssets.size();
    // Both lists get their full size before the first load starts: callbacks write by pair index,
    // and OnMatchupTemplateLoaded derives the expected number of loads from the left list's size.
    m_leftSideList.assign(count, nullptr);
    m_rightSideList.assign(count, nullptr);
    m_usablePairIndexes.clear();
    m_templateLoadsDone = 0;
    if (count == 0) {
        engine::Log::ErrorF("[PairingGame] pairing type {} has no pairs",
                            static_cast<int>(m_selectedPairingType));
        OnClickReturnToLevelSelection();
        return;
    }
    const engine::Ref<PairingGameManager> self(this);
    for (std::size_t k = 0; k < count; ++k) {
        for (const bool left : {true, false}) {
            const auto& ref = left ? record.pairingAssets[k].leftSideAsset
                                   : record.pairingAssets[k].rightSideAsset;
            auto load = engine::ContentSystem::LoadAsset<engine::Template>(ref);
            m_loadedMatchupAssetsList.push_back(load);
            // Failures are reported to OnMatchupTemplateLoaded as well; otherwise one missing
            // template would keep the count short and the round would not start.
            load.OnCompleted([self, generation, k, left](const auto& done) {
                if (!self || generation != self->m_loadGeneration) {
                    return;
                }
                if (done.Succeeded()) {
                    (left ? self->m_leftSideList : self->m_rightSideList)[k] = done.Result();
                } else {
                    engine::Log::ErrorF("[PairingGame] a pair template did not load: {}",
                                        done.Error());
                }
                self->OnMatchupTemplateLoaded(generation);
            });
        }
    }
}

// Counts finished loads, good or failed, and goes on only at the last one. Three pairs mean six
// loads, so the first five calls return early.
void PairingGameManager::OnMatchupTemplateLoaded(std::uint64_t generation) {
    ++m_templateLoadsDone;
    if (m_templateLoadsDone < static_cast<int>(m_leftSideList.size() * 2)) {
        return;
    }
    // A pair is usable only with both templates present and rooted. If the right side of pair 1
    // failed among pairs 0 to 2, the usable indexes are 0 and 2; the numbers still point into the
    // full lists.
    for (std::size_t k = 0; k < m_leftSideList.size(); ++k) {
        if (m_leftSideList[k] && m_leftSideList[k]->Root() && m_rightSideList[k] &&
            m_rightSideList[k]->Root()) {
            m_usablePairIndexes.push_back(static_cast<int>(k));
        }
    }
    if (m_usablePairIndexes.empty()) {
        engine::Log::Error(
            "[PairingGame] no pair of the chosen type loaded; back to the selection");
        OnClickReturnToLevelSelection();
        return;
    }
    (void)generation;
    // Dealing is spread over frames, so the fade started here can finish before the pairs are
    // placed. IsRoundPlayable stays false until m_roundDealt is set.
    m_roundRoutine = StartRoutine(SpawnPairsCO());
    FadeOutWhiteScreen();
}

engine::Routine PairingGameManager::TransitionToGameCO() {
    co_await engine::WaitSeconds(0.2f);
    // The choice may have been dropped during the wait; showing the game canvas then would cover
    // the selection.
    if (m_selectedPairingType != EPairingType::NONE) {
        PerformCanvasTransition(true);
    }
}

// Swaps the selection's objects for the game's, or back. Going back also resets the difficulty
// count and drops the round, so the next choice starts again with one pair.
void PairingGameManager::PerformCanvasTransition(bool enable) {
    SetShown(m_levelSelectionBackgroundGO, !enable);
    SetShown(m_levelSelectionButtonsGO, !enable);
    SetShown(m_returnToMainMenuBtnGO, !enable);
    SetShown(m_cloudsGO, !enable);
    if (m_pairingBGImage) {
        m_pairingBGImage->GetGameObject().SetActive(enable);
    }
    SetShown(m_backToSelectionBtnGO, enable);
    if (!enable) {
        m_pairsCompletedCount = 0;
        m_randomizePairIndexList.clear();
        ForgetRound();
    }
}

void PairingGameManager::SetMatchupBanners(bool enable, int bgIndex) {
    for (auto& banner : m_matchUpBannersGO) {
        if (!banner) {
            continue;
        }
        // With enable false the banners are only hidden and bgIndex is not used. With enable true,
        // a missing banner sprite leaves the renderer's current picture in place.
        banner->SetActive(enable);
        if (!enable) {
            continue;
        }
        if (auto* renderer = banner->GetComponent<engine::SpriteRenderer>()) {
            if (bgIndex >= 0 && bgIndex < static_cast<int>(m_bannerSpritesList.size()) &&
                m_bannerSpritesList[static_cast<std::size_t>(bgIndex)]) {
                renderer->SetSprite(m_bannerSpritesList[static_cast<std::size_t>(bgIndex)]);
            }
        }
        SetBannersScaling(banner->GetTransform());
    }
}

// Stretches a banner when the screen is narrower in proportion than the reference. With a 1920 by
// 1080 reference (about 1.78), a 1024 by 768 screen (about 1.33) gets y scale 1.3. The value is
// set, not multiplied, so repeated calls do not add up; wider screens keep their scale.
void PairingGameManager::SetBannersScaling(engine::Transform& banner) {
    const float reference = static_cast<float>(m_defaultScreenWidth) /
                            static_cast<float>(std::max(m_defaultScreenHeight, 1));
    const float screen = static_cast<float>(engine::Screen::Width()) /
                         static_cast<float>(std::max(engine::Screen::Height(), 1));
    if (reference > screen) {
        engine::Vector3 scale = banner.LocalScale();
        scale.y = 1.3f;
        banner.SetLocalScale(scale);
    }
}

// Picks the round's background and gives the banners the same index, so the two match. With no
// backgrounds it returns early and leaves the banners as they are.
void PairingGameManager::RandomizeBGSprite() {
    const int count = static_cast<int>(m_backgroundSpritesList.size());
    if (count == 0) {
        return;
    }
    // Never one of the last two while three or more exist; with fewer, never the last one
    // while two exist, so the draw always ends.
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i) {
        if (!Contains(m_randomizeBGIndexList, i)) {
            candidates.push_back(i);
        }
    }
    // Reached when the history covers the whole list. With two backgrounds and history 0, 1, only
    // 1 is excluded now, so 0 is drawn. With a single background this pass also finds nothing, and
    // the fallback below takes 0.
    if (candidates.empty()) {
        for (int i = 0; i < count; ++i) {
            if (m_randomizeBGIndexList.empty() || i != m_randomizeBGIndexList.back()) {
                candidates.push_back(i);
            }
        }
    }
    if (candidates.empty()) {
        candidates.push_back(0);
    }
    const int index = candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
    m_randomizeBGIndexList.push_back(index);
    // Keeps the last two draws, oldest first: 0, 1 followed by 2 becomes 1, 2.
    if (m_randomizeBGIndexList.size() > 2) {
        m_randomizeBGIndexList.erase(m_randomizeBGIndexList.begin());
    }
    if (m_pairingBGImage) {
        m_pairingBGImage->GetGameObject().SetActive(true);
        if (m_backgroundSpritesList[static_cast<std::size_t>(index)]) {
            m_pairingBGImage->SetSprite(m_backgroundSpritesList[static_cast<std::size_t>(index)]);
        }
    }
    SetMatchupBanners(true, index);
}

// Returns the wanted pair count and sets nothing. It grows with finished rounds: one pair at 0,
// two at 1 or 2, three at 3 to 5, four from 6 on. SpawnPairsCO may lower the result.
int PairingGameManager::SetPairsAmount() const {
    const int c = m_pairsCompletedCount;
    if (c <= 0) {
        return 1;
    }
    if (c <= 2) {
        return 2;
    }
    if (c <= 5) {
        return 3;
    }
    return 4;
}

// Deals one round. It expects m_randomizePairIndexList to be empty, which ClearPairObjects or the
// return to the selection sees to; leftover indexes would be dealt as extra pairs and could keep
// the draw below from ending.
engine::Routine PairingGameManager::SpawnPairsCO() {
    m_roundDealt = false;
    RandomizeBGSprite();
    // No more pairs than the type has, nor than a layout has places for.
    int amount = std::min(SetPairsAmount(), static_cast<int>(m_usablePairIndexes.size()));
    amount = std::min(amount, static_cast<int>(m_pairsSpawnPos.size()));
    if (amount > 0) {
        // Entry n - 1 holds the places for a round of n pairs, so a round of two uses entry 1.
        const auto& layout = m_pairsSpawnPos[static_cast<std::size_t>(amount - 1)];
        amount = std::min({amount, static_cast<int>(layout.leftSidePos.size()),
                           static_cast<int>(layout.rightSidePos.size())});
    }
    if (amount <= 0 || !m_leftSideParent || !m_rightSideParent) {
        engine::Log::Error("[PairingGame] the scene has no layout or side parents for a round");
        co_return;
    }
    // Published before any object exists, because the match and arrival handlers compare their
    // counters with it.
    pairsSpawnAmount = amount;
    const engine::Ref<PairingGameMusicManager> music(PairingGameMusicManager::GetInstance());
    if (music) {
        music->StartRoutine(music->InitializeMusicalNotesCO());
    }
    const SPairsSpawnPos layout = m_pairsSpawnPos[static_cast<std::size_t>(pairsSpawnAmount - 1)];

    const int usable = static_cast<int>(m_usablePairIndexes.size());
    // Draws distinct pairs by redrawing repeats, one frame per try. With usable indexes 0, 2, 3
    // and draws 2, 2, 0, the second 2 is rejected and the list becomes 2, 0. The loop can end
    // because the amount is capped at the number of usable pairs.
    for (int i = 0; i < pairsSpawnAmount; ++i) {
        int pick = m_usablePairIndexes[static_cast<std::size_t>(engine::Random::Range(0, usable))];
        co_await engine::NextFrame();
        while (Contains(m_randomizePairIndexList, pick)) {
            pick = m_usablePairIndexes[static_cast<std::size_t>(engine::Random::Range(0, usable))];
            co_await engine::NextFrame();
        }
        m_randomizePairIndexList.push_back(pick);
    }
    // The scene may have changed during the awaited frames, so the parents are tested again before
    // deal dereferences them.
    if (!m_leftSideParent || !m_rightSideParent) {
        co_return;
    }

    // Places one side: the k-th index in the list goes to the k-th place, offset from the parent's
    // position with z at 0. An instance without a PairingObjectScript gets no pair entry but is
    // still recorded, so ForgetRound destroys it.
    auto deal = [this, &layout](bool left) {
        engine::Transform& parent = left ? *m_leftSideParent : *m_rightSideParent;
        const auto& offsets = left ? layout.leftSidePos : layout.rightSidePos;
        const auto& templates = left ? m_leftSideList : m_rightSideList;
        const engine::Vector3 origin = parent.Position();
        for (std::size_t k = 0; k < m_randomizePairIndexList.size(); ++k) {
            const int index = m_randomizePairIndexList[k];
            const engine::Vector3 at(offsets[k].x + origin.x, offsets[k].y + origin.y, 0.0f);
            engine::GameObject* instance =
                engine::Instantiate(*templates[static_cast<std::size_t>(index)]->Root(), &parent,
                                    at, engine::Quaternion::Identity());
            if (!instance) {
                continue;
            }
            if (auto* object = instance->GetComponentInChildren<PairingObjectScript>()) {
                object->Init(index, left);
                AddToDictionary(index, object);
            }
            m_spawnedPairObjectsList.emplace_back(instance);
        }
    };
    deal(true);
    // Shuffled between the two deals, so the right side's order is drawn separately from the
    // left's. Partners still share their index, which Init and the dictionary use.
    Kavri::ListExtensions::ShuffleList(m_randomizePairIndexList);
    deal(false);

    // Notes are assigned only after both sides are dealt and the music manager reports them ready.
    // Without a music manager the condition holds at once.
    auto instrumentsReady = [music] { return !music || music->notesInitialized(); };
    co_await engine::WaitUntil(instrumentsReady);
    if (music) {
        music->AssignMusicalNotesToPairs();
    }
    // Set last, so IsRoundPlayable cannot report true while pairs or notes are still being
    // prepared.
    m_roundDealt = true;
    FadeOutWhiteScreen();
}

void PairingGameManager::AddObjectToList(engine::GameObject* object) {
    if (object) {
        m_spawnedPairObjectsList.emplace_back(object);
    }
}

// Drops the record without destroying the object, so ForgetRound will no longer destroy it.
// Duplicate records go too.
void PairingGameManager::RemoveObjectFromList(engine::GameObject* object) {
    std::erase_if(m_spawnedPairObjectsList,
                  [object](const engine::Ref<engine::GameObject>& held) { return held == object; });
}

// Groups objects by pair index, searching the entries in turn. Since the left side is dealt first,
// a complete pair is stored as left, then right.
void PairingGameManager::AddToDictionary(int pairIndex, PairingObjectScript* pairingObject) {
    for (auto& [index, objects] : pairingObjectsDict) {
        if (index == pairIndex) {
            objects.emplace_back(pairingObject);
            return;
        }
    }
    pairingObjectsDict.push_back({pairIndex, {engine::Ref<PairingObjectScript>(pairingObject)}});
}

// Acts only on the match that completes the round: with three pairs, the third event. It then
// collects the left parent's children and sets them moving.
void PairingGameManager::OnPairsMatched(const EventPairingGame& evt) {
    (void)evt;
    ++m_matchedPairsAmount;
    if (m_matchedPairsAmount != pairsSpawnAmount) {
        return;
    }
    m_leftSideTransformList.clear();
    if (m_leftSideParent) {
        for (std::size_t i = 0; i < m_leftSideParent->ChildCount(); ++i) {
            m_leftSideTransformList.emplace_back(m_leftSideParent->GetChild(i));
        }
    }
    // The longest line's point count is stored before the objects start to move; with no recorded
    // lines it is 0.
    if (auto* clicks = PairingGameClickManager::GetInstance()) {
        const auto& counts = clicks->linesPointsCountList();
        clicks->highestLinePointsCount =
            counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    }
    // Hidden from the last match through the victory, so the round cannot be left by this button;
    // FadeOutWhiteScreen shows it again.
    SetShown(m_backToSelectionBtnGO, false);
    MoveFromLeftToRight();
    // Counts finished rounds, not pairs, and feeds SetPairsAmount for the next deal.
    ++m_pairsCompletedCount;
}

void PairingGameManager::MoveFromLeftToRight() {
    for (auto& left : m_leftSideTransformList) {
        if (!left) {
            continue;
        }
        if (auto* object = left->GetGameObject().GetComponentInChildren<PairingObjectScript>()) {
            object->MoveAlongLine();
        }
    }
}

// Waits for as many arrivals as pairs were dealt, then starts the victory. Both counters return to
// 0 in ForgetRound; without that the equality test would miss in the next round.
void PairingGameManager::OnPairsReachedDestination(const EventPairingReachedRightSide& evt) {
    (void)evt;
    ++m_pairsReachedDestination;
    if (m_pairsReachedDestination != pairsSpawnAmount) {
        return;
    }
    m_roundRoutine = StartRoutine(ShowVictoryScreenCO());
    if (auto* clicks = PairingGameClickManager::GetInstance()) {
        clicks->ResetHighestLinePointsCount();
    }
}

engine::Routine PairingGameManager::ShowVictoryScreenCO() {
    AudioHandler::GetInstance().Play(EAudioClip::GAME_COMPLETE);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    co_await engine::WaitSeconds(0.5f);
    m_victoryAnimGO = VictoryAnimation::Create(m_victoryAnimationSpawnParent.Get());
    if (m_victoryAnimGO) {
        m_victoryAnimGO->PlayVictoryAnim(true);
    }
    co_await engine::WaitSeconds(m_restartTimer);
    m_roundRoutine = StartRoutine(ReloadPairingCO());
}

// Replaces the round behind the white screen: the first wait gives it time to appear, then the old
// objects go before new ones are dealt. SpawnPairsCO fades the screen itself when done; the fade
// here, 0.8 seconds after dealing began, does nothing if the screen is already closed.
engine::Routine PairingGameManager::ReloadPairingCO() {
    ShowWhiteScreen();
    co_await engine::WaitSeconds(0.2f);
    ClearPairObjects();
    m_roundRoutine = StartRoutine(SpawnPairsCO());
    co_await engine::WaitSeconds(0.8f);
    FadeOutWhiteScreen();
}

void PairingGameManager::ClearPairObjects() {
    m_randomizePairIndexList.clear();
    ForgetRound();
}

// Drops the round's objects, counters, lines and notes. The finished-round count is left alone, so
// a reload keeps the difficulty; the drawn index list is cleared by the callers.
void PairingGameManager::ForgetRound() {
    for (auto& object : m_spawnedPairObjectsList) {
        if (object) {
            engine::Destroy(object.Get());
        }
    }
    m_spawnedPairObjectsList.clear();
    m_leftSideTransformList.clear();
    pairingObjectsDict.clear();
    if (m_victoryAnimGO) {
        engine::Destroy(&m_victoryAnimGO->GetGameObject());
    }
    m_victoryAnimGO = nullptr;
    m_pairsReachedDestination = 0;
    m_matchedPairsAmount = 0;
    m_roundDealt = false;
    if (auto* clicks = PairingGameClickManager::GetInstance()) {
        clicks->ClearColorsList();
        clicks->ResetHighestLinePointsCount();
    }
    if (auto* music = PairingGameMusicManager::GetInstance()) {
        music->ResetMusicalNotes();
    }
}

void PairingGameManager::OnClickReturnToLevelSelection() {
    // The round's routines (dealing, victory, reload) end with it.
    StopAllRoutines();
    // Makes pending template callbacks stale, so they cannot fill the lists cleared below or start
    // a round.
    ++m_loadGeneration;
    // Destroys the dealt objects through ForgetRound before their templates are dropped and the
    // loads released, so no instance outlasts the assets it was made from by design of this order.
    PerformCanvasTransition(false);
    SetMatchupBanners(false, 0);
    m_leftSideList.clear();
    m_rightSideList.clear();
    m_usablePairIndexes.clear();
    for (auto& load : m_loadedMatchupAssetsList) {
        load.Release();
    }
    m_loadedMatchupAssetsList.clear();
    // Back to NONE, without which SetPairingType would turn down the next choice.
    m_selectedPairingType = EPairingType::NONE;
    m_selectedPairTypeIndex = -1;
    pairsSpawnAmount = 0;
    // Hidden directly, because a CloseWhiteScreenCO in progress was stopped above and would leave
    // the screen up.
    SetShown(m_whiteScreenReloadGO, false);
    SetMusicVolume(SaveData_v01::GetInstance().bgmVolume());
}

void PairingGameManager::ShowWhiteScreen() {
    if (!m_whiteScreenReloadGO) {
        return;
    }
    m_whiteScreenReloadGO->SetActive(true);
    if (auto* animator = m_whiteScreenReloadGO->GetComponent<engine::Animator>()) {
        // Clears the flag left by the previous fade, which would otherwise still be set when the
        // screen is shown again.
        animator->SetBool("FadeOut", false);
    }
}

// Can be called more than once per round. Once the screen is inactive it returns early, so a late
// call does not bring the back button up again after the last match has hidden it.
void PairingGameManager::FadeOutWhiteScreen() {
    if (!m_whiteScreenReloadGO || !m_whiteScreenReloadGO->ActiveSelf()) {
        return;
    }
    if (auto* animator = m_whiteScreenReloadGO->GetComponent<engine::Animator>()) {
        animator->SetBool("FadeOut", true);
    }
    StartRoutine(CloseWhiteScreenCO());
    SetShown(m_backToSelectionBtnGO, true);
}

engine::Routine PairingGameManager::CloseWhiteScreenCO() {
    // Leaves time for the fade before the object is switched off. Until then IsCovered is true and
    // the round is not playable.
    co_await engine::WaitSeconds(0.3f);
    SetShown(m_whiteScreenReloadGO, false);
}

bool PairingGameManager::IsCovered() const {
    return m_whiteScreenReloadGO && m_whiteScreenReloadGO->ActiveInHierarchy();
}

// Needs a finished deal, an uncovered screen and a chosen type. The deal flag matters on its own,
// since the white screen can be gone while pairs are still being drawn.
bool PairingGameManager::IsRoundPlayable() const {
    return m_roundDealt && !IsCovered() && m_selectedPairingType != EPairingType::NONE;
}

void PairingGameManager::SetMusicVolume(float volume) {
    AudioHandler::GetInstance().SetChannelVolume(EAudioChannel::BGM, volume);
}

} // namespace Pemlo::PairingGame
