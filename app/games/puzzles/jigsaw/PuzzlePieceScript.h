#pragma once

#include "app/games/puzzles/jigsaw/PuzzleEvents.h"
#include "app/games/puzzles/jigsaw/SCustomScrollRect.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Pemlo::PuzzleGame {

class PuzzleGameManager;

// A piece of the picture: cut and numbered, flown into the tray, dragged onto the board. Placed
// on the slot of its own number it stays there; any other drop (or a cancelled touch) sends it
// back to its tray place. One piece is dragged at a time: a second finger waits.
class PuzzlePieceScript : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
    ENGINE_OBJECT(PuzzlePieceScript, engine::Component, "Pemlo::PuzzleGame::PuzzlePieceScript")
public:
    PuzzlePieceScript() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void Init(int puzzleIndex, std::shared_ptr<engine::Sprite> pieceSprite);
    engine::Vector3 GetSelectedScale() const;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void SnapBackOriginalPos();
    void OnPiecesCompleteMoving(const EventPiecesCompleteMoving& evt);
    void RearrangeScrollPos(SCustomScrollRect entry);

    engine::Routine MoveToScrollRectCO(int siblingIndex, engine::Vector2 destinationPos,
                                       engine::Ref<engine::RectTransform> scrollRect);
    engine::Routine PushPieceToNextIndexCO(SCustomScrollRect scrollRectEntry);
    engine::Routine PushPieceToPreviousIndexCO(SCustomScrollRect scrollRectEntry);

    engine::RectTransform* rectTransform();
    engine::Image* image() const { return m_puzzlePieceImage.Get(); }
    float imageWidth() const { return m_imageWidth; }
    float imageHeight() const { return m_imageHeight; }
    float leftCornerPosX() const { return m_leftCornerPosX; }
    int pieceIndex() const { return m_pieceIndex; }
    bool canDrag() const { return m_canDrag; }
    bool isDragged() const { return m_dragPointer >= 0; }
    engine::Vector2 scrollPos() const { return m_scrollPos; }

    // The piece's tray entry.
    int indexInScroll = 0;

private:
    engine::Routine PushCO(engine::Vector3 target, bool toPrevious);
    static bool TouchCanceled(int pointerId);

    engine::Ref<engine::Image> m_puzzlePieceImage;
    // Scales while dragged; a zero scale would hide the piece under the finger.
    engine::Vector3 m_defaultScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 m_enlargedScale{1.0f, 1.0f, 1.0f};
    // The piece's scale in the tray against its dragging scale.
    float m_scrollingScaleMultiplier = 0.8f;
    // UI units a second, the flight into the tray.
    float m_moveSpeed = 1500.0f;
    // Growth of the push step each second; 600 makes a push two frames long.
    float m_pushSpeed = 600.0f;

    // Runtime state.
    float m_imageWidth = 0.0f;
    float m_imageHeight = 0.0f;
    float m_leftCornerPosX = 0.0f;
    engine::Vector2 m_scrollPos;
    engine::Vector3 m_selectedScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::GraphicRaycaster> m_raycaster;
    engine::Ref<engine::RectTransform> m_scrollRectTransform;
    bool m_canDrag = false;
    int m_pieceIndex = 0;
    engine::Ref<engine::RectTransform> m_rectTransform;
    int m_dragPointer = -1;
    engine::RoutineHandle m_push;

    ENGINE_FIELDS(m_puzzlePieceImage, m_defaultScale, m_enlargedScale, m_scrollingScaleMultiplier,
                  m_moveSpeed, m_pushSpeed)
};

} // namespace Pemlo::PuzzleGame
