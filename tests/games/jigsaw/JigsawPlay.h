#pragma once

// What the jigsaw tests share: the game opened from the carousel, a difficulty chosen with a
// tap, and a child's moves: drag the tray's top piece onto a slot.

#include "app/games/puzzles/jigsaw/ButtonSelectPuzzleDifficulty.h"
#include "app/games/puzzles/jigsaw/PuzzleGameManager.h"
#include "app/games/puzzles/jigsaw/PuzzlePieceScript.h"
#include "app/games/puzzles/jigsaw/PuzzleSlotScript.h"
#include "engine/core/ObjectQueries.h"
#include "tests/games/GameTestKit.h"

#include <memory>

namespace Pemlo::gametest::jigsaw {

using PuzzleGame::PuzzleGameManager;
using PuzzleGame::PuzzlePieceScript;
using PuzzleGame::PuzzleSlotScript;

inline PuzzleGameManager* Manager() {
    return engine::FindObjectOfType<PuzzleGameManager>();
}

inline engine::GameObject* DifficultyButton(EGameDifficulty difficulty) {
    for (auto* button : engine::FindObjectsOfType<PuzzleGame::ButtonSelectPuzzleDifficulty>()) {
        if (button->difficulty() == difficulty) {
            return &button->GetGameObject();
        }
    }
    return nullptr;
}

inline PuzzleSlotScript* SlotFor(const PuzzlePieceScript& piece) {
    PuzzleGameManager* manager = Manager();
    if (!manager || !manager->slotsManager()) {
        return nullptr;
    }
    for (PuzzleSlotScript* slot : manager->slotsManager()->slots()) {
        if (slot && slot->slotIndex == piece.pieceIndex()) {
            return slot;
        }
    }
    return nullptr;
}

inline PuzzleSlotScript* OtherSlotThan(const PuzzlePieceScript& piece) {
    for (PuzzleSlotScript* slot : Manager()->slotsManager()->slots()) {
        if (slot && slot->slotIndex != piece.pieceIndex()) {
            return slot;
        }
    }
    return nullptr;
}

inline PuzzlePieceScript* TrayPiece(std::size_t entry) {
    auto pieces = Manager()->trayPieces();
    return entry < pieces.size() ? pieces[entry] : nullptr;
}

class JigsawSession {
public:
    explicit JigsawSession(GameSessionOptions options = {})
        : session(std::make_unique<GameSession>(EMiniGame::PUZZLE, options)) {}

    ::testing::AssertionResult Open() {
        if (auto entered = session->EnterFromCarousel(); !entered) {
            return entered;
        }
        if (!session->StepUntil([] { return Manager() && Manager()->loaded(); }, 600)) {
            return ::testing::AssertionFailure()
                   << "the jigsaw's pictures and layouts never loaded";
        }
        return ::testing::AssertionSuccess();
    }
    // A tap on the difficulty's button, then until the pieces are in the tray.
    ::testing::AssertionResult Choose(EGameDifficulty difficulty) {
        engine::GameObject* button = DifficultyButton(difficulty);
        if (!button || !button->ActiveInHierarchy()) {
            return ::testing::AssertionFailure() << "no difficulty button on screen";
        }
        session->Tap(*button);
        return WaitForPlay();
    }
    ::testing::AssertionResult WaitForPlay() {
        if (!session->StepUntil([] { return Manager()->playing(); }, 60 * 20)) {
            return ::testing::AssertionFailure() << "the pieces never all reached the tray";
        }
        return ::testing::AssertionSuccess();
    }
    // The finger takes the piece and lets it go over the slot.
    void DragTo(PuzzlePieceScript& piece, engine::GameObject& target,
                engine::TouchPhase end = engine::TouchPhase::Ended) {
        session->Drag(GameSession::ScreenOf(piece.GetGameObject()), GameSession::ScreenOf(target),
                      14, 0, end);
        session->Step(2);
    }
    // A finger pulls the tray down beside its pieces until its top shows.
    void ScrollTrayToTop() {
        auto* viewport = engine::FindGameObject("Viewport");
        auto* rect =
            viewport ? dynamic_cast<engine::RectTransform*>(&viewport->GetTransform()) : nullptr;
        if (!rect) {
            return;
        }
        const auto corners = rect->GetWorldCorners();
        const engine::Vector2 low = GameSession::ScreenOf(corners[0]);
        const engine::Vector2 high = GameSession::ScreenOf(corners[2]);
        const float x = low.x + 6.0f;
        for (int i = 0; i < 3; ++i) {
            session->Drag({x, high.y - 10.0f}, {x, low.y + 10.0f}, 10);
            session->StepSeconds(0.5);
        }
    }
    // Every piece from the top of the tray onto its slot: the picture is whole.
    ::testing::AssertionResult SolveFromTheTop() {
        for (int guard = 0; Manager()->playing(); ++guard) {
            PuzzlePieceScript* piece = TrayPiece(0);
            PuzzleSlotScript* slot = piece ? SlotFor(*piece) : nullptr;
            if (!piece || !slot || guard > 30) {
                return ::testing::AssertionFailure()
                       << "the tray's top entry has no piece with a slot";
            }
            DragTo(*piece, slot->GetGameObject());
            if (piece->canDrag() && guard < 20) {
                ScrollTrayToTop(); // the child looks for the piece at the top of the tray
                continue;
            }
            if (piece->canDrag()) {
                return ::testing::AssertionFailure()
                       << "piece " << piece->pieceIndex() << " was not placed";
            }
            session->Step(4);
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<GameSession> session;
};

} // namespace Pemlo::gametest::jigsaw
