/*
 * Runs the drag of a sticker from touch to outline. OnFrame reads the touches and leads to PickUp,
 * Follow or Drop; Drop then either tests the slot under the finger or returns the sticker to its
 * start. The finger id, target and selected sticker are shared by these steps and cleared at the
 * end of Drop. Screen points become world points through WorldPoint, which depends on the depth
 * held in m_screenPoint.z, so PickUp must set that depth before it converts anything.
 */
#include "app/games/puzzles/match_outline/ClickManager.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/puzzles/match_outline/MatchOutlineManager.h"
#include "app/games/puzzles/match_outline/SlotScript.h"
#include "app/games/puzzles/match_outline/StickerScript.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::MatchingOutline {

ENGINE_REGISTER(ClickManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
constexpr int kTraySortingOrder = 13;
constexpr int kDragSortingOrder = 14;
} // namespace

void ClickManager::OnCreated() {
    SceneSingleton::OnCreated();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    if (MatchOutlineManager* manager = MatchOutlineManager::GetInstance()) {
        m_stickersDefaultScaleFactor = manager->stickersDefaultScaleFactor;
    }
    // Guards the division. The two factors are inverses, 0.8 and 1.25, so a pick-up followed by a
    // return restores the scale.
    if (m_stickersDefaultScaleFactor > 0.0f) {
        m_stickersEnlargedScaleFactor = 1.0f / m_stickersDefaultScaleFactor;
    }
}

void ClickManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    // No more frames would come to end the drag, so it is cancelled here; the position is not used
    // for a cancel.
    if (m_isDragging) {
        Drop({}, true);
    }
}

engine::Vector3 ClickManager::WorldPoint(engine::Vector2 screen) const {
    if (!m_mainCam) {
        return engine::Vector3(screen.x, screen.y, 0.0f);
    }
    return m_mainCam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, m_screenPoint.z));
}

void ClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
        if (!m_mainCam) {
            return;
        }
    }
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (m_isDragging) {
            if (touch.fingerId != m_dragFinger) {
                continue;
            }
            if (touch.phase == engine::TouchPhase::Ended) {
                Drop(touch.position, false);
            } else if (touch.phase == engine::TouchPhase::Canceled) {
                Drop(touch.position, true);
            } else {
                Follow(touch.position);
            }
            // Stops for this frame even after a drop, so a finger later in the list cannot start a
            // new drag until the next frame.
            return;
        }
        if (touch.phase == engine::TouchPhase::Began) {
            PickUp(touch.position, touch.fingerId);
            // PickUp may refuse the touch, in which case the next finger that began this frame
            // gets its try.
            if (m_isDragging) {
                return;
            }
        }
    }
    // The dragging finger vanished without an end (focus lost): nothing was dropped.
    if (m_isDragging) {
        Drop({}, true);
    }
}

void ClickManager::PickUp(engine::Vector2 screen, int finger) {
    MatchOutlineManager* manager = MatchOutlineManager::GetInstance();
    if (!manager || manager->IsCovered() || SceneTransitionLoadingPanel::IsTransitionRunning()) {
        return;
    }
    // WorldPoint needs a depth before any sticker is known, so the plane of the world origin is
    // used instead of the value left by the last drag.
    m_screenPoint.z = m_mainCam->WorldToScreenPoint(engine::Vector3::Zero()).z;
    const engine::Vector3 world = WorldPoint(screen);
    // A ray of zero direction tests just the point under the finger.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({world.x, world.y}, engine::Vector2::Zero(),
                                   engine::Mathf::kInfinity, engine::LayerMask::Everything());
    if (!hit) {
        return;
    }
    StickerScript* sticker = hit.GetCollider()->GetGameObject().GetComponent<StickerScript>();
    if (!sticker || !sticker->canDrag()) {
        return;
    }
    m_isDragging = true;
    m_dragFinger = finger;
    m_selectedSticker = engine::Ref<StickerScript>(sticker);
    m_target = engine::Ref<engine::Transform>(&sticker->GetTransform());
    // From here on the depth is the sticker's own, which the offset below and Follow rely on.
    m_screenPoint = m_mainCam->WorldToScreenPoint(m_target->Position());
    // Keeps the grabbed spot under the finger: a sticker at x = 2 grabbed at x = 1.5 has an offset
    // of 0.5, and a finger moved to 3 puts it at 3.5.
    m_offset = m_target->Position() - WorldPoint(screen);
    m_stickerIndex = sticker->index;
    if (auto* renderer = sticker->spriteRenderer()) {
        // One above the tray's order, so the dragged sticker is drawn over those lying there.
        renderer->SetSortingOrder(kDragSortingOrder);
    }
    // A tray scale of 0.8 times 1.25 gives 1.
    m_target->SetLocalScale(m_target->LocalScale() * m_stickersEnlargedScaleFactor);
}

void ClickManager::Follow(engine::Vector2 screen) {
    if (!m_target) {
        m_isDragging = false;
        return;
    }
    m_target->SetPosition(WorldPoint(screen) + m_offset);
}

void ClickManager::Drop(engine::Vector2 screen, bool cancelled) {
    m_isDragging = false;
    m_dragFinger = -1;
    if (m_selectedSticker) {
        if (auto* renderer = m_selectedSticker->spriteRenderer()) {
            // Restored for a placed sticker as well as for a returned one.
            renderer->SetSortingOrder(kTraySortingOrder);
        }
        if (cancelled) {
            ReturnToTray(false);
        } else {
            CheckCorrectSlot(screen);
        }
    }
    // Cleared last, since both outcomes above still read the target, sticker and index.
    m_target = {};
    m_selectedSticker = {};
    m_stickerIndex = -1;
}

void ClickManager::CheckCorrectSlot(engine::Vector2 screen) {
    // The finger's position decides, not the sticker's centre, which may be off by the grab
    // offset.
    const engine::Vector3 world = WorldPoint(screen);
    // The mask limits the hit to the outlines' layers; the default 1 << 9 is layer 9 alone.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({world.x, world.y}, engine::Vector2::Zero(), 100.0f,
                                   engine::LayerMask{static_cast<std::uint32_t>(m_slotLayer)});
    SlotScript* slot =
        hit ? hit.GetCollider()->GetGameObject().GetComponent<SlotScript>() : nullptr;
    // A filled slot refuses a second sticker with the same index.
    if (slot && slot->index == m_stickerIndex && !slot->isStickerPlaced()) {
        // The sticker snaps to the slot's position and keeps its enlarged scale.
        m_target->SetPosition(slot->GetTransform().Position());
        // PickUp checks this flag, so a placed sticker cannot be dragged off again.
        m_selectedSticker->SetCanDrag(false);
        slot->SetStickerPlaced(true);
        AudioHandler::GetInstance().Play(EAudioClip::MATCH_POSITIVE);
        return;
    }
    ReturnToTray(true);
}

void ClickManager::ReturnToTray(bool withSound) {
    if (!m_target || !m_selectedSticker) {
        return;
    }
    const engine::Vector2 start = m_selectedSticker->startingPos;
    m_target->SetPosition(engine::Vector3(start.x, start.y, 0.0f));
    // Undoes the enlargement of PickUp, 1 x 0.8 = 0.8. It multiplies the current scale, so it must
    // run at most once for each pick-up or the sticker would keep shrinking.
    m_target->SetLocalScale(m_target->LocalScale() * m_stickersDefaultScaleFactor);
    if (withSound) {
        AudioHandler::GetInstance().Play(EAudioClip::MATCH_NEGATIVE);
    }
}

} // namespace Pemlo::MatchingOutline
