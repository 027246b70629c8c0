#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Pemlo::PuzzleGame {

// A place on the board; the piece with the same number belongs on it. Its rectangle (size and
// left edge) names the region of the picture it shows.
class PuzzleSlotScript : public engine::Component {
    ENGINE_OBJECT(PuzzleSlotScript, engine::Component, "Pemlo::PuzzleGame::PuzzleSlotScript")
public:
    PuzzleSlotScript() = default;

    void OnCreated() override;

    void Init(int index, std::shared_ptr<engine::Sprite> slotSprite);
    // Tells the manager which tray entry the placed piece came from and raises the placement.
    void SetPuzzlePiecePlaced(int indexInScroll);

    engine::RectTransform* rectTransform();
    engine::Image* image() const { return m_puzzleSlotImage.Get(); }
    float imageWidth() const { return m_imageWidth; }
    float imageHeight() const { return m_imageHeight; }
    float leftCornerPosX() const { return m_leftCornerPosX; }

    // The slot's number, from 1.
    int slotIndex = 0;

private:
    void Measure();

    engine::Ref<engine::Image> m_puzzleSlotImage;

    // Runtime state.
    engine::Ref<engine::RectTransform> m_rectTransform;
    float m_imageWidth = 0.0f;
    float m_imageHeight = 0.0f;
    float m_leftCornerPosX = 0.0f;

    ENGINE_FIELDS(m_puzzleSlotImage)
};

} // namespace Pemlo::PuzzleGame
