/*
 * Runs rounds of a sticker-to-outline puzzle, from loading the templates to restarting after a
 * win. The content callback fills two lists that share one index per entry, then SpawnStickersCO
 * draws distinct entries and places a sticker and an outline for each. Each EventMatchOutline
 * raises the placed count, and reaching the dealt count starts VictoryCO, which waits for ReloadCO
 * to clear the board and start the next deal. The routines share the counters and the spawned
 * list, so ReloadCO must reset them before it deals again.
 */
#include "app/games/puzzles/match_outline/MatchOutlineManager.h"

#include "app/core/kit/ASpawnable.h"
#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/puzzles/match_outline/StickerScript.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::MatchingOutline {

ENGINE_REGISTER(SMatchOutlineAssetReference)
ENGINE_REGISTER(MatchOutlineManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

void MatchOutlineManager::OnCreated() {
    SceneSingleton::OnCreated();
    // The floor of 1 keeps the ratio below from dividing by zero.
    const float screenWidth = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float screenHeight = static_cast<float>(std::max(1, engine::Screen::Height()));
    // True on screens narrower in proportion than the reference. With the default 1920x1080 (about
    // 1.78), 1024x768 (about 1.33) moves the board and sets the sticker offset, while an equal
    // ratio changes nothing.
    if (m_defaultScreenWidth / m_defaultScreenHeight > screenWidth / screenHeight && m_slotParent) {
        engine::Vector3 board = m_slotParent->Position();
        board.y = 1.6f;
        m_slotParent->SetPosition(board);
        m_offsetY = 2.2f;
    }
    m_initHandle = StartContentFor(*this, &MatchOutlineManager::OnContentLoadAssetsComplete);
}

void MatchOutlineManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    // Paired with the removal in OnDisabled, so placements are counted only while the manager is
    // enabled.
    Kavri::EventManager::AddListener(this, &MatchOutlineManager::OnStickerPlaced);
}

void MatchOutlineManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &MatchOutlineManager::OnStickerPlaced);
}

void MatchOutlineManager::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    m_loads.ReleaseAll();
}

void MatchOutlineManager::OnContentLoadAssetsComplete() {
    const std::size_t count = m_assetReferenceArray.size();
    m_loadedStickersList.assign(count, nullptr);
    m_loadedSlotsList.assign(count, nullptr);
    // The slots are sized above and never resized while loads run, so the pointers stay valid.
    auto load = [this](const engine::ContentRef& reference,
                       std::shared_ptr<engine::Template>* slot) {
        // A null slot means the result is not kept here, as with the test asset below.
        m_loads.Load<engine::Template>(reference, [slot](auto loaded) {
            if (slot) {
                *slot = loaded;
            }
        });
    };
    load(m_loadTestAsset, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        load(m_assetReferenceArray[i].stickerAsset, &m_loadedStickersList[i]);
        load(m_assetReferenceArray[i].slotAsset, &m_loadedSlotsList[i]);
    }
    // Dealing waits for the loads because Candidates reads the finished lists; an entry still null
    // by then is left out.
    m_loads.WhenDone([this] { StartRoutine(SpawnStickersCO()); });
}

std::vector<int> MatchOutlineManager::Candidates() const {
    std::vector<int> candidates;
    for (std::size_t i = 0; i < m_loadedStickersList.size(); ++i) {
        // Both halves must be usable, since one index later reads both lists. With five entries
        // and no outline for entry 2, the result is 0, 1, 3, 4.
        if (m_loadedStickersList[i] && m_loadedStickersList[i]->Root() && m_loadedSlotsList[i] &&
            m_loadedSlotsList[i]->Root()) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    return candidates;
}

bool MatchOutlineManager::IsCovered() const {
    return m_whiteScreenReloadGO && m_whiteScreenReloadGO->ActiveSelf();
}

bool MatchOutlineManager::HasVictoryAnimation() const {
    return static_cast<bool>(m_victoryAnimGO);
}

engine::Routine MatchOutlineManager::SpawnStickersCO() {
    ++m_roundsStarted;
    m_randomStickerIndexList.clear();
    const std::vector<int> candidates = Candidates();
    // With fewer animals or places than asked for, the round deals what there is.
    const std::size_t amount = std::min<std::size_t>(
        {static_cast<std::size_t>(std::max(0, m_stickersSpawnAmount)), candidates.size(),
         m_stickerSpawnPoints.size(), m_slotSpawnPointsList.size()});
    // An empty deal is only logged: the routine goes on, so the loading panel still hides and the
    // round is still marked ready.
    if (amount == 0) {
        engine::Log::Error("[MatchOutline] nothing to deal: no sticker and outline pair loaded, or "
                           "no spawn points; check the game's pack");
    }
    // Draws until enough distinct entries are found, one draw a frame. The loop can end because
    // amount never exceeds the number of candidates.
    while (m_randomStickerIndexList.size() < amount) {
        // The draw picks a place in candidates, not an entry: with candidates 0, 1, 3, 4 a draw of
        // 2 gives entry 3.
        const int drawn = candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
        if (std::find(m_randomStickerIndexList.begin(), m_randomStickerIndexList.end(), drawn) ==
            m_randomStickerIndexList.end()) {
            m_randomStickerIndexList.push_back(drawn);
        }
        co_await engine::NextFrame();
    }
    // Outline points are offsets from the board, so they follow the shift made in OnCreated: a
    // point at y -0.5 on a board at y 1.6 lands at 1.1.
    const engine::Vector3 board = m_slotParent ? m_slotParent->Position() : engine::Vector3::Zero();
    for (std::size_t k = 0; k < m_randomStickerIndexList.size(); ++k) {
        const std::size_t entry = static_cast<std::size_t>(m_randomStickerIndexList[k]);
        const engine::GameObject& stickerTemplate = *m_loadedStickersList[entry]->Root();
        engine::GameObject* sticker =
            engine::Instantiate(stickerTemplate, m_stickerParent.Get(),
                                m_stickerSpawnPoints[k] + engine::Vector3(0.0f, m_offsetY, 0.0f),
                                stickerTemplate.GetTransform().LocalRotation());
        if (sticker) {
            if (auto* script = sticker->GetComponent<StickerScript>()) {
                // Init also shrinks the sticker to its tray scale, so it must run once per copy.
                script->Init(m_stickerCollider);
                m_spawnedObjectsList.emplace_back(script);
            }
        }
        const engine::GameObject& slotTemplate = *m_loadedSlotsList[entry]->Root();
        engine::GameObject* slot =
            engine::Instantiate(slotTemplate, m_slotParent.Get(), m_slotSpawnPointsList[k] + board,
                                slotTemplate.GetTransform().LocalRotation());
        if (slot) {
            // Outlines are recorded beside the stickers so that ReloadCO can destroy both from one
            // list.
            if (auto* script = slot->GetComponent<ASpawnable>()) {
                m_spawnedObjectsList.emplace_back(script);
            }
        }
    }
    // This is the win threshold. With six pairs asked for but four usable entries it is 4, and the
    // fourth placement wins.
    m_dealtPairsAmount = static_cast<int>(m_randomStickerIndexList.size());
    co_await engine::WaitSeconds(0.1);
    SceneTransitionLoadingPanel::HideLoadScene();
    m_roundReady = true;
    // After a reload the cover is still up and has to fade. The round is already marked ready at
    // this point, so callers that need a visible board must check IsCovered as well.
    if (IsCovered()) {
        if (auto* animator = m_whiteScreenReloadGO->GetComponent<engine::Animator>()) {
            animator->SetBool("FadeOut", true);
        }
        co_await engine::WaitSeconds(0.3);
        m_whiteScreenReloadGO->SetActive(false);
    }
}

void MatchOutlineManager::OnStickerPlaced(const EventMatchOutline&) {
    ++m_placedStickersAmount;
    // The win counts what was dealt: a round short of animals still ends.
    if (!m_victoryRunning && m_placedStickersAmount >= m_dealtPairsAmount) {
        // Set before the routine starts, so a further placement cannot start a second victory.
        m_victoryRunning = true;
        StartRoutine(VictoryCO());
    }
}

engine::Routine MatchOutlineManager::VictoryCO() {
    AudioHandler::GetInstance().Play(EAudioClip::GAME_COMPLETE);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    co_await engine::WaitSeconds(0.5);
    const engine::Vector3 at = m_victoryAnimationSpawnPosition
                                   ? m_victoryAnimationSpawnPosition->Position()
                                   : engine::Vector3::Zero();
    m_victoryAnimGO = engine::Ref<VictoryAnimation>(VictoryAnimation::Create(nullptr, at));
    if (m_victoryAnimGO) {
        m_victoryAnimGO->PlayVictoryAnim(true);
    }
    // With the default of 3 seconds, the reload begins about 3.5 seconds after the winning
    // placement.
    co_await engine::WaitSeconds(m_restartTimer);
    co_await ReloadCO();
}

engine::Routine MatchOutlineManager::ReloadCO() {
    // Cleared before the first wait, so the round stops counting as ready while its objects still
    // exist.
    m_roundReady = false;
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(true);
    }
    co_await engine::WaitSeconds(0.2);
    for (auto& spawned : m_spawnedObjectsList) {
        // An object may already be gone, which leaves its reference empty.
        if (spawned) {
            engine::Destroy(&spawned->GetGameObject());
        }
    }
    if (m_victoryAnimGO) {
        engine::Destroy(&m_victoryAnimGO->GetGameObject());
    }
    // The reset must come before the new deal. A placed count left at 6 would let the first
    // placement of a six-pair round win at once.
    m_spawnedObjectsList.clear();
    m_randomStickerIndexList.clear();
    m_placedStickersAmount = 0;
    m_dealtPairsAmount = 0;
    m_victoryRunning = false;
    // Started without being awaited, so the 0.8 seconds below run alongside the deal.
    StartRoutine(SpawnStickersCO());
    co_await engine::WaitSeconds(0.8);
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(false);
    }
}

} // namespace Pemlo::MatchingOutline
