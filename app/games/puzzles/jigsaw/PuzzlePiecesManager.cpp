/*
 * Adds up the heights of a layout's pieces, has the slicer cut the picture into them, then hides
 * the picture. The count taken in OnCreated must be there before the average is worked out.
 */
#include "app/games/puzzles/jigsaw/PuzzlePiecesManager.h"

#include "app/games/puzzles/jigsaw/PuzzlePiecesSlicer.h"
#include "engine/core/GameObject.h"

namespace Pemlo::PuzzleGame {

ENGINE_REGISTER(PuzzlePiecesManager)

void PuzzlePiecesManager::OnCreated() {
    Component::OnCreated();
    piecesCount = static_cast<int>(m_puzzlePiecesList.size());
}

std::vector<PuzzlePieceScript*> PuzzlePiecesManager::pieces() const {
    std::vector<PuzzlePieceScript*> out;
    // Null entries stay in the list, because the slicer derives both region and number from the
    // position.
    for (const auto& piece : m_puzzlePiecesList) {
        out.push_back(piece.Get());
    }
    return out;
}

void PuzzlePiecesManager::SlicePuzzlePieces(engine::Image& image) {
    totalPiecesHeight = 0.0f;
    for (const auto& piece : m_puzzlePiecesList) {
        if (piece) {
            totalPiecesHeight += piece->imageHeight();
        }
    }
    // Four pieces of height 200 give 800 / 4 = 200.
    averagePiecesHeight =
        piecesCount > 0 ? totalPiecesHeight / static_cast<float>(piecesCount) : 0.0f;
    OnClickSliceImage(image);
}

void PuzzlePiecesManager::OnClickSliceImage(engine::Image& image) {
    PuzzlePiecesSlicer::GeneratePuzzlePieces(image, pieces(), m_xStartingPoint, m_horizontalCount,
                                             m_verticalCount);
    image.GetGameObject().SetActive(false);
}

} // namespace Pemlo::PuzzleGame
