/*
 * Runs the rounds of the clean-up game: it loads the trash templates, lets the truck throw pieces,
 * brings in the jeep and plays the victory. OnCreated starts the loading and fits the scene to the
 * screen. StartSpawnTrash starts SpawnTrashCO, which waits for the templates and counts each
 * thrown piece in trashLeft. TriggerVictoryState starts the celebration, and VictoryCO clears it
 * away and shows the truck again. CleanUpClickManager reads isGameOver to know when dragging is
 * off.
 */
#include "app/games/physics/cleanup/CleanUpManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/games/physics/cleanup/TrashInteractableScript.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::CleanUp {

ENGINE_REGISTER(CleanUpManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
void PlayClip(EAudioClip clip) {
    // GetInstance is reached only when a handler exists, so a scene without audio just stays
    // silent.
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().Play(clip);
    }
}
} // namespace

CleanUpManager::CleanUpManager() = default;
CleanUpManager::~CleanUpManager() = default;

void CleanUpManager::OnCreated() {
    SceneSingleton::OnCreated();
    m_initHandle = StartContentFor(*this, &CleanUpManager::OnContentLoadAssetsComplete);
    SetTrashParentPosition();
    // At 0, the first round is sure to play the voice line in SpawnTrashCO.
    m_VoiceOverCounter = 0;
}

// The templates go with the scene, and so do the game's loops: a jeep or vacuum left humming
// would go on in the menu.
void CleanUpManager::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    m_loads.ReleaseAll();
    if (AudioHandler::HasInstance()) {
        for (EAudioClip loop : {EAudioClip::CLEAN_LORRY, EAudioClip::CLEAN_VACUUM_LOOP,
                                EAudioClip::SFX_CLEANUP_JEEP_LOOP}) {
            AudioHandler::GetInstance().StopLoopSingleSource(loop);
        }
    }
}

void CleanUpManager::OnContentLoadAssetsComplete() {
    m_loadsStarted = true;
    // A pool: filled in the order the loads complete.
    for (const engine::ContentRef& reference : m_trashAssets) {
        // Because the order can differ from m_trashAssets, an index into m_trashPrefabList says
        // nothing about which asset it is.
        m_loads.Load<engine::Template>(
            reference, [this](auto loaded) { m_trashPrefabList.push_back(std::move(loaded)); });
    }
}

// Null before the first victory, and again once VictoryCO has cleared the celebration away.
VictoryAnimation* CleanUpManager::victoryAnimation() const {
    return m_victoryAnimation.Get();
}

// Compares the screen's width-to-height ratio with the reference one and shifts the scenery to
// suit. The animals are moved from wherever they are now, so a second call would add to the first;
// OnCreated calls it once.
void CleanUpManager::SetTrashParentPosition() {
    const float referenceRatio = m_defaultScreenWidth / std::max(m_defaultScreenHeight, 1.0f);
    // The height is at least 1, which avoids a division by zero.
    const float screenRatio = static_cast<float>(engine::Screen::Width()) /
                              static_cast<float>(std::max(engine::Screen::Height(), 1));
    if (std::abs(screenRatio - referenceRatio) < 1e-4f) {
        return;
    }
    // On a wider screen the animals move outward from the world origin: with a reference of 1.5
    // and a screen of 1.8 the factor is 1.2, and an animal at (5, -2) goes to (6, -2.4).
    if (screenRatio > referenceRatio) {
        const float factor = screenRatio / referenceRatio;
        for (engine::Transform* animal : {m_wombatTransform.Get(), m_slothTransform.Get()}) {
            if (animal) {
                const engine::Vector3 p = animal->Position();
                animal->SetPosition({p.x * factor, p.y * factor, 0.0f});
            }
        }
        return;
    }
    // On a narrower screen the two animals move apart vertically by the same amount, one down and
    // one up, and the trash parent goes to a fixed height.
    if (m_wombatTransform) {
        const engine::Vector3 p = m_wombatTransform->Position();
        m_wombatTransform->SetPosition({p.x, p.y - m_backgroundOffsetY, 0.0f});
    }
    if (m_slothTransform) {
        const engine::Vector3 p = m_slothTransform->Position();
        m_slothTransform->SetPosition({p.x, p.y + m_backgroundOffsetY, 0.0f});
    }
    if (m_trashParent) {
        const engine::Vector3 p = m_trashParent->Position();
        m_trashParent->SetPosition({p.x, -2.0f, p.z});
    }
}

void CleanUpManager::SetAnimalsAnimatorSad(bool enable) {
    for (engine::Animator* animator : {m_wombatAnimator.Get(), m_slothAnimator.Get()}) {
        if (animator) {
            animator->SetBool("Sad", enable);
        }
    }
}

void CleanUpManager::StartSpawnTrash() {
    // Cleared before the routine starts, so CleanUpClickManager accepts touches again during the
    // delay before the first throw.
    isGameOver = false;
    StartRoutine(SpawnTrashCO());
}

void CleanUpManager::StopSFXLoopChannel() {
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().StopLoopSingleSource(EAudioClip::SFX_CLEANUP_JEEP_LOOP);
    }
}

// Picks a template not yet used this round: with 4 kinds and 0 and 2 used, the choice is between 1
// and 3. With no kinds at all it returns -1, which must not be used as an index.
int CleanUpManager::DrawTemplateIndex(int kinds, const std::vector<int>& used) {
    if (kinds <= 0) {
        return -1;
    }
    std::vector<int> unused;
    for (int i = 0; i < kinds; ++i) {
        if (std::find(used.begin(), used.end(), i) == used.end()) {
            unused.push_back(i);
        }
    }
    if (unused.empty()) {
        // Every kind has had its turn, so repeats are allowed: with 3 templates and 5 pieces, the
        // first three differ and the last two can be anything.
        return engine::Random::Range(0, kinds);
    }
    // The draw is a position in unused, not a template index, and its upper bound has to be
    // exclusive to stay inside the list.
    return unused[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(unused.size())))];
}

engine::Routine CleanUpManager::SpawnTrashCO() {
    // Stays true through all the waits below, so each way out of the routine has to clear it.
    m_isThrowing = true;
    ++m_rounds;
    co_await engine::WaitSeconds(m_durationBeforeSpawn);
    // The first truck may come before the templates are in: the throws wait for them.
    co_await engine::WaitUntil([this] { return IsLoaded(); });
    SetAnimalsAnimatorSad(true);
    // Each piece needs its own landing x: an amount of 6 with 4 points set gives 4 pieces.
    const int pieces = std::min<int>(m_spawnTrashAmount, static_cast<int>(m_xSpawnPoints.size()));
    if (m_trashPrefabList.empty() || pieces <= 0) {
        engine::Log::Error("[CleanUp] no trash template loaded or no landing place set; the "
                           "truck throws nothing");
        m_isThrowing = false;
        co_return;
    }
    for (int i = 0; i < pieces; ++i) {
        const int index =
            DrawTemplateIndex(static_cast<int>(m_trashPrefabList.size()), m_randomIndexList);
        m_randomIndexList.push_back(index);
        // Read anew for each piece, so the throws follow the truck if it moves between them.
        // Without a truck they start from the world origin.
        const engine::Vector3 start =
            m_garbageTruckGO ? m_garbageTruckGO->GetTransform().Position() : engine::Vector3{};
        const engine::Vector3 end{m_xSpawnPoints[static_cast<std::size_t>(i)],
                                  engine::Random::Range(m_minTrashPosY, m_maxTrashPosY), 0.0f};
        PlayClip(EAudioClip::CLEAN_GARBAGE);
        engine::GameObject* piece = engine::Instantiate(
            *m_trashPrefabList[static_cast<std::size_t>(index)]->Root(),
            m_trashParent ? m_trashParent.Get() : nullptr, start, engine::Quaternion::Identity());
        if (auto* trash = piece->GetComponent<TrashInteractableScript>()) {
            trash->Init(start, end);
        }
        // Counted as each piece appears, so during the throwing trashLeft does not yet include the
        // pieces still to come.
        ++trashLeft;
        co_await engine::WaitSeconds(m_trashSpawnInterval);
    }
    if (m_drimmelCarGO) {
        m_drimmelCarGO->SetActive(true);
    }
    PlayClip(EAudioClip::SFX_CLEANUP_JEEP_IN);
    co_await engine::WaitSeconds(1.0);
    // With a delay of 3 the voice line plays in rounds 1, 4 and 7: the counter is set to 3 after
    // playing and has to fall to 0 again.
    if (--m_VoiceOverCounter <= 0) {
        if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
            voices->PlayLanguageSpecificSound(EGameLanguageSoundType::EWW);
        }
        m_VoiceOverCounter = m_VoiceOverRoundsDelay;
    }
    // Forgets the used kinds so that the next round can draw from all of them.
    m_randomIndexList.clear();
    m_isThrowing = false;
}

// Stops the vacuum's hum before the victory sounds, then starts the celebration, hides the jeep
// and cheers the animals up. The part that has to wait is left to VictoryCO.
void CleanUpManager::TriggerVictoryState() {
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().StopLoopSingleSource(EAudioClip::CLEAN_VACUUM_LOOP);
    }
    PlayClip(EAudioClip::GAME_COMPLETE);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    ++m_victories;
    // Without a spawn position Create gets null, and its result is tested before use.
    m_victoryAnimation = engine::Ref<VictoryAnimation>(VictoryAnimation::Create(
        m_victoryAnimationSpawnPosition ? m_victoryAnimationSpawnPosition.Get() : nullptr));
    if (m_victoryAnimation) {
        m_victoryAnimation->PlayVictoryAnim(true);
    }
    if (m_drimmelCarGO) {
        if (auto* jeep = m_drimmelCarGO->GetComponent<engine::Animator>()) {
            jeep->SetBool("Hide", true);
        }
    }
    SetAnimalsAnimatorSad(false);
    StartRoutine(VictoryCO());
}

engine::Routine CleanUpManager::VictoryCO() {
    co_await engine::WaitSeconds(4.0);
    // Tested again because the animation may have gone during the four seconds.
    if (m_victoryAnimation) {
        engine::Destroy(&m_victoryAnimation->GetGameObject());
    }
    m_victoryAnimation = {};
    // The truck comes back only after the celebration has been removed.
    if (m_garbageTruckGO) {
        m_garbageTruckGO->SetActive(true);
    }
}

} // namespace Pemlo::CleanUp
