/*
 * Turns touches into dragging clothes between hangers, character slots and the basket. While the
 * page is ready, OnFrame lets a new touch pick a piece through GetTouchPoint, which swaps in the
 * hover picture and remembers whether the piece was worn. Follow then moves the piece with that
 * finger and highlights a basket beneath it, until Drop restores its scale and CheckBySprite hands
 * it to a matching slot, the basket or its old place. The selected piece, its transform, the
 * finger id and the drag flag are set at pick-up and cleared together by Forget.
 */
#include "app/games/creative/dressup/DressUpClickManager.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/ClothesBasketScript.h"
#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/ClothesSlotScript.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "app/games/creative/dressup/DressUpRoomManagement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace Pemlo::DressUp {

ENGINE_REGISTER(DressUpClickManager)

namespace {

// Both orders are temporary: ReturnToStartPos gives the piece its rest order back.
constexpr int kDroppedOrder = 13;
constexpr int kDraggedOrder = 14;

// The box a piece covers: its picture's size at its scale, around its collider's centre.
struct PieceBox {
    engine::Vector2 center;
    engine::Vector2 size;
};

PieceBox BoxOf(ClothesScript& piece) {
    engine::Transform& t = piece.GetGameObject().GetTransform();
    const engine::Vector3 position = t.Position();
    engine::Vector2 offset;
    if (engine::Collider2D* collider = piece.objCollider()) {
        offset = collider->Offset();
    }
    engine::Vector2 size;
    if (const auto& sprite = piece.ClothSprite()) {
        const engine::Vector3 local = sprite->LocalBounds().Size();
        const engine::Vector3 scale = t.LossyScale();
        // Absolute values keep the size positive for mirrored objects: a 2 by 3 picture at scale
        // (-0.8, 0.8) covers 1.6 by 2.4.
        size = {local.x * std::abs(scale.x), local.y * std::abs(scale.y)};
    }
    return {{position.x + offset.x, position.y + offset.y}, size};
}

} // namespace

void DressUpClickManager::OnCreated() {
    SceneSingleton::OnCreated();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    if (DressUpManager* manager = Find<DressUpManager>()) {
        m_clothesDefaultScaleFactor = manager->clothesDefaultScaleFactor;
        m_clothesEnlargedScaleFactor = manager->clothesEnlargeScaleFactor;
    }
}

void DressUpClickManager::OnDisabled() {
    // A piece held when the room goes away is put back rather than left in the air.
    if (m_selectedClothes) {
        m_selectedClothes->ReturnToStartPos(false);
    }
    Forget();
    SceneSingleton::OnDisabled();
}

engine::Camera* DressUpClickManager::Cam() const {
    return m_mainCam ? m_mainCam.Get() : engine::Camera::Main();
}

void DressUpClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    DressUpManager* manager = Find<DressUpManager>();
    // Cam() is tested here because the methods called below use it without a check.
    if (!manager || !manager->pageReady || !Cam()) {
        return;
    }
    const std::vector<engine::Touch> touches = engine::Input::Touches();
    if (!touches.empty() && !m_isDragEnabled) {
        for (const engine::Touch& touch : touches) {
            // A second finger landing in the same frame finds a piece already selected and is
            // ignored.
            if (touch.phase == engine::TouchPhase::Began && !m_selectedClothes) {
                GetTouchPoint(touch);
            }
        }
    }
    if (m_touchID < 0) {
        return;
    }
    // The finger that picked the piece, by its id: another finger landing or lifting moves it
    // in the list, never the drag to another finger.
    const auto tracked =
        std::find_if(touches.begin(), touches.end(),
                     [this](const engine::Touch& t) { return t.fingerId == m_touchID; });
    // A finger that vanished from the list without an Ended phase counts as lifted, so the piece
    // is not left hanging.
    if (tracked == touches.end()) {
        if (m_isDragEnabled) {
            Drop();
        }
        return;
    }
    switch (tracked->phase) {
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
    // Began belongs here because a piece picked above is followed in the same frame.
    case engine::TouchPhase::Began:
        if (m_isDragEnabled && m_target) {
            Follow(*tracked);
        }
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        if (m_selectedClothes) {
            Drop();
        }
        break;
    }
}

void DressUpClickManager::Follow(const engine::Touch& touch) {
    // m_screenPoint.z is the piece's depth from the camera at pick-up, needed to turn the finger's
    // screen point into a world point at that depth. The piece's own z is then kept, so only x and
    // y change. No grab offset is stored: the piece's origin jumps to the finger.
    engine::Vector3 world =
        Cam()->ScreenToWorldPoint({touch.position.x, touch.position.y, m_screenPoint.z});
    world.z = m_target->Position().z;
    m_target->SetPosition(world);
    ClothesBasketScript* basket = nullptr;
    const engine::LayerMask mask{static_cast<std::uint32_t>(m_slotLayer)};
    // Without a collider, a ray of zero direction tests just the point under the finger; otherwise
    // the box of the whole picture is tested, as on the drop.
    if (!m_selectedClothes->objCollider()) {
        for (const engine::RaycastHit2D& hit :
             engine::Physics2D::RaycastAll({world.x, world.y}, {0.0f, 0.0f}, 100.0f, mask)) {
            // The assignment inside the condition sets basket back to null for a hit that is no
            // basket, so it is non-null after the loop only when one was found.
            if (hit.collider &&
                (basket = hit.collider->GetGameObject().GetComponent<ClothesBasketScript>())) {
                break;
            }
        }
    } else {
        const PieceBox box = BoxOf(*m_selectedClothes);
        for (engine::Collider2D* collider :
             engine::Physics2D::OverlapBoxAll(box.center, box.size, 0.0f, mask)) {
            if (collider &&
                (basket = collider->GetGameObject().GetComponent<ClothesBasketScript>())) {
                break;
            }
        }
    }
    if (basket) {
        basket->HighlightBasket();
    } else if (DressUpRoomManagement* management = Find<DressUpRoomManagement>()) {
        if (ClothesBasketScript* own = management->GetBasket()) {
            own->ResetBasket();
        }
    }
}

void DressUpClickManager::Drop() {
    if (m_selectedClothes) {
        m_selectedClothes->SetSortingOrder(kDroppedOrder);
        // Back to rest scale before CheckBySprite measures the piece: under an unscaled parent, a
        // picture 2 wide is tested as 1.6 at scale 0.8, not as 1.76 at 0.88.
        m_selectedClothes->GetGameObject().GetTransform().SetLocalScale(
            m_selectedClothes->GetDefaultScale());
    }
    m_isDragEnabled = false;
    CheckBySprite();
}

void DressUpClickManager::GetTouchPoint(const engine::Touch& touch) {
    // A finger on a button (the camera, the way back) is the button's.
    if (engine::EventSystem::IsScreenPointOverUI(touch.position)) {
        return;
    }
    DressUpManager* manager = Find<DressUpManager>();
    if (!manager) {
        return;
    }
    const engine::Vector3 world =
        Cam()->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
    // Slots overlap on the character (the pack behind the shirt): of the slots under the finger
    // that wear something, the piece drawn on top is taken.
    ClothesSlotScript* bestSlot = nullptr;
    int bestOrder = 0;
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll({world.x, world.y}, {0.0f, 0.0f})) {
        if (!hit.collider) {
            continue;
        }
        engine::GameObject& object = hit.collider->GetGameObject();
        // A hit on a piece itself ends the search at once, whereas slots are compared until the
        // hits run out, so a piece with a picture wins even over slots hit earlier.
        if (ClothesScript* piece = object.GetComponent<ClothesScript>()) {
            // An empty hanger (its category ran out) offers nothing.
            if (!piece->HasSprite()) {
                continue;
            }
            m_selectedClothes = engine::Ref<ClothesScript>(piece);
            piece->SetClothSprite(manager->GetHoverSpriteFrom(*piece));
            m_fromCharacterSlot = false;
            manager->PlayAudio(piece->materialType, EAudioType::PICKUP);
            RescaleClothes();
            m_touchID = touch.fingerId;
            return;
        }
        ClothesSlotScript* slot = object.GetComponent<ClothesSlotScript>();
        if (slot && slot->IsMainCollider(hit.collider.Get())) {
            ClothesScript* worn = slot->GetClothes();
            // The first candidate is taken whatever its order, even a negative one; later ones
            // must be strictly higher. Orders 2, 5, 5 leave the first 5 selected.
            if (worn && worn->HasSprite() && (!bestSlot || worn->defaultSortOrder > bestOrder)) {
                bestSlot = slot;
                bestOrder = worn->defaultSortOrder;
            }
        }
    }
    if (!bestSlot) {
        return;
    }
    ClothesScript* worn = bestSlot->GetClothes();
    m_selectedClothes = engine::Ref<ClothesScript>(worn);
    worn->SetClothSprite(manager->GetHoverSpriteFrom(*worn));
    // Hidden while the hover picture shows; CheckBySprite turns it on again when the piece lands
    // in a slot or nobody takes it.
    bestSlot->SetOverlay(false);
    m_fromCharacterSlot = true;
    manager->PlayAudio(worn->materialType, EAudioType::PICKUP);
    RescaleClothes();
    m_touchID = touch.fingerId;
}

void DressUpClickManager::RescaleClothes() {
    if (!m_selectedClothes) {
        return;
    }
    m_isDragEnabled = true;
    engine::Transform& t = m_selectedClothes->GetGameObject().GetTransform();
    m_target = engine::Ref<engine::Transform>(&t);
    m_screenPoint = Cam()->WorldToScreenPoint(t.Position());
    m_clothesIndex = m_selectedClothes->index;
    m_selectedClothes->SetSortingOrder(kDraggedOrder);
    t.SetLocalScale(m_selectedClothes->GetEnlargeScale());
}

// These go together: a selected piece left behind would block the next pick-up, and a stale finger
// id would keep OnFrame looking for that finger.
void DressUpClickManager::Forget() {
    m_selectedClothes = {};
    m_target = {};
    m_isDragEnabled = false;
    m_touchID = -1;
}

void DressUpClickManager::CheckBySprite() {
    ClothesScript* piece = m_selectedClothes.Get();
    if (!piece) {
        Forget();
        return;
    }
    const PieceBox box = BoxOf(*piece);
    const std::vector<engine::Collider2D*> overlapping = engine::Physics2D::OverlapBoxAll(
        box.center, box.size, 0.0f, engine::LayerMask{static_cast<std::uint32_t>(m_slotLayer)});
    for (engine::Collider2D* collider : overlapping) {
        if (!collider) {
            continue;
        }
        engine::GameObject& object = collider->GetGameObject();
        if (ClothesSlotScript* slot = object.GetComponent<ClothesSlotScript>()) {
            // Moves on to the next collider rather than stopping: a hat overlapping both the shirt
            // slot and the hat slot still reaches the hat slot.
            if (slot->GetClothType() != piece->clothType) {
                continue;
            }
            slot->InsertIntoSlot(piece, piece->GetCurrentIndex());
            slot->SetOverlay(true);
            Forget();
            return;
        }
        if (ClothesBasketScript* basket = object.GetComponent<ClothesBasketScript>()) {
            basket->SetAndReplace(piece, !m_fromCharacterSlot);
            Forget();
            return;
        }
    }
    // Nobody took it: back where it came from, pictures restored.
    DressUpManager* manager = Find<DressUpManager>();
    piece->ReturnToStartPos(false);
    ClothesSlotScript* slot = piece->GetParent();
    if (!slot) {
        // ReturnToStartPos restores the picture only for pieces in a slot, so a hanger's piece
        // gets its own back here in place of the hover picture.
        if (manager) {
            piece->SetClothSprite(manager->GetHangerSpriteFrom(*piece));
        }
    } else {
        slot->SetOverlay(true);
    }
    Forget();
}

} // namespace Pemlo::DressUp
