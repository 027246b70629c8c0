#pragma once

#include "app/games/puzzles/jigsaw/PuzzlePieceScript.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Pemlo::PuzzleGame {

// On a pieces template: the pieces of one difficulty in layout order, and how to cut them.
class PuzzlePiecesManager : public engine::Component {
    ENGINE_OBJECT(PuzzlePiecesManager, engine::Component, "Pemlo::PuzzleGame::PuzzlePiecesManager")
public:
    PuzzlePiecesManager() = default;

    void OnCreated() override;

    // Cuts the picture into the pieces (which enrol with the game) and hides the picture.
    void SlicePuzzlePieces(engine::Image& image);
    // The same cut without the height sums.
    void OnClickSliceImage(engine::Image& image);

    std::vector<PuzzlePieceScript*> pieces() const;
    int piecesCount = 0;
    float totalPiecesHeight = 0.0f;
    // 0 for a layout without pieces.
    float averagePiecesHeight = 0.0f;

private:
    std::vector<engine::Ref<PuzzlePieceScript>> m_puzzlePiecesList;
    // Picture pixels from the picture's left edge to the anchors of the pieces.
    float m_xStartingPoint = 985.0f;
    int m_horizontalCount = 2;
    int m_verticalCount = 2;

    ENGINE_FIELDS(m_puzzlePiecesList, m_xStartingPoint, m_horizontalCount, m_verticalCount)
};

} // namespace Pemlo::PuzzleGame
