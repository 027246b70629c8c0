/*
 * Measures a board slot's rectangle once at creation, for the slicer to read later, and reports a
 * placed piece to the game. A later change of the rectangle does not reach the stored sizes.
 */
#include "app/games/puzzles/jigsaw/PuzzleSlotScript.h"

#include "app/games/puzzles/jigsaw/PuzzleEvents.h"
#include "app/games/puzzles/jigsaw/PuzzleGameManager.h"
#include "engine/core/GameObject.h"
#include "framework/events/EventManager.h"

namespace Pemlo::PuzzleGame {

ENGINE_REGISTER(PuzzleSlotScript)

void PuzzleSlotScript::OnCreated() {
    Component::OnCreated();
    // An image assigned in the template wins over the one found on the object.
    if (!m_puzzleSlotImage) {
        m_puzzleSlotImage = GetGameObject().GetComponent<engine::Image>();
    }
    Measure();
}

engine::RectTransform* PuzzleSlotScript::rectTransform() {
    if (!m_rectTransform) {
        // Stays null when the object's transform is not a RectTransform; Measure then leaves the
        // sizes at 0.
        m_rectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform());
    }
    return m_rectTransform.Get();
}

void PuzzleSlotScript::Measure() {
    engine::RectTransform* rect = rectTransform();
    if (!rect) {
        return;
    }
    const engine::Vector2 size = rect->Size();
    m_imageWidth = size.x;
    m_imageHeight = size.y;
    m_leftCornerPosX = rect->OffsetMin().x;
}

void PuzzleSlotScript::Init(int index, std::shared_ptr<engine::Sprite> slotSprite) {
    slotIndex = index;
    if (engine::Image* slot = m_puzzleSlotImage.Get()) {
        slot->SetSprite(std::move(slotSprite));
    }
}

void PuzzleSlotScript::SetPuzzlePiecePlaced(int indexInScroll) {
    // Stored before the event is raised, so that its handlers can read the index. Without a
    // manager the event still goes out.
    if (PuzzleGameManager* manager = PuzzleGameManager::GetInstance()) {
        manager->placedPieceIndex = indexInScroll;
    }
    Kavri::EventManager::AddEvent(EventPlacePuzzlePiece{});
}

} // namespace Pemlo::PuzzleGame
