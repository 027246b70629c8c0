#pragma once

#include "app/games/puzzles/guess_animal/AnimalClass.h"
#include "app/games/puzzles/guess_animal/EAnimalCategory.h"
#include "app/games/puzzles/guess_animal/SO_GuessTheAnimal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "framework/audio/EAudioClip.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

#include "app/core/kit/VictoryAnimation.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalButton.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalIdleTimer.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalWaveform.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

namespace Pemlo::GuessTheAnimal {

// Runs guess the animal without end: each round plays a hidden animal's sound and offers
// m_choiceCount pictured animals of different sound categories. Every round starts from empty
// lists, and every draw picks among what is left, so too small an asset gives fewer answers
// (with a warning), never a hang. The music is turned down while the game runs, never up, and
// is given back its saved volume when the scene goes.
// One round's draw: distinct categories, one animal of each, and the target among them.
struct RoundDraw {
    std::vector<EAnimalCategory> categories;
    std::vector<const AnimalClass*> choices;
    const AnimalClass* target = nullptr;
};

class GuessTheAnimalGameManager : public Kavri::SceneSingleton<GuessTheAnimalGameManager> {
    ENGINE_OBJECT(GuessTheAnimalGameManager, Kavri::SceneSingleton<GuessTheAnimalGameManager>,
                  "Pemlo::GuessTheAnimal::GuessTheAnimalGameManager")
public:
    GuessTheAnimalGameManager() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    // The replay button's action: the round's sound again, unless a sound plays.
    void ReplayHintSound();
    void PlaySound(Kavri::AudioManager::EAudioClip sfxClip);
    // The music back to the saved volume.
    void ResetBGMVolume();
    void StopAnimalSFX();
    engine::Button* GetReplayButton() const { return m_replayButton.Get(); }
    std::shared_ptr<engine::Sprite> GetCorrectSprite() const { return m_correctIcon; }
    std::shared_ptr<engine::Sprite> GetWrongSprite() const { return m_wrongIcon; }

    // Up to `choiceCount` answers of different categories, fewer (with a warning) when the asset
    // has fewer categories; the target is never `previous` unless nothing else was drawn.
    static RoundDraw DrawRound(const SO_GuessTheAnimal& animals, int choiceCount,
                               const AnimalClass* previous);

    // The scene's one-try switch, for tools and tests.
    void setOneTry(bool oneTry) { m_oneTry = oneTry; }
    // The round as it stands, for tests and tools.
    const AnimalClass* targetAnimal() const { return m_targetAnimalClass; }
    const std::vector<const AnimalClass*>& currentChoices() const { return m_currentChoiceList; }
    const std::vector<EAnimalCategory>& currentCategories() const { return m_categoryChoiceList; }
    std::vector<GuessTheAnimalButton*> currentButtons() const;
    bool interactable() const { return m_interactable; }
    bool levelGenerated() const { return m_levelGenerated; }
    bool isWon() const { return m_isWon; }
    int roundCount() const { return m_roundCount; }
    bool isEnlargeAspect() const { return m_isEnlargeAspect; }
    VictoryAnimation* winAnimation() const;
    GuessTheAnimalWaveform* waveform() const { return m_waveform.Get(); }
    GuessTheAnimalIdleTimer* hintTimer() const { return m_hintTimer.Get(); }

private:
    void CheckAnswer(GuessTheAnimalButton* button);
    engine::Routine CheckAnswerCO(engine::Ref<GuessTheAnimalButton> button, bool isCorrect);
    engine::Routine ShowWinScreenCO();
    engine::Routine GenerateQuestion();
    void LoadQuestion();
    engine::Routine DelayGenerationCO(bool firstQuestion = false);
    engine::Routine WhiteoutCO();
    std::vector<const AnimalClass*> RandomizeOrder();
    bool CheckAspectRatio();
    void ScaleUI();
    void SetLevelButtonsInteractable(bool interactable);
    engine::Routine PlaySoundCO(Kavri::AudioManager::EAudioClip sfxClip);
    engine::Routine ReplayHintSoundCO();
    void ShowWhiteCover(bool show);
    void ShowWaveform(bool show);
    void ShowReplayCover(bool show);
    void SetReplayInteractable(bool interactable);
    bool IsRunning(const engine::RoutineHandle& handle) const;

    std::shared_ptr<SO_GuessTheAnimal> m_animalSOList;
    int m_choiceCount = 4;
    // A wrong answer shows the right one and moves on.
    bool m_oneTry = false;
    // The music's volume while the game runs, when the saved volume is not lower.
    float m_bgmVolDuringGameplay = 0.2f;
    Kavri::AudioManager::EAudioClip m_correctSFX = Kavri::AudioManager::EAudioClip::MATCH_POSITIVE;
    Kavri::AudioManager::EAudioClip m_wrongSFX = Kavri::AudioManager::EAudioClip::MATCH_NEGATIVE;
    std::shared_ptr<engine::Sprite> m_correctIcon;
    std::shared_ptr<engine::Sprite> m_wrongIcon;
    engine::Ref<engine::GridLayoutGroup> m_gridParent;
    std::shared_ptr<engine::Template> m_animalSoundLevelPrefab;
    engine::Ref<engine::GameObject> m_levelSection;
    engine::Ref<engine::GameObject> m_instructionSprite;
    engine::Ref<engine::Button> m_replayButton;
    engine::Ref<engine::GameObject> m_replayButtonCover;
    engine::Ref<GuessTheAnimalWaveform> m_waveform;
    engine::Ref<GuessTheAnimalIdleTimer> m_hintTimer;
    // The white cover between rounds; its bool "FadeOut" fades it away.
    engine::Ref<engine::Animator> m_whiteOutScreen;
    // Covers the scene until the first round is ready.
    engine::Ref<engine::Image> m_whiteOut;
    // Parent of the win display (the built-in victory template).
    engine::Ref<engine::Transform> m_WinAnimSpawnPosition;
    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;

    // Runtime state.
    engine::Ref<VictoryAnimation> m_winAnim;
    int m_currentScreenWidth = 0;
    int m_currentScreenHeight = 0;
    float m_defaultAspectRatio = 0.0f;
    float m_currentAspectRatio = 0.0f;
    bool m_isEnlargeAspect = false;
    const AnimalClass* m_targetAnimalClass = nullptr;
    std::vector<EAnimalCategory> m_categoryChoiceList;
    std::vector<const AnimalClass*> m_currentChoiceList;
    std::vector<engine::Ref<GuessTheAnimalButton>> m_currentButtonList;
    bool m_interactable = false;
    bool m_levelGenerated = false;
    bool m_isWon = false;
    engine::RoutineHandle m_replayRoutine;
    engine::RoutineHandle m_playSoundRoutine;
    int m_roundCount = 0;
    int m_savedTargetFrameRate = 0;

    ENGINE_FIELDS(m_animalSOList, m_choiceCount, m_oneTry, m_bgmVolDuringGameplay, m_correctSFX,
                  m_wrongSFX, m_correctIcon, m_wrongIcon, m_gridParent, m_animalSoundLevelPrefab,
                  m_levelSection, m_instructionSprite, m_replayButton, m_replayButtonCover,
                  m_waveform, m_hintTimer, m_whiteOutScreen, m_whiteOut, m_WinAnimSpawnPosition,
                  m_defaultScreenWidth, m_defaultScreenHeight)
    ENGINE_METHODS(ReplayHintSound, ResetBGMVolume, StopAnimalSFX)
};

} // namespace Pemlo::GuessTheAnimal
