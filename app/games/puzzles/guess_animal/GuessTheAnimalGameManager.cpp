/*
 * Runs an endless series of rounds in which the player matches a sound to an animal.
 * DelayGenerationCO builds a round behind a white cover, through GenerateQuestion, DrawRound and
 * LoadQuestion, then plays the target's sound. A click leads to CheckAnswer and CheckAnswerCO,
 * which either allow another try or start DelayGenerationCO again. m_interactable gates the replay
 * and animal sounds, while the answers are locked through their buttons. m_replayRoutine holds the
 * running sound, so that an answer can cut it short.
 */
#include "app/games/puzzles/guess_animal/GuessTheAnimalGameManager.h"

#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/core/save/SaveData_v01.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalButton.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalIdleTimer.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalWaveform.h"
#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>

namespace Pemlo::GuessTheAnimal {

ENGINE_REGISTER(GuessTheAnimalGameManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;
using Kavri::AudioManager::EAudioClip;

namespace {
constexpr int kFramesPerSecond = 30;
// Animator parameter shared by DelayGenerationCO and WhiteoutCO; it has to match the name in the
// cover's animator.
constexpr const char* kFadeOut = "FadeOut";

// Null when there is no audio handler, so callers test the result before use. OnDestroyed also
// gets here, through ResetBGMVolume.
AudioHandler* Audio() {
    return AudioHandler::HasInstance() ? &AudioHandler::GetInstance() : nullptr;
}
} // namespace

void GuessTheAnimalGameManager::OnCreated() {
    SceneSingleton::OnCreated();
    // The frame rate is a global setting, so the old value is kept for OnDestroyed to restore.
    m_savedTargetFrameRate = engine::Time::TargetFrameRate();
    engine::Time::SetTargetFrameRate(kFramesPerSecond);
    // ScaleUI relies on the ratios computed here, so this call has to come first.
    m_isEnlargeAspect = CheckAspectRatio();
    ScaleUI();
    // Turned down only: a child whose parent muted the music must not hear it come back.
    if (AudioHandler* audio = Audio()) {
        const float saved = audio->GetChannelVolume(EAudioChannel::BGM);
        // With a limit of 0.3, a channel at 0.8 goes down to 0.3 and one at 0 stays at 0.
        audio->SetChannelVolume(EAudioChannel::BGM, std::min(saved, m_bgmVolDuringGameplay));
    }
    m_currentButtonList.clear();
    ShowWaveform(false);
}

void GuessTheAnimalGameManager::OnStarted() {
    SceneSingleton::OnStarted();
    StartRoutine(DelayGenerationCO(true));
}

void GuessTheAnimalGameManager::OnDestroyed() {
    ResetBGMVolume();
    engine::Time::SetTargetFrameRate(m_savedTargetFrameRate);
    SceneSingleton::OnDestroyed();
}

std::vector<GuessTheAnimalButton*> GuessTheAnimalGameManager::currentButtons() const {
    std::vector<GuessTheAnimalButton*> out;
    // Buttons destroyed in the meantime are left out, so the result can be shorter than the stored
    // list.
    for (const auto& button : m_currentButtonList) {
        if (button) {
            out.push_back(button.Get());
        }
    }
    return out;
}

VictoryAnimation* GuessTheAnimalGameManager::winAnimation() const {
    return m_winAnim.Get();
}

bool GuessTheAnimalGameManager::IsRunning(const engine::RoutineHandle& handle) const {
    engine::App* app = engine::App::Current();
    // An unset handle or an absent app counts as not running.
    return handle.Valid() && app && app->Routines().IsRunning(handle);
}

bool GuessTheAnimalGameManager::CheckAspectRatio() {
    m_currentScreenWidth = engine::Screen::Width();
    m_currentScreenHeight = engine::Screen::Height();
    // Both heights are raised to at least 1, so neither division can be by zero.
    m_defaultAspectRatio = static_cast<float>(m_defaultScreenWidth) /
                           static_cast<float>(std::max(1, m_defaultScreenHeight));
    m_currentAspectRatio = static_cast<float>(m_currentScreenWidth) /
                           static_cast<float>(std::max(1, m_currentScreenHeight));
    // True for a screen that is narrower in proportion than the default, such as 4:3 against 16:9.
    return m_currentAspectRatio < m_defaultAspectRatio;
}

void GuessTheAnimalGameManager::ScaleUI() {
    if (m_currentAspectRatio <= 0.0f) {
        return;
    }
    // With a default ratio of 1.6 and a screen ratio of 1.28, f is 1.25 and the answer cells grow
    // by a quarter. The sizes are multiplied in place, so a second call would enlarge them again.
    const float f = m_defaultAspectRatio / m_currentAspectRatio;
    if (m_isEnlargeAspect) {
        if (engine::GridLayoutGroup* grid = m_gridParent.Get()) {
            grid->SetCellSize(grid->CellSize() * f);
            grid->SetSpacing({55.0f, 0.0f});
        }
        if (engine::Button* replay = m_replayButton.Get()) {
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&replay->GetTransform())) {
                engine::Vector2 at = rect->AnchoredPosition();
                rect->SetAnchoredPosition({at.x, at.y * f});
                rect->SetLocalScale(rect->LocalScale() * f);
            }
        }
    }
    // Unlike the grid and the replay button, the instruction is moved on wider screens too, where
    // f is below 1 and brings it closer to its anchor.
    if (engine::GameObject* instruction = m_instructionSprite.Get()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&instruction->GetTransform())) {
            engine::Vector2 at = rect->AnchoredPosition();
            rect->SetAnchoredPosition({at.x, at.y * f});
        }
    }
}

void GuessTheAnimalGameManager::ShowWhiteCover(bool show) {
    if (engine::Animator* cover = m_whiteOutScreen.Get()) {
        cover->GetGameObject().SetActive(show);
    }
}

void GuessTheAnimalGameManager::ShowWaveform(bool show) {
    if (GuessTheAnimalWaveform* waveform = m_waveform.Get()) {
        waveform->GetGameObject().SetActive(show);
    }
}

void GuessTheAnimalGameManager::ShowReplayCover(bool show) {
    if (engine::GameObject* cover = m_replayButtonCover.Get()) {
        cover->SetActive(show);
    }
}

void GuessTheAnimalGameManager::SetReplayInteractable(bool interactable) {
    if (engine::Button* replay = m_replayButton.Get()) {
        replay->SetInteractable(interactable);
    }
}

void GuessTheAnimalGameManager::SetLevelButtonsInteractable(bool interactable) {
    // Works on the current round's list, so it has no effect before LoadQuestion has filled it for
    // the first time.
    for (const auto& button : m_currentButtonList) {
        if (button && button->GetButtonComponent()) {
            button->GetButtonComponent()->SetInteractable(interactable);
        }
    }
}

// Builds and opens one round. The hint timer stays paused and the answers locked until the new
// round is in place and the cover has gone. The first round additionally plays the spoken question
// and waits 1.5 s for it instead of 0.5 s.
engine::Routine GuessTheAnimalGameManager::DelayGenerationCO(bool firstQuestion) {
    if (GuessTheAnimalIdleTimer* timer = m_hintTimer.Get()) {
        timer->SetPause(true);
    }
    SetLevelButtonsInteractable(false);
    SetReplayInteractable(false);
    ShowWhiteCover(true);
    // Waits for the whole build, including its one-second pause, before m_levelGenerated is read.
    co_await GenerateQuestion();
    if (!m_levelGenerated) {
        co_return; // nothing to ask: GenerateQuestion said why
    }
    if (firstQuestion) {
        if (engine::Image* whiteOut = m_whiteOut.Get()) {
            whiteOut->GetGameObject().SetActive(false);
        }
    }
    if (engine::Animator* cover = m_whiteOutScreen.Get()) {
        cover->SetBool(kFadeOut, true);
    }
    co_await engine::WaitSeconds(0.3);
    ShowWhiteCover(false);
    if (firstQuestion) {
        if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
            voices->PlayLanguageSpecificSound(EGameLanguageSoundType::ANIMAL_SOUND_WHICH_ANIMAL);
        }
        co_await engine::WaitSeconds(1.5);
    } else {
        co_await engine::WaitSeconds(0.5);
    }
    SetLevelButtonsInteractable(true);
    // The round's sound runs as the replay routine, so an answer given while it plays stops it
    // like any replay.
    m_replayRoutine = StartRoutine(ReplayHintSoundCO());
    // Reads the member at each check, not a copy of the handle, so the wait also ends when
    // CheckAnswer stops the sound and clears the handle.
    auto soundPlays = [this] { return IsRunning(m_replayRoutine); };
    co_await engine::WaitWhile(soundPlays);
    if (GuessTheAnimalIdleTimer* timer = m_hintTimer.Get()) {
        timer->ResetTimer();
        timer->SetPause(false);
    }
}

engine::Routine GuessTheAnimalGameManager::GenerateQuestion() {
    // Remembered before the target is cleared, because DrawRound needs it to avoid asking for the
    // same animal twice running.
    const AnimalClass* previous = m_targetAnimalClass;
    m_levelGenerated = false;
    // A round starts from empty lists; answers of earlier rounds never linger.
    m_categoryChoiceList.clear();
    m_currentChoiceList.clear();
    m_targetAnimalClass = nullptr;
    const SO_GuessTheAnimal* animals = m_animalSOList.get();
    if (!animals) {
        engine::Log::Error("GuessTheAnimalGameManager: no animal asset (m_animalSOList) is set");
        co_return;
    }

    RoundDraw draw = DrawRound(*animals, m_choiceCount, previous);
    m_categoryChoiceList = std::move(draw.categories);
    m_currentChoiceList = std::move(draw.choices);
    m_targetAnimalClass = draw.target;
    if (!m_targetAnimalClass) {
        engine::Log::Error("GuessTheAnimalGameManager: the animal asset has no animals to ask for");
        co_return;
    }

    co_await engine::WaitSeconds(1.0);
    // The old answers stay in the grid during the pause above and are replaced here; LoadQuestion
    // sets the flag that the wait below looks for.
    LoadQuestion();
    auto generated = [this] { return m_levelGenerated; };
    co_await engine::WaitUntil(generated);
}

// Draws a round in three steps: distinct categories, one animal for each, then the target among
// those animals. It works on its arguments and returns the result, leaving the manager's own lists
// to GenerateQuestion.
RoundDraw GuessTheAnimalGameManager::DrawRound(const SO_GuessTheAnimal& animals, int choiceCount,
                                               const AnimalClass* previous) {
    RoundDraw draw;
    // Distinct categories, each entry as likely as in a draw that repeats until a new one comes
    // up, but drawn only among the entries still new so it ends with too few categories.
    while (static_cast<int>(draw.categories.size()) < choiceCount) {
        // Holds entry indices, not categories. With entries Bark, Bark and Roar, Bark has two
        // chances in three on the first draw; once it is drawn, both its entries drop out and Roar
        // is certain next.
        std::vector<int> fresh;
        for (int i = 0; i < animals.GetListCount(); ++i) {
            const EAnimalCategory category = animals.GetCategory(i);
            if (std::find(draw.categories.begin(), draw.categories.end(), category) ==
                draw.categories.end()) {
                fresh.push_back(i);
            }
        }
        if (fresh.empty()) {
            engine::Log::WarningF(
                "GuessTheAnimalGameManager: the animal asset has {} categories for {} "
                "answers; the round offers fewer",
                draw.categories.size(), choiceCount);
            break;
        }
        // Using the result as an index relies on Range leaving out its upper limit: 4 entries give
        // 0 to 3.
        const int pick = fresh[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(fresh.size())))];
        draw.categories.push_back(animals.GetCategory(pick));
    }
    for (EAnimalCategory category : draw.categories) {
        // A category that yields no animal is skipped, so a round can have fewer answers than
        // categories. The animals chosen so far are passed along with each request.
        if (const AnimalClass* animal = animals.GetRandomAnimalFromList(category, draw.choices)) {
            draw.choices.push_back(animal);
        }
    }
    // Never the previous round's target, unless it is the only animal there is.
    std::vector<const AnimalClass*> targets;
    for (const AnimalClass* animal : draw.choices) {
        // Compared by address. In the first round previous is normally null and excludes nothing.
        if (animal != previous) {
            targets.push_back(animal);
        }
    }
    if (targets.empty()) {
        targets = draw.choices;
    }
    // With no choices at all there is no target to draw, and GenerateQuestion reports the error.
    if (!targets.empty()) {
        draw.target = targets[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(targets.size())))];
    }
    return draw;
}

void GuessTheAnimalGameManager::LoadQuestion() {
    m_currentButtonList.clear();
    engine::GridLayoutGroup* grid = m_gridParent.Get();
    if (!grid) {
        engine::Log::Error("GuessTheAnimalGameManager: no answer grid (m_gridParent) is set");
        return;
    }
    engine::Transform& parent = grid->GetTransform();
    // Existing children of the grid are reused before new ones are made. With 2 children and 4
    // choices, the first two answers take over the children and the other two are copied from the
    // prefab.
    for (std::size_t i = 0; i < m_currentChoiceList.size(); ++i) {
        GuessTheAnimalButton* button = nullptr;
        if (i < parent.ChildCount()) {
            engine::GameObject& child = parent.GetChild(i)->GetGameObject();
            child.SetActive(true);
            button = child.GetComponent<GuessTheAnimalButton>();
        } else if (m_animalSoundLevelPrefab && m_animalSoundLevelPrefab->Root()) {
            engine::GameObject* copy =
                engine::Instantiate(*m_animalSoundLevelPrefab->Root(), &parent);
            button = copy ? copy->GetComponent<GuessTheAnimalButton>() : nullptr;
        }
        if (!button) {
            engine::Log::Error(
                "GuessTheAnimalGameManager: an answer has no GuessTheAnimalButton; check "
                "m_animalSoundLevelPrefab and the grid's children");
            continue;
        }
        button->SetAnimalReference(m_currentChoiceList[i]);
        if (engine::Button* control = button->GetButtonComponent()) {
            // A reused button still carries the listener of an earlier round; without this, one
            // click would check the answer more than once.
            control->OnClick().RemoveAllListeners();
            // The listener holds a reference instead of a bare pointer, so a click on a button
            // that has been destroyed is ignored.
            engine::Ref<GuessTheAnimalButton> target(button);
            control->OnClick().AddListener([this, target] {
                if (target) {
                    CheckAnswer(target.Get());
                }
            });
        }
        m_currentButtonList.emplace_back(button);
    }
    // New answers wait, like the old ones, until the round's cover is gone.
    SetLevelButtonsInteractable(false);
    // A grid kept from a larger round shows only this round's answers.
    for (std::size_t i = m_currentChoiceList.size(); i < parent.ChildCount(); ++i) {
        parent.GetChild(i)->GetGameObject().SetActive(false);
    }
    m_interactable = true;
    // Releases the wait in GenerateQuestion, so the buttons and their listeners have to be ready
    // by now.
    m_levelGenerated = true;
    m_isWon = false;
    ++m_roundCount;
}

// Handles a click on an answer. It first ends any sound in progress, then leaves the verdict and
// its timing to CheckAnswerCO.
void GuessTheAnimalGameManager::CheckAnswer(GuessTheAnimalButton* button) {
    if (!button) {
        return;
    }
    // Stopping ReplayHintSoundCO below keeps its closing steps from running, so they are done
    // here: the flag, the replay button, the waveform and the cover would otherwise stay as they
    // are during playback.
    m_interactable = true;
    SetReplayInteractable(true);
    if (GuessTheAnimalWaveform* waveform = m_waveform.Get()) {
        waveform->ResetWaveForm();
    }
    ShowWaveform(false);
    ShowReplayCover(true);
    if (AudioHandler* audio = Audio()) {
        audio->StopChannel(EAudioChannel::SFX);
    }
    StopRoutine(m_replayRoutine);
    m_replayRoutine = {};
    // Compares addresses, not names. The null test keeps a button without an animal from matching
    // an unset target.
    const bool isCorrect = button->GetAnimalReference() != nullptr &&
                           button->GetAnimalReference() == m_targetAnimalClass;
    StartRoutine(CheckAnswerCO(engine::Ref<GuessTheAnimalButton>(button), isCorrect));
    if (GuessTheAnimalIdleTimer* timer = m_hintTimer.Get()) {
        timer->ResetTimer();
    }
}

// The button comes as a reference because it may be destroyed during the waits; the verdict is
// settled beforehand and does not depend on it.
engine::Routine GuessTheAnimalGameManager::CheckAnswerCO(engine::Ref<GuessTheAnimalButton> button,
                                                         bool isCorrect) {
    // Blocks replay and animal sounds while the outcome is shown, even though CheckAnswer has just
    // made the replay button clickable.
    m_interactable = false;
    SetLevelButtonsInteractable(false);
    AudioHandler* audio = Audio();
    if (isCorrect) {
        if (audio) {
            audio->Play(m_correctSFX);
        }
        if (button) {
            button->ShowCorrect();
        }
        m_isWon = true;
        SetReplayInteractable(false);
        // Together with the 3.5 s of the win screen, the next round begins to build 4.5 s after a
        // right answer.
        co_await engine::WaitSeconds(1.0);
        co_await ShowWinScreenCO();
        StartRoutine(DelayGenerationCO(false));
        co_return;
    }
    if (audio) {
        audio->Play(m_wrongSFX);
    }
    if (button) {
        button->ShowIncorrect();
    }
    // When several tries are allowed, a wrong answer locks the buttons for one second and the same
    // round goes on. Otherwise the right answer is revealed and a new round follows.
    if (!m_oneTry) {
        co_await engine::WaitSeconds(1.0);
        m_interactable = true;
        SetLevelButtonsInteractable(true);
        co_return;
    }
    for (const auto& other : m_currentButtonList) {
        // Finds the answer by the same address comparison as CheckAnswer and stops at the first
        // match.
        if (other && other->GetAnimalReference() == m_targetAnimalClass) {
            other->ShowCorrect();
            break;
        }
    }
    co_await engine::WaitSeconds(1.0);
    StartRoutine(DelayGenerationCO(false));
}

engine::Routine GuessTheAnimalGameManager::ShowWinScreenCO() {
    if (AudioHandler* audio = Audio()) {
        audio->Play(EAudioClip::GAME_COMPLETE);
    }
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    m_winAnim = VictoryAnimation::Create(m_WinAnimSpawnPosition.Get());
    if (VictoryAnimation* win = m_winAnim.Get()) {
        win->PlayVictoryAnim(true);
    }
    co_await engine::WaitSeconds(3.5);
    // The animation may already be gone after the wait, so the reference is checked again before
    // its object is destroyed.
    if (VictoryAnimation* win = m_winAnim.Get()) {
        engine::Destroy(&win->GetGameObject());
    }
    m_winAnim = nullptr;
}

// Shows the cover for 0.3 s, fades it for another 0.3 s and hides it, without touching the round.
engine::Routine GuessTheAnimalGameManager::WhiteoutCO() {
    ShowWhiteCover(true);
    co_await engine::WaitSeconds(0.3);
    if (engine::Animator* cover = m_whiteOutScreen.Get()) {
        cover->SetBool(kFadeOut, true);
    }
    co_await engine::WaitSeconds(0.3);
    ShowWhiteCover(false);
}

// Shuffles by drawing at random without putting back. This empties m_currentChoiceList, so
// afterwards the returned vector alone holds the choices.
std::vector<const AnimalClass*> GuessTheAnimalGameManager::RandomizeOrder() {
    std::vector<const AnimalClass*> order;
    while (!m_currentChoiceList.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(m_currentChoiceList.size()));
        order.push_back(m_currentChoiceList[static_cast<std::size_t>(pick)]);
        m_currentChoiceList.erase(m_currentChoiceList.begin() + pick);
    }
    return order;
}

// Plays the target's sound and animates the waveform for its length. Both the opening of a round
// and the replay button use it, and CheckAnswer may stop it at any wait.
engine::Routine GuessTheAnimalGameManager::ReplayHintSoundCO() {
    ShowReplayCover(false);
    ShowWaveform(true);
    SetReplayInteractable(false);
    m_interactable = false;
    // Without a target the fallback clip is not played; it merely gives the waveform something to
    // work with.
    const EAudioClip clip =
        m_targetAnimalClass ? m_targetAnimalClass->AnimalSFX : EAudioClip::THEMESONG;
    AudioHandler* audio = Audio();
    float timer = 0.0f;
    if (m_targetAnimalClass && audio) {
        audio->Play(clip);
        timer = audio->GetAudioLength(clip);
    }
    // Runs at least once, even with a length of 0. A clip of 0.25 s with frames of 0.1 s takes
    // three passes: 0.25, 0.15 and 0.05, then the timer is negative.
    while (timer >= 0.0f) {
        if (GuessTheAnimalWaveform* waveform = m_waveform.Get()) {
            waveform->UpdateWaveForm(clip);
        }
        co_await engine::EndOfFrame();
        timer -= engine::Time::DeltaTime();
    }
    m_interactable = true;
    // Once the round is won, the replay button stays off until a later round's sound has finished.
    SetReplayInteractable(!m_isWon);
    if (GuessTheAnimalWaveform* waveform = m_waveform.Get()) {
        waveform->ResetWaveForm();
    }
    ShowWaveform(false);
    ShowReplayCover(true);
}

void GuessTheAnimalGameManager::ReplayHintSound() {
    if (!m_interactable) {
        return;
    }
    // Stored so that CheckAnswer can stop a replay just as it stops the round's first sound.
    m_replayRoutine = StartRoutine(ReplayHintSoundCO());
    if (GuessTheAnimalIdleTimer* timer = m_hintTimer.Get()) {
        timer->ResetTimer();
    }
}

void GuessTheAnimalGameManager::PlaySound(EAudioClip sfxClip) {
    if (!m_interactable) {
        return;
    }
    m_playSoundRoutine = StartRoutine(PlaySoundCO(sfxClip));
}

engine::Routine GuessTheAnimalGameManager::PlaySoundCO(EAudioClip sfxClip) {
    m_interactable = false;
    if (AudioHandler* audio = Audio()) {
        audio->Play(sfxClip);
    }
    // The lock lasts a fixed second, whatever the length of the clip.
    co_await engine::WaitSeconds(1.0);
    m_interactable = true;
}

void GuessTheAnimalGameManager::ResetBGMVolume() {
    if (AudioHandler* audio = Audio()) {
        // Takes the volume from the save data, not from the value read in OnCreated, so a setting
        // saved during the game is the one that comes back.
        audio->SetChannelVolume(EAudioChannel::BGM, SaveData_v01::GetInstance().bgmVolume());
    }
}

void GuessTheAnimalGameManager::StopAnimalSFX() {
    if (AudioHandler* audio = Audio()) {
        // Stops the whole effects channel, not one particular clip.
        audio->StopChannel(EAudioChannel::SFX);
    }
}

} // namespace Pemlo::GuessTheAnimal
