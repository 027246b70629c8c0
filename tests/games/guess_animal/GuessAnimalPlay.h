#pragma once

// What the guess-the-animal tests share: the game opened from the carousel, its manager, and a
// child's moves (wait for the round, tap an answer by its picture, tap the replay pill).

#include "app/games/puzzles/guess_animal/GuessTheAnimalButton.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalGameManager.h"
#include "tests/games/GameTestKit.h"

#include <memory>

namespace Pemlo::gametest::guess {

using GuessTheAnimal::GuessTheAnimalButton;
using GuessTheAnimal::GuessTheAnimalGameManager;

inline GuessTheAnimalGameManager* Manager() {
    return engine::FindObjectOfType<GuessTheAnimalGameManager>();
}

// The answers of the round on screen, in grid order.
inline std::vector<GuessTheAnimalButton*> Answers() {
    GuessTheAnimalGameManager* manager = Manager();
    return manager ? manager->currentButtons() : std::vector<GuessTheAnimalButton*>{};
}

inline bool AnswersTakeTaps() {
    auto answers = Answers();
    return !answers.empty() &&
           std::all_of(answers.begin(), answers.end(), [](GuessTheAnimalButton* b) {
               return b->GetButtonComponent() && b->GetButtonComponent()->IsInteractable() &&
                      b->GetGameObject().ActiveInHierarchy();
           });
}

// The answer whose animal makes the round's sound (what the child hears), or one that does not.
inline GuessTheAnimalButton* Answer(bool right) {
    GuessTheAnimalGameManager* manager = Manager();
    for (GuessTheAnimalButton* button : Answers()) {
        if ((button->GetAnimalReference() == manager->targetAnimal()) == right) {
            return button;
        }
    }
    return nullptr;
}

class GuessSession {
public:
    explicit GuessSession(GameSessionOptions options = {})
        : session(std::make_unique<GameSession>(EMiniGame::ANIMAL_SOUND, options)) {}

    // Into the game from the carousel, then until the round's answers take taps.
    ::testing::AssertionResult Open() {
        if (auto entered = session->EnterFromCarousel(); !entered) {
            return entered;
        }
        return WaitForRound();
    }
    ::testing::AssertionResult WaitForRound(int maxFrames = 900) {
        if (!session->StepUntil([] { return AnswersTakeTaps(); }, maxFrames)) {
            return ::testing::AssertionFailure() << "the round's answers never took taps";
        }
        return ::testing::AssertionSuccess();
    }
    void TapAnswer(GuessTheAnimalButton& button) { session->Tap(button.GetGameObject()); }

    std::unique_ptr<GameSession> session;
};

} // namespace Pemlo::gametest::guess
