/*
 * Runs the rounds of the spot-the-difference game. Once the content has loaded, a picture is
 * chosen, its three versions are placed and the clock starts. A round ends either in
 * OnDifferenceSpotted, when enough differences are found, or in TimerCO, when time runs out; both
 * ways lead through a closing routine to ReloadCO, which builds the next round behind a cover.
 * isGamePlaying ties these together: whichever end comes first clears it, which shuts out the
 * other. The count of completed pictures sets the level of the next round.
 */
#include "app/games/puzzles/spot_difference/SpotTheDifferenceManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/puzzles/spot_difference/SpotDifferenceClickManager.h"
#include "app/games/puzzles/spot_difference/VariantDifferencesManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/localization/Localization.h"
#include "engine/services/localization/LocalizedText.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>
#include <string_view>

namespace Pemlo::SpotTheDifference {

ENGINE_REGISTER(SSpotTheDifference)
ENGINE_REGISTER(SpotTheDifferenceManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;
using Kavri::AudioManager::EAudioClip;

namespace {
constexpr float kFastTickBelow = 5.0f; // seconds left
constexpr std::size_t kRemembered = 6; // pictures never repeated
} // namespace

void SpotTheDifferenceManager::OnCreated() {
    SceneSingleton::OnCreated();
    m_initHandle = StartContentFor(*this, &SpotTheDifferenceManager::OnContentLoadAssetsComplete);
}

void SpotTheDifferenceManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &SpotTheDifferenceManager::OnDifferenceSpotted);
}

void SpotTheDifferenceManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    // Pairs with the listener added in OnEnabled, so a disabled manager gets no events.
    Kavri::EventManager::RemoveListener(this, &SpotTheDifferenceManager::OnDifferenceSpotted);
    StopTicking();
}

void SpotTheDifferenceManager::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    StopTicking();
    m_loads.ReleaseAll();
}

void SpotTheDifferenceManager::StopTicking() {
    // At teardown the audio handler may already be gone.
    if (!AudioHandler::HasInstance()) {
        return;
    }
    AudioHandler& audio = AudioHandler::GetInstance();
    // Both ticks are stopped, since either may be sounding depending on the time left.
    audio.StopLoopSingleSource(EAudioClip::SFX_SPOTDIFFERENCE_TIMER);
    audio.StopLoopSingleSource(EAudioClip::SFX_SPOTDIFFERENCE_TIMER_FAST);
}

void SpotTheDifferenceManager::OnLoadsDone() {
    // One whole picture set is enough to start; sets that failed to load are passed over in each
    // round's choice.
    if (PlayableEntries().empty()) {
        engine::Log::Error("[SpotDifference] no picture set loaded whole; nothing to play");
        // The carousel left its panel up for the first round; a round that cannot come must not
        // keep it there.
        SceneTransitionLoadingPanel::HideLoadScene();
        return;
    }
    SpawnComparisonImages(true);
}

void SpotTheDifferenceManager::OnContentLoadAssetsComplete() {
    const std::size_t entries = m_spotTheDifferenceAssets.size();
    m_completedImages.assign(entries, nullptr);
    m_constantImages.assign(entries, nullptr);
    m_variationImages.assign(entries, {});
    m_foundNumberSprites.assign(m_foundNumberAssets.size(), nullptr);
    m_loadsStarted = true;
    // The slots are sized above and never resized while loads run, so the pointers stay valid.
    auto loadTemplate = [this](const engine::ContentRef& reference,
                               std::shared_ptr<engine::Template>* into) {
        m_loads.Load<engine::Template>(reference, [into](auto loaded) { *into = loaded; });
    };
    loadTemplate(m_negativeSelectionAsset, &negativeSelectionGO);
    loadTemplate(m_positiveSelectionAsset, &positiveSelectionGO);
    loadTemplate(m_highlightCircleAsset, &m_highlightCirclePrefab);
    // Sprite i shows the digit i + 1; zero has a sprite of its own, as SetDigit expects.
    for (std::size_t i = 0; i < m_foundNumberAssets.size(); ++i) {
        m_loads.Load<engine::Sprite>(m_foundNumberAssets[i],
                                     [this, i](auto loaded) { m_foundNumberSprites[i] = loaded; });
    }
    for (std::size_t e = 0; e < entries; ++e) {
        const SSpotTheDifference& entry = m_spotTheDifferenceAssets[e];
        loadTemplate(entry.completedImageAsset, &m_completedImages[e]);
        // This inner list must also have its final size before the loop takes the addresses of its
        // elements.
        m_variationImages[e].assign(entry.variationImageAssets.size(), nullptr);
        for (std::size_t v = 0; v < entry.variationImageAssets.size(); ++v) {
            loadTemplate(entry.variationImageAssets[v], &m_variationImages[e][v]);
        }
        loadTemplate(entry.constantImageAsset, &m_constantImages[e]);
    }
    if (m_termsAsset.IsSet()) {
        m_loads.LoadBytes(m_termsAsset, [this](const engine::ContentBytes& bytes) {
            engine::Localization::AddTableJson(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                "Spot the difference");
            // The label may have been applied before its table arrived, so it is applied again.
            if (m_findDifferencesLocalizeParam) {
                if (auto* text =
                        m_findDifferencesLocalizeParam->GetComponent<engine::LocalizedText>()) {
                    text->Apply();
                }
            }
        });
    }
    // Asked for last, so that it covers all the loads requested above.
    m_loads.WhenDone([this] { OnLoadsDone(); });
}

// Sets nothing: it derives the level from the completed count. 0 to 4 pictures give level 0, 5 to
// 7 level 1, 8 to 11 level 2, and 12 or more level 3.
int SpotTheDifferenceManager::SetGameDifficulty() {
    if (IMAGES_COMPLETED_COUNT >= 12) {
        return 3;
    }
    if (IMAGES_COMPLETED_COUNT >= 8) {
        return 2;
    }
    if (IMAGES_COMPLETED_COUNT >= 5) {
        return 1;
    }
    return 0;
}

// Called on a time-out. Spare chances are used up first: with 2 left, two time-outs cost nothing
// and the third lowers the level.
void SpotTheDifferenceManager::DowngradeDifficultyLevel() {
    if (FAIL_CHANCES_COUNT > 0) {
        --FAIL_CHANCES_COUNT;
        return;
    }
    // The count drops to the lowest one of the level below: 9 completed is level 2, so it becomes
    // 5, which is level 1. At level 0 the count stays, but the chances are still refilled.
    switch (SetGameDifficulty()) {
    case 1:
        IMAGES_COMPLETED_COUNT = 0;
        break;
    case 2:
        IMAGES_COMPLETED_COUNT = 5;
        break;
    case 3:
        IMAGES_COMPLETED_COUNT = 8;
        break;
    default:
        break;
    }
    FAIL_CHANCES_COUNT = 2;
}

// Sends the next round back to level 0; the spare chances and the remembered pictures are left as
// they are.
void SpotTheDifferenceManager::ResetImagesCompletedCount() {
    IMAGES_COMPLETED_COUNT = 0;
    AudioHandler::GetInstance().Pause(EAudioChannel::SFX_LOOP);
}

// While the cover is up, SpotDifferenceClickManager ignores taps.
bool SpotTheDifferenceManager::IsCovered() const {
    return m_whiteScreenReloadGO && m_whiteScreenReloadGO->ActiveSelf();
}

bool SpotTheDifferenceManager::HasVictoryAnimation() const {
    return static_cast<bool>(m_victoryAnimGO);
}

// The list is walked at time-out to ring what was not found, and emptied by ReloadCO between
// rounds.
void SpotTheDifferenceManager::AddDifference(SpotDifferenceObject* difference) {
    m_spotDifferenceGOList.emplace_back(difference);
}

std::shared_ptr<engine::Template> SpotTheDifferenceManager::VariationFor(std::size_t entry,
                                                                         int level) const {
    const auto& variations = m_variationImages[entry];
    // A set with fewer variations plays its hardest one.
    for (int v = std::min(level, static_cast<int>(variations.size()) - 1); v >= 0; --v) {
        const auto& variation = variations[static_cast<std::size_t>(v)];
        if (variation && variation->Root()) {
            return variation;
        }
    }
    return nullptr;
}

bool SpotTheDifferenceManager::IsPlayable(std::size_t entry) const {
    return m_completedImages[entry] && m_completedImages[entry]->Root() &&
           m_constantImages[entry] && m_constantImages[entry]->Root() &&
           VariationFor(entry, 3) != nullptr;
}

std::vector<std::size_t> SpotTheDifferenceManager::PlayableEntries() const {
    std::vector<std::size_t> out;
    for (std::size_t e = 0; e < m_spotTheDifferenceAssets.size(); ++e) {
        if (IsPlayable(e)) {
            out.push_back(e);
        }
    }
    return out;
}

// A digit without a sprite leaves the image as it was.
void SpotTheDifferenceManager::SetDigit(const engine::Ref<engine::Image>& image, int digit) {
    if (!image) {
        return;
    }
    if (digit == 0) {
        image->SetSprite(m_numberZeroSprite);
    } else if (digit >= 1 && digit <= static_cast<int>(m_foundNumberSprites.size())) {
        image->SetSprite(m_foundNumberSprites[static_cast<std::size_t>(digit - 1)]);
    }
}

// Builds a round and, when play is true, starts it at once; ReloadCO passes false and calls
// BeginPlay itself.
void SpotTheDifferenceManager::SpawnComparisonImages(bool play) {
    const std::vector<std::size_t> playable = PlayableEntries();
    if (playable.empty()) {
        return;
    }
    ++m_roundsStarted;
    // Never one of the last six pictures; with too few pictures for that, any but the last one.
    std::vector<std::size_t> candidates;
    // With 8 playable pictures and 6 remembered, 2 remain to choose from.
    for (std::size_t e : playable) {
        if (std::find(PAIR_INDEX_LIST.begin(), PAIR_INDEX_LIST.end(), static_cast<int>(e)) ==
            PAIR_INDEX_LIST.end()) {
            candidates.push_back(e);
        }
    }
    // With 5 playable pictures all can be remembered, which would leave none; then just the latest
    // is barred. A single picture has to repeat.
    if (candidates.empty()) {
        for (std::size_t e : playable) {
            if (playable.size() == 1 || PAIR_INDEX_LIST.empty() ||
                static_cast<int>(e) != PAIR_INDEX_LIST.back()) {
                candidates.push_back(e);
            }
        }
    }
    const std::size_t picture = candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
    // The oldest entry is at the front, so dropping it keeps the list at six and the latest at the
    // back.
    if (PAIR_INDEX_LIST.size() >= kRemembered) {
        PAIR_INDEX_LIST.erase(PAIR_INDEX_LIST.begin());
    }
    PAIR_INDEX_LIST.push_back(static_cast<int>(picture));
    m_currentPicture = static_cast<int>(picture);

    engine::Transform* book = m_bookRectTransform.Get();
    // Instantiates a template's root under the book; a failed copy gives null, which leaves the
    // stored reference empty.
    auto place = [book](const engine::Template& prefab) -> engine::Transform* {
        engine::GameObject* copy = engine::Instantiate(*prefab.Root(), book);
        return copy ? &copy->GetTransform() : nullptr;
    };
    m_completeImageTransform = engine::Ref<engine::Transform>(place(*m_completedImages[picture]));
    m_constantImageTransform = engine::Ref<engine::Transform>(place(*m_constantImages[picture]));

    m_currentLevel = SetGameDifficulty();
    const auto variation = VariationFor(picture, m_currentLevel);
    const auto* hotspots = variation->Root()->GetComponent<VariantDifferencesManager>();
    const int hotspotCount = hotspots ? static_cast<int>(hotspots->HotspotCount()) : 0;
    // With no amounts configured, all hotspots are asked for. A level past the end uses the last
    // amount: with three amounts, level 3 takes index 2.
    int amount = m_findDifferencesAmounts.empty()
                     ? hotspotCount
                     : m_findDifferencesAmounts[static_cast<std::size_t>(std::min(
                           m_currentLevel, static_cast<int>(m_findDifferencesAmounts.size()) - 1))];
    // The count to find can be no more than the picture hides or the digits can show.
    const int limit = std::min(hotspotCount, static_cast<int>(m_foundNumberSprites.size()));
    // With 7 asked, 5 hotspots and 9 digit sprites, the limit is 5 and so is the amount.
    if (amount > limit || amount < 1) {
        engine::Log::WarningF("[SpotDifference] {} differences asked of picture {}, which can show "
                              "{}; it asks for {}",
                              amount, picture, limit, std::max(1, std::min(amount, limit)));
        amount = std::max(1, std::min(amount, limit));
    }
    m_totalDifferencesAmount = amount;
    if (m_findDifferencesLocalizeParam) {
        m_findDifferencesLocalizeParam->SetParameterValue("NUMBER", std::to_string(amount));
    }
    SetDigit(m_maxScoreImage, amount);
    SetDigit(m_currentScoreImage, 0);
    m_variationImageTransform = engine::Ref<engine::Transform>(place(*variation));
    if (play) {
        BeginPlay();
    }
}

void SpotTheDifferenceManager::BeginPlay() {
    // Must be set before the clock starts, because TimerCO quits as soon as it sees it false.
    isGamePlaying = true;
    SceneTransitionLoadingPanel::HideLoadScene();
    // A clock left from an earlier round would run beside the new one and could end it early.
    if (m_timer.Valid()) {
        StopRoutine(m_timer);
    }
    m_timer = StartRoutine(TimerCO());
    AudioHandler::GetInstance().PlayLoopSingleSource(EAudioClip::SFX_SPOTDIFFERENCE_TIMER);
}

void SpotTheDifferenceManager::OnDifferenceSpotted(const EventSpotDifference& evt) {
    // The event holds the number found before this one: an index of 2 shows 3.
    SetDigit(m_currentScoreImage, evt.index + 1);
    ++m_differencesSpottedAmount;
    // The flag lets a round be won once, and not after its time has run out.
    if (isGamePlaying && m_differencesSpottedAmount >= m_totalDifferencesAmount) {
        // Also blocks further taps and makes TimerCO leave at its next step.
        isGamePlaying = false;
        ++IMAGES_COMPLETED_COUNT;
        AudioHandler::GetInstance().Pause(EAudioChannel::SFX_LOOP);
        StartRoutine(VictoryCO());
        StartRoutine(BackButtonCO());
    }
}

engine::Routine SpotTheDifferenceManager::TimerCO() {
    float elapsed = 0.0f;
    m_remainingTime = m_timerDuration;
    bool fast = false;
    while (m_remainingTime > 0.0f) {
        if (!isGamePlaying) {
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        m_remainingTime = m_timerDuration - elapsed;
        if (m_timerFillImage) {
            // The last frame overshoots zero, for example to -0.01 seconds, so the fill is held at
            // 0.
            m_timerFillImage->SetFillAmount(std::max(0.0f, m_remainingTime / m_timerDuration));
        }
        // The flag makes the change of sound happen once, not on each of the remaining frames.
        if (!fast && m_remainingTime < kFastTickBelow) {
            fast = true;
            AudioHandler::GetInstance().PauseLoopSingleSource(EAudioClip::SFX_SPOTDIFFERENCE_TIMER);
            AudioHandler::GetInstance().Play(EAudioClip::SFX_SPOTDIFFERENCE_TIMER_FAST);
        }
        co_await engine::NextFrame();
    }
    // The last difference may have been found during the final frame's wait, after the time had
    // already reached zero.
    if (!isGamePlaying) {
        co_return;
    }
    for (auto& difference : m_spotDifferenceGOList) {
        if (!difference || difference->alreadyClicked) {
            continue;
        }
        // Comes first because it computes the width and height that scale the circle below.
        difference->ShowHighlightCircle();
        VariantDifferencesManager* owner = difference->owner();
        if (!m_highlightCirclePrefab || !m_highlightCirclePrefab->Root() ||
            !m_completeImageTransform) {
            continue;
        }
        // The circle is a child of the complete picture, so the clone's local position is wanted;
        // the hotspot's own is the fallback when no clone matches.
        engine::Vector3 at = difference->GetTransform().LocalPosition();
        if (owner) {
            for (const auto& clone : owner->Clones()) {
                if (clone && clone->differenceIndex() == difference->differenceIndex()) {
                    at = clone->GetTransform().LocalPosition();
                }
            }
        }
        engine::GameObject* circle =
            engine::Instantiate(*m_highlightCirclePrefab->Root(), m_completeImageTransform.Get());
        if (circle) {
            circle->GetTransform().SetLocalPosition(at + engine::Vector3(0.0f, 0.0f, -0.2f));
            circle->GetTransform().SetLocalScale(engine::Vector3(
                difference->highlightCircleWidth(), difference->highlightCircleHeight(), 1.0f));
        }
    }
    AudioHandler::GetInstance().Pause(EAudioChannel::SFX_LOOP);
    AudioHandler::GetInstance().Play(EAudioClip::GAME_OVER);
    // Cleared before the closing routine starts, so a late find cannot turn the loss into a win.
    isGamePlaying = false;
    StartRoutine(TimeoutCO());
    // The next round reads its level after TimeoutCO's waits, so this change already applies to
    // it.
    DowngradeDifficultyLevel();
}

engine::Routine SpotTheDifferenceManager::VictoryCO() {
    AudioHandler::GetInstance().Play(EAudioClip::GAME_COMPLETE);
    co_await engine::WaitSeconds(0.5);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    const engine::Vector3 at = m_victoryAnimationSpawnPosition
                                   ? m_victoryAnimationSpawnPosition->Position()
                                   : engine::Vector3::Zero();
    // Kept so that DestroyRound can remove it when the round is replaced.
    m_victoryAnimGO = engine::Ref<VictoryAnimation>(VictoryAnimation::Create(nullptr, at));
    if (m_victoryAnimGO) {
        m_victoryAnimGO->PlayVictoryAnim(true);
    }
    co_await engine::WaitSeconds(m_winRestartTimer);
    co_await ReloadCO();
}

engine::Routine SpotTheDifferenceManager::BackButtonCO() {
    co_await engine::WaitSeconds(2.0);
    // The next round begins 1.5 seconds plus m_winRestartTimer after the win. With a restart time
    // under 0.5 it is already running here, and the button must stay usable.
    if (m_backButton && !isGamePlaying) {
        m_backButton->SetInteractable(false);
    }
}

engine::Routine SpotTheDifferenceManager::TimeoutCO() {
    co_await engine::WaitSeconds(1.0);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayLanguageSpecificSound(EGameLanguageSoundType::TRY_AGAIN);
    }
    co_await engine::WaitSeconds(m_loseRestartTimer);
    co_await ReloadCO();
}

// Empties the picture references after destroying their objects, so nothing is destroyed twice.
// The time-out circles hang under the complete picture and go with it.
void SpotTheDifferenceManager::DestroyRound() {
    if (m_victoryAnimGO) {
        engine::Destroy(&m_victoryAnimGO->GetGameObject());
    }
    for (auto* picture :
         {&m_completeImageTransform, &m_constantImageTransform, &m_variationImageTransform}) {
        if (*picture) {
            engine::Destroy(&(*picture)->GetGameObject());
        }
        *picture = {};
    }
}

engine::Routine SpotTheDifferenceManager::ReloadCO() {
    if (m_whiteScreenReloadGO) {
        // Raised 0.2 seconds before the pictures are destroyed, so the swap happens out of sight;
        // it also blocks taps through IsCovered.
        m_whiteScreenReloadGO->SetActive(true);
    }
    co_await engine::WaitSeconds(0.2);
    DestroyRound();
    // Two counts describe the finds: this one decides the win, the click manager's feeds the
    // digit. Both must return to zero, or the new round's first find would show a wrong number.
    m_differencesSpottedAmount = 0;
    if (m_currentScoreImage) {
        m_currentScoreImage->SetSprite(m_numberZeroSprite);
    }
    // Emptied before the new pictures are spawned, so that spots added for them are not wiped out.
    m_spotDifferenceGOList.clear();
    if (SpotDifferenceClickManager* clicks = SpotDifferenceClickManager::GetInstance()) {
        clicks->ResetSpottedDifferencesAmount();
    }
    // The new round waits behind the cover; its clock starts when the child can see it.
    SpawnComparisonImages(false);
    co_await engine::WaitSeconds(0.8);
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(false);
    }
    BeginPlay();
    // Undoes BackButtonCO after a win; after a time-out the button was not switched off by it.
    if (m_backButton) {
        m_backButton->SetInteractable(true);
    }
}

} // namespace Pemlo::SpotTheDifference
