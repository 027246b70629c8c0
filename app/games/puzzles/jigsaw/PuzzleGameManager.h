#pragma once

#include "app/core/kit/EGameDifficulty.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/games/puzzles/jigsaw/PuzzleEvents.h"
#include "app/games/puzzles/jigsaw/PuzzlePiecesManager.h"
#include "app/games/puzzles/jigsaw/PuzzleSlotsManager.h"
#include "app/games/puzzles/jigsaw/SCustomScrollRect.h"
#include "app/games/puzzles/jigsaw/SPuzzlePieceSpawn.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo::PuzzleGame {

// Runs the jigsaw: the difficulty window, a picture shown whole and cut, the tray the pieces fly
// into, the placements and the win, then the next picture of the same difficulty. The tray's
// entries always name the pieces that sit on them, also while pieces are still moving. A
// difficulty chosen before its templates have loaded starts once they have; the picture draw
// takes what is left when there are too few pictures for "none of the last three".
class PuzzleGameManager : public Kavri::SceneSingleton<PuzzleGameManager> {
    ENGINE_OBJECT(PuzzleGameManager, Kavri::SceneSingleton<PuzzleGameManager>,
                  "Pemlo::PuzzleGame::PuzzleGameManager")
public:
    static constexpr int kRecentPictures = 3;

    PuzzleGameManager() = default;

    // The scene's manager, or null without a log line (pieces and slots outside a game).
    static PuzzleGameManager* Find();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // A picture index from 0 to count - 1 that is not in `recent`; with too few pictures for
    // that, one that is not `last` (unless there is only one). -1 for no pictures.
    static int DrawPicture(int count, const std::vector<int>& recent, int last);

    void SetGameDifficulty(EGameDifficulty difficulty);
    void OnClickReturnToDifficultyMenu();

    // Called by the pieces.
    void AddPuzzlePieceToList(engine::GameObject* piece);
    void RemovePuzzlePieceFromList(engine::GameObject* piece);
    void CheckRectIndexOccupied(int selectedIndex);
    void UpdateScrollIndex(int scrollIndex, PuzzlePieceScript* piece);
    void OnPlacePuzzlePiece(const EventPlacePuzzlePiece& evt);

    engine::Transform* puzzleSlotTransform() const { return m_puzzleSlotTransform.Get(); }
    bool isUsingEnlargedScale() const { return m_isUsingEnlargedScale; }

    // State for tests and tools.
    EGameDifficulty selectedDifficulty() const { return m_selectedDifficulty; }
    const std::vector<SCustomScrollRect>& scrollEntries() const { return m_scrollRectPieces; }
    std::vector<PuzzlePieceScript*> trayPieces() const;
    const std::vector<int>& recentPictures() const { return m_puzzleIndexList; }
    float averagePieceHeight() const { return m_averagePieceHeight; }
    engine::RectTransform* scrollContent() const { return m_scrollContentRect.Get(); }
    engine::GameObject* board() const { return m_puzzleBoard.Get(); }
    engine::GameObject* picture() const { return m_puzzleGO.Get(); }
    PuzzleSlotsManager* slotsManager() const { return m_puzzleSlotsManager.Get(); }
    VictoryAnimation* victoryAnimation() const { return m_victoryAnimation.Get(); }
    bool loaded() const { return m_loadsRequested > 0 && m_loadsCompleted >= m_loadsRequested; }
    std::size_t pictureCount() const { return m_puzzleSelectionGOList.size(); }
    int solvedCount() const { return m_solvedCount; }
    // The pieces are in the tray and take drags.
    bool playing() const { return m_playing; }

    // The parent of a dragged piece.
    engine::Ref<engine::Transform> puzzleCanvas;
    // The tray index of the piece placed last.
    int placedPieceIndex = 0;

private:
    void SetupPuzzle();
    engine::Routine SetupWhenLoadedCO();
    void SetAspectRatioBoard();
    void SelectRandomPuzzle();
    bool SetPuzzlePiecesFromDifficulty();
    void PerformCanvasTransitions(bool enable);
    void ClearExistingPuzzle();
    void InitScrollRect();
    void MoveScrollPiecesUp();
    void OnContentLoadAssetsComplete();
    engine::Routine SliceImageCO();
    engine::Routine MovePiecesToScrollRectCO();
    engine::Routine PlayPuzzleBoardAnimCO();
    engine::Routine ShowVictoryScreenCO();
    engine::Routine ReloadPuzzleCO();
    engine::Vector3 EntryPosition(int index) const;
    void ReleaseLoads();

    std::vector<engine::ContentRef> m_puzzleSelectionArray;
    std::vector<SPuzzlePieceSpawn> m_puzzlePieces;
    engine::Ref<engine::GameObject> m_difficultyPanelsGO;
    engine::Ref<engine::GameObject> m_puzzleCanvasGO;
    engine::Ref<engine::GameObject> m_defaultPuzzleBoardGO;
    engine::Ref<engine::GameObject> m_enlargedPuzzleBoardGO;
    engine::Ref<engine::GameObject> m_whiteScreenReloadGO;
    engine::Ref<engine::GameObject> m_returnToMainMenuBtnGO;
    engine::Ref<engine::GameObject> m_returnToDifficultyBtnGO;
    // Parent of the win display (the built-in victory template).
    engine::Ref<engine::Transform> m_victoryAnimationSpawnPosition;
    engine::Ref<engine::RectTransform> m_scrollContentRect;
    // Seconds the whole picture shows before it is cut.
    float m_showCompletePuzzleDuration = 3.0f;
    // UI units between two tray entries.
    float m_spaceBetweenPieces = 20.0f;
    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;

    // Runtime state.
    engine::Ref<engine::Transform> m_puzzleSlotTransform;
    bool m_isUsingEnlargedScale = false;
    std::vector<std::shared_ptr<engine::Template>> m_puzzleSelectionGOList;
    std::vector<std::shared_ptr<engine::Template>> m_difficultyPiecesGOList;
    std::vector<std::shared_ptr<engine::Template>> m_difficultySlotsGOList;
    std::vector<engine::Ref<engine::GameObject>> m_puzzlePiecesGOList;
    std::vector<int> m_puzzleIndexList;
    EGameDifficulty m_selectedDifficulty = EGameDifficulty::NONE;
    engine::Ref<PuzzlePiecesManager> m_puzzlePiecesManager;
    engine::Ref<PuzzleSlotsManager> m_puzzleSlotsManager;
    engine::Ref<engine::GameObject> m_puzzleGO;
    engine::Ref<VictoryAnimation> m_victoryAnimation;
    engine::Ref<engine::GameObject> m_puzzleBoard;
    engine::Ref<engine::Animator> m_puzzleBoardAnim;
    float m_averagePieceHeight = 0.0f;
    std::vector<SCustomScrollRect> m_scrollRectPieces;
    std::vector<engine::ContentHandle<std::shared_ptr<engine::Template>>> m_loads;
    engine::ContentHandle<bool> m_contentInit;
    int m_loadsRequested = 0;
    int m_loadsCompleted = 0;
    int m_solvedCount = 0;
    int m_lastPicture = -1;
    bool m_playing = false;
    engine::RoutineHandle m_setupWait;

    ENGINE_FIELDS(m_puzzleSelectionArray, m_puzzlePieces, m_difficultyPanelsGO, m_puzzleCanvasGO,
                  m_defaultPuzzleBoardGO, m_enlargedPuzzleBoardGO, m_whiteScreenReloadGO,
                  m_returnToMainMenuBtnGO, m_returnToDifficultyBtnGO,
                  m_victoryAnimationSpawnPosition, m_scrollContentRect,
                  m_showCompletePuzzleDuration, m_spaceBetweenPieces, m_defaultScreenWidth,
                  m_defaultScreenHeight, puzzleCanvas)
    ENGINE_METHODS(OnClickReturnToDifficultyMenu)
};

} // namespace Pemlo::PuzzleGame
