/*
 * Moves one jigsaw piece from the cut into the tray, along the tray while entries shift, and under
 * a finger to its slot or back. Init sets the picture and hands the piece to the manager, which
 * starts the flights and pushes; dragging opens with OnPiecesCompleteMoving. indexInScroll names
 * the tray entry and m_scrollPos the place a failed drop returns to, so both have to follow the
 * tray's changes. g_dragged is shared by the pieces, and m_dragPointer ties a drag to one pointer.
 */
#include "app/games/puzzles/jigsaw/PuzzlePieceScript.h"

#include "app/games/puzzles/jigsaw/PuzzleGameManager.h"
#include "app/games/puzzles/jigsaw/PuzzleSlotScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::PuzzleGame {

ENGINE_REGISTER(PuzzlePieceScript)

namespace {
// The piece under a finger now; a second finger never takes another piece meanwhile.
engine::Ref<PuzzlePieceScript> g_dragged;

// Goes at most step units towards the target and returns the target itself once it is within
// reach, so it never overshoots and repeated calls end exactly there. From (0, 0) to (30, 40) the
// distance is 50, and a step of 10 gives (6, 8). The zero check avoids a division by zero.
engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float step) {
    const engine::Vector3 delta = to - from;
    const float distance = delta.Magnitude();
    if (distance <= step || distance <= 0.0f) {
        return to;
    }
    return from + delta * (step / distance);
}

engine::Vector3 Flat(engine::Vector3 v) {
    v.z = 0.0f;
    return v;
}
} // namespace

void PuzzlePieceScript::OnCreated() {
    Component::OnCreated();
    if (!m_puzzlePieceImage) {
        m_puzzlePieceImage = GetGameObject().GetComponent<engine::Image>();
    }
    if (engine::RectTransform* rect = rectTransform()) {
        const engine::Vector2 size = rect->Size();
        m_imageWidth = size.x;
        m_imageHeight = size.y;
        m_leftCornerPosX = rect->OffsetMin().x;
    }
    // The manager chooses its board before it instantiates the pieces, so the enlarged or default
    // scale is already settled here.
    m_selectedScale = GetSelectedScale();
}

void PuzzlePieceScript::OnEnabled() {
    Component::OnEnabled();
    Kavri::EventManager::AddListener(this, &PuzzlePieceScript::OnPiecesCompleteMoving);
}

void PuzzlePieceScript::OnDisabled() {
    Kavri::EventManager::RemoveListener(this, &PuzzlePieceScript::OnPiecesCompleteMoving);
    // A piece that is switched off during a drag must give up the shared reference, or the other
    // pieces would refuse to be dragged.
    if (g_dragged == this) {
        g_dragged = nullptr;
    }
    m_dragPointer = -1;
    Component::OnDisabled();
}

void PuzzlePieceScript::OnDestroyed() {
    if (g_dragged == this) {
        g_dragged = nullptr;
    }
    Component::OnDestroyed();
}

engine::RectTransform* PuzzlePieceScript::rectTransform() {
    if (!m_rectTransform) {
        m_rectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform());
    }
    return m_rectTransform.Get();
}

engine::Vector3 PuzzlePieceScript::GetSelectedScale() const {
    PuzzleGameManager* manager = PuzzleGameManager::Find();
    const engine::Vector3 chosen =
        manager && manager->isUsingEnlargedScale() ? m_enlargedScale : m_defaultScale;
    // A scale with a zero side would make the piece vanish, so full size takes its place.
    if (chosen.x == 0.0f || chosen.y == 0.0f) {
        return {1.0f, 1.0f, 1.0f};
    }
    return chosen;
}

void PuzzlePieceScript::Init(int puzzleIndex, std::shared_ptr<engine::Sprite> pieceSprite) {
    m_pieceIndex = puzzleIndex;
    if (engine::Image* picture = m_puzzlePieceImage.Get()) {
        picture->SetSprite(std::move(pieceSprite));
    }
    m_canDrag = false;
    // Under the top of its hierarchy, so the piece outlives the pieces template.
    engine::Transform* root = GetTransform().Root();
    if (root && root != &GetTransform()) {
        GetTransform().SetParent(root, true);
        // OnEndDrag finds the slot through this raycaster; without one the hit list stays empty
        // and the drop snaps back.
        m_raycaster = root->GetGameObject().GetComponent<engine::GraphicRaycaster>();
    }
    if (PuzzleGameManager* manager = PuzzleGameManager::Find()) {
        manager->AddPuzzlePieceToList(&GetGameObject());
    }
}

void PuzzlePieceScript::OnPiecesCompleteMoving(const EventPiecesCompleteMoving&) {
    m_canDrag = true;
    const engine::Vector3 at = GetTransform().LocalPosition();
    m_scrollPos = {at.x, at.y};
}

// A pointer without a matching touch gives false, so its release counts as an ordinary drop.
bool PuzzlePieceScript::TouchCanceled(int pointerId) {
    const auto touches = engine::Input::Touches();
    return std::any_of(touches.begin(), touches.end(), [pointerId](const engine::Touch& touch) {
        return touch.fingerId == pointerId && touch.phase == engine::TouchPhase::Canceled;
    });
}

void PuzzlePieceScript::OnBeginDrag(engine::PointerEventData& data) {
    PuzzleGameManager* manager = PuzzleGameManager::Find();
    if (!m_canDrag || !manager || (g_dragged && g_dragged != this)) {
        return;
    }
    // A push still under way ends where it was going.
    if (m_push.Valid()) {
        StopRoutine(m_push);
        m_push = {};
        GetTransform().SetLocalPosition({m_scrollPos.x, m_scrollPos.y, 0.0f});
    }
    g_dragged = this;
    // OnDrag and OnEndDrag accept this pointer only, so a second finger on the same piece neither
    // moves nor drops it. The tray entry goes on naming the piece during the drag, which keeps its
    // gap open until the drop is decided.
    m_dragPointer = data.pointerId;
    if (engine::Transform* canvas = manager->puzzleCanvas.Get()) {
        GetTransform().SetParent(canvas, true);
        GetTransform().SetAsLastSibling();
    }
    GetTransform().SetLocalScale(m_selectedScale);
}

void PuzzlePieceScript::OnDrag(engine::PointerEventData& data) {
    if (!m_canDrag || m_dragPointer != data.pointerId) {
        return;
    }
    engine::RectTransform* rect = rectTransform();
    engine::Vector3 world;
    if (rect && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                    *rect, data.position, engine::Camera::Main(), world)) {
        GetTransform().SetPosition(world);
    }
}

void PuzzlePieceScript::OnEndDrag(engine::PointerEventData& data) {
    if (!m_canDrag || m_dragPointer != data.pointerId) {
        return;
    }
    // The drag state is given up before the drop is judged, so the ways out below all leave other
    // pieces free to be dragged.
    m_dragPointer = -1;
    if (g_dragged == this) {
        g_dragged = nullptr;
    }
    // A cancelled touch is a lift without effect.
    if (TouchCanceled(data.pointerId)) {
        SnapBackOriginalPos();
        return;
    }
    std::vector<engine::RaycastResult> hits;
    if (engine::GraphicRaycaster* raycaster = m_raycaster.Get()) {
        raycaster->Raycast(data, hits);
    }
    PuzzleSlotScript* slot = nullptr;
    // The first hit that carries a slot decides. Hits without one, such as the piece itself, are
    // passed over, and a second slot underneath is not considered: piece 3 dropped with slot 5 in
    // front goes back even if slot 3 lies behind it.
    for (const engine::RaycastResult& hit : hits) {
        if (engine::GameObject* object = hit.gameObject.Get()) {
            if ((slot = object->GetComponent<PuzzleSlotScript>())) {
                break;
            }
        }
    }
    PuzzleGameManager* manager = PuzzleGameManager::Find();
    if (!slot || slot->slotIndex != m_pieceIndex || !manager || !manager->puzzleSlotTransform()) {
        SnapBackOriginalPos();
        return;
    }
    // The parent changes first, because an anchored position is relative to the parent; copying
    // the slot's value before that would put the piece elsewhere.
    GetTransform().SetParent(manager->puzzleSlotTransform(), true);
    if (engine::RectTransform* rect = rectTransform(); rect && slot->rectTransform()) {
        rect->SetAnchoredPosition(slot->rectTransform()->AnchoredPosition());
    }
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    m_canDrag = false;
    manager->RemovePuzzlePieceFromList(&GetGameObject());
    slot->SetPuzzlePiecePlaced(indexInScroll);
}

void PuzzlePieceScript::SnapBackOriginalPos() {
    if (engine::RectTransform* tray = m_scrollRectTransform.Get()) {
        // m_scrollPos is a position within the tray, so the piece must be back under the tray
        // before it is applied.
        GetTransform().SetParent(tray, true);
    }
    GetTransform().SetLocalPosition({m_scrollPos.x, m_scrollPos.y, 0.0f});
    // Computed from the selected scale and not from the current one, so repeated failed drops do
    // not shrink or grow the piece step by step.
    GetTransform().SetLocalScale(m_selectedScale * m_scrollingScaleMultiplier);
    if (Kavri::AudioManager::AudioHandler::HasInstance()) {
        Kavri::AudioManager::AudioHandler::GetInstance().Play(
            Kavri::AudioManager::EAudioClip::PUZZLE_RETURN);
    }
}

void PuzzlePieceScript::RearrangeScrollPos(SCustomScrollRect entry) {
    m_push = StartRoutine(PushCO(entry.destinationPos, true));
}

engine::Routine
PuzzlePieceScript::MoveToScrollRectCO(int siblingIndex, engine::Vector2 destinationPos,
                                      engine::Ref<engine::RectTransform> scrollRect) {
    if (scrollRect) {
        GetTransform().SetParent(scrollRect.Get(), true);
    }
    const engine::Vector3 target{destinationPos.x, destinationPos.y, 0.0f};
    for (;;) {
        const engine::Vector3 at = GetTransform().LocalPosition();
        const engine::Vector2 offset{at.x - target.x, at.y - target.y};
        // Compares squared lengths, so the limit is 0.00001 units. MoveTowards returns the exact
        // target at the end, so the flight does not hover around it. The tray scale is multiplied
        // in once, on landing.
        if (offset.SqrMagnitude() < 1e-10f) {
            m_scrollRectTransform = scrollRect;
            GetTransform().SetSiblingIndex(static_cast<std::size_t>(std::max(siblingIndex, 0)));
            GetTransform().SetLocalScale(GetTransform().LocalScale() * m_scrollingScaleMultiplier);
            co_return;
        }
        GetTransform().SetLocalPosition(
            MoveTowards(Flat(at), target, m_moveSpeed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
}

engine::Routine PuzzlePieceScript::PushCO(engine::Vector3 target, bool toPrevious) {
    float t = 0.0f;
    for (;;) {
        // t grows by m_pushSpeed per second, so a push lasts about 1 / m_pushSpeed seconds
        // whatever the distance: at a speed of 4, a quarter of a second. This branch then sets the
        // exact target, covering what is left of the way. t also serves as the step length of each
        // frame.
        if (t >= 1.0f) {
            GetTransform().SetLocalPosition(Flat(target));
            break;
        }
        t += m_pushSpeed * engine::Time::DeltaTime();
        GetTransform().SetLocalPosition(
            MoveTowards(Flat(GetTransform().LocalPosition()), Flat(target), t));
        co_await engine::NextFrame();
    }
    // Pushes to the next index happen while the tray fills, before OnPiecesCompleteMoving records
    // the return place, so they need not record it here.
    if (toPrevious) {
        const engine::Vector3 at = GetTransform().LocalPosition();
        m_scrollPos = {at.x, at.y};
    }
    if (PuzzleGameManager* manager = PuzzleGameManager::Find()) {
        // The index is read on arrival, so a later push that changed it meanwhile is not undone.
        manager->UpdateScrollIndex(indexInScroll, this);
    }
}

engine::Routine PuzzlePieceScript::PushPieceToNextIndexCO(SCustomScrollRect scrollRectEntry) {
    ++indexInScroll;
    if (PuzzleGameManager* manager = PuzzleGameManager::Find()) {
        // The neighbour is pushed on before this piece takes its entry. In the other order the
        // entry would already name this piece, and the neighbour would be lost from the tray.
        manager->CheckRectIndexOccupied(indexInScroll);
        // The entry is this piece's from now on, not only once it arrives.
        manager->UpdateScrollIndex(indexInScroll, this);
    }
    co_await PushCO(scrollRectEntry.destinationPos, false);
}

// Does not look for an occupant, unlike the push to the next index: the entry above was held by
// the placed piece or by a piece that moves up itself. The entry arrives as a copy, so the manager
// can shorten its list while the push runs.
engine::Routine PuzzlePieceScript::PushPieceToPreviousIndexCO(SCustomScrollRect scrollRectEntry) {
    --indexInScroll;
    // The tray's bookkeeping and the place a failed drop returns to change at once, so a piece
    // placed during the push finds every entry up to date.
    m_scrollPos = {scrollRectEntry.destinationPos.x, scrollRectEntry.destinationPos.y};
    if (PuzzleGameManager* manager = PuzzleGameManager::Find()) {
        manager->UpdateScrollIndex(indexInScroll, this);
    }
    co_await PushCO(scrollRectEntry.destinationPos, true);
}

} // namespace Pemlo::PuzzleGame
