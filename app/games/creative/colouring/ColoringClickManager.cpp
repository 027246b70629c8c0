/*
 * Reads the touches once a frame while the sticker tool is active and turns them into moving,
 * scaling and turning one selected sticker. A gesture begins with a finger on a placed sticker or
 * with a drag out of the tray, and both ways fill the same target, offset and depth, which the
 * shared move step at the end of OnFrame uses. DeselectSticker ends the gesture: it stores the
 * result through ColoringGameManager or StickersSaveData and clears the state for the next one.
 * The manager must exist and clicking must have been enabled, otherwise touches are ignored.
 */
#include "app/games/creative/colouring/ColoringClickManager.h"

#include "app/games/creative/colouring/ColoringGameManager.h"
#include "app/games/creative/colouring/ColoringStickersScript.h"
#include "app/games/creative/colouring/StickersSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::ColoringGame {

ENGINE_REGISTER(ColoringClickManager)

void ColoringClickManager::OnCreated() {
    SceneSingleton::OnCreated();
    // A camera assigned in the scene has priority; the main camera is only the fallback.
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
}

// The depth is the distance at which the screen point is placed in the world. Without a camera the
// result is the zero vector.
engine::Vector3 ColoringClickManager::WorldAt(engine::Vector2 screen, float depth) const {
    engine::Camera* camera = m_mainCam ? m_mainCam.Get() : engine::Camera::Main();
    if (!camera) {
        return {};
    }
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void ColoringClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    if (!manager || manager->selectedTool != EColoringTool::STICKERS || !m_canClick) {
        return;
    }
    const std::vector<engine::Touch> touches = engine::Input::Touches();
    const std::size_t n = touches.size();
    // A lifted finger is first reported with phase Ended, which still counts as a touch; the
    // sticker is put down when the list is empty. This also runs on idle frames, where
    // DeselectSticker finds nothing to store.
    if (n == 0) {
        DeselectSticker();
        return;
    }
    const engine::Touch& first = touches[0];
    if (n == 1 && first.phase == engine::TouchPhase::Began) {
        // A touch that begins on the interface belongs to the buttons there, so a sticker lying
        // behind the tray is not picked up.
        if (engine::EventSystem::IsScreenPointOverUI(first.position)) {
            return;
        }
        // Only x and y go into the overlap test, so the depth does not matter here.
        const engine::Vector3 world = WorldAt(first.position, 0.0f);
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint(
            {world.x, world.y}, engine::LayerMask{static_cast<std::uint32_t>(m_stickersLayer)});
        ColoringStickersScript* sticker =
            hit ? hit->GetGameObject().GetComponent<ColoringStickersScript>() : nullptr;
        if (sticker) {
            m_isDragging = true;
            engine::Transform& target = sticker->GetGameObject().GetTransform();
            m_target = engine::Ref<engine::Transform>(&target);
            // The z of this point is the sticker's own depth, which later calls to WorldAt need to
            // stay in its plane.
            m_screenPoint = (m_mainCam ? m_mainCam.Get() : engine::Camera::Main())
                                ->WorldToScreenPoint(target.Position());
            // Keeps the grabbed spot under the finger: with the sticker at x 2.0 and the finger at
            // 1.7 the offset is 0.3, so a finger at 3.0 puts the sticker at 3.3 and it does not
            // jump.
            m_offset = target.Position() - WorldAt(first.position, m_screenPoint.z);
            m_selectedSticker = engine::Ref<ColoringStickersScript>(sticker);
            manager->HideStickersMenu();
            SetStickerOrder(target);
        }
    } else if (n == 1 && first.phase == engine::TouchPhase::Moved) {
        if (m_isDraggingNewSticker && !m_hasSpawnedNewSticker) {
            // Still over the tray: the sticker appears once the finger has left it.
            if (engine::EventSystem::IsScreenPointOverUI(first.position)) {
                return;
            }
            engine::GameObject* spawned =
                manager->SpawnSelectedSticker(WorldAt(first.position, 10.0f));
            ColoringStickersScript* script =
                spawned ? spawned->GetComponent<ColoringStickersScript>() : nullptr;
            // Set even when nothing could be created, so a drag makes one attempt and not one per
            // movement. DeselectSticker resets it.
            m_hasSpawnedNewSticker = true;
            if (script) {
                m_isDragging = true;
                m_target = engine::Ref<engine::Transform>(&spawned->GetTransform());
                m_selectedSticker = engine::Ref<ColoringStickersScript>(script);
                // Tells DeselectSticker that this sticker has no saved record yet and must be
                // added, not replaced.
                m_spawnedSticker = m_selectedSticker;
                m_screenPoint = {first.position.x, first.position.y, 10.0f};
                // Without an offset the new sticker's position follows the finger itself.
                m_offset = {};
                manager->HideStickersMenu();
                SetStickerOrder(spawned->GetTransform());
            }
        }
    } else if (n == 2 && m_selectedSticker) {
        const engine::Touch& second = touches[1];
        if (first.phase == engine::TouchPhase::Ended ||
            first.phase == engine::TouchPhase::Canceled) {
            // The move step follows the first touch, so the gesture ends with that finger even if
            // the second one stays down.
            DeselectSticker();
            return;
        }
        if (second.phase == engine::TouchPhase::Ended ||
            second.phase == engine::TouchPhase::Canceled) {
            // A zero distance makes the next frame with two fingers take a new starting distance
            // and scale, so the sticker does not jump when a finger is set down elsewhere.
            m_initialFingersDistance = 0.0f;
            m_initialStickerScale = {1.0f, 1.0f, 1.0f};
            return;
        }
        engine::Transform& target = m_selectedSticker->GetGameObject().GetTransform();
        const float distance = (second.position - first.position).Magnitude();
        // The distance test also covers two fingers reported at the same spot, which would
        // otherwise lead to a division by zero below.
        if (first.phase == engine::TouchPhase::Began || second.phase == engine::TouchPhase::Began ||
            m_initialFingersDistance <= 1e-6f) {
            m_initialFingersDistance = distance;
            m_initialStickerScale = target.LocalScale();
        } else {
            // Scaling starts from the size at the beginning of the pinch, so errors do not add up.
            // From 200 to 260 pixels the factor is 1.3; from scale 1.0, 400 pixels would give 2.0,
            // which the default maximum cuts to 1.5.
            const float factor = distance / m_initialFingersDistance;
            engine::Vector3 scale = target.LocalScale();
            scale.x = std::clamp(m_initialStickerScale.x * factor, m_minimumScale, m_maximumScale);
            scale.y = std::clamp(m_initialStickerScale.y * factor, m_minimumScale, m_maximumScale);
            target.SetLocalScale(scale);
            // Must follow the scaling, because the move step below limits the height by these
            // extents.
            m_selectedSticker->UpdateStickerExtents();
            // Subtracting each finger's last movement gives the line between the fingers one frame
            // ago; the angle to the present line is this frame's turn.
            const engine::Vector2 prev =
                (second.position - second.deltaPosition) - (first.position - first.deltaPosition);
            const engine::Vector2 cur = second.position - first.position;
            float angle = 0.0f;
            const float lengths = prev.Magnitude() * cur.Magnitude();
            if (lengths >= 1e-15f) {
                // Rounding can push the quotient just past 1, where acos returns no number; the
                // clamp prevents that.
                const float cosine =
                    std::clamp((prev.x * cur.x + prev.y * cur.y) / lengths, -1.0f, 1.0f);
                angle = std::acos(cosine) * 57.29578f;
                // The arc cosine has no sign, so the cross product supplies it: from (1, 0) to (0,
                // 1) it is 1 and the turn stays +90 degrees, from (1, 0) to (0, -1) it is -1 and
                // the turn becomes -90.
                if (prev.x * cur.y - prev.y * cur.x < 0.0f) {
                    angle = -angle;
                }
            }
            // The sticker turns twice as far as the fingers: a turn of 10 degrees gives 20.
            target.SetLocalRotation(target.LocalRotation() *
                                    engine::Quaternion::Euler(0.0f, 0.0f, 2.0f * angle));
        }
    }
    // Shared by both kinds of drag, and it also runs during a pinch, where the first finger goes
    // on moving the sticker.
    if (m_isDragging && m_target && n >= 1) {
        engine::Vector3 world = WorldAt(first.position, m_screenPoint.z) + m_offset;
        engine::Transform* parent = m_target->Parent();
        // The limits are measured in the parent's space, so the world position is converted before
        // clamping.
        engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
        const float e = m_selectedSticker ? m_selectedSticker->stickerYExtents() * 0.5f : 0.0f;
        local.x = std::clamp(local.x, -m_xPosBounds, m_xPosBounds);
        // An extent of 1.0 gives e = 0.5 and, with the default limit 3.2, a range of -2.7 to 2.7.
        // With e = 4.0 the two ends would swap to 0.8 and -0.8; min and max order them, as
        // std::clamp requires.
        local.y = std::clamp(local.y, std::min(e - m_yPosBounds, m_yPosBounds - e),
                             std::max(e - m_yPosBounds, m_yPosBounds - e));
        local.z = m_target->LocalPosition().z;
        m_target->SetLocalPosition(local);
    }
}

// Puts the previous sticker back to order 3 before raising the new one to 5. That sequence matters
// when both are the same sticker. The last one touched keeps 5 after it is released.
void ColoringClickManager::SetStickerOrder(engine::Transform& target) {
    if (m_stickerSprite) {
        m_stickerSprite->SetSortingOrder(3);
    }
    m_stickerSprite = engine::Ref<engine::SpriteRenderer>(
        target.GetGameObject().GetComponent<engine::SpriteRenderer>());
    if (m_stickerSprite) {
        m_stickerSprite->SetSortingOrder(5);
    }
}

// Stores the result first and clears the state afterwards. Without a manager nothing is stored,
// but the state is cleared all the same.
void ColoringClickManager::DeselectSticker() {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    if (m_selectedSticker && manager) {
        if (m_hasSpawnedNewSticker && m_spawnedSticker) {
            manager->PlaceSpawnedSticker(*m_spawnedSticker);
        } else {
            // The saved record equal to the sticker's old one is the one to move.
            const ColoringStickersData before = m_selectedSticker->stickersData();
            m_selectedSticker->UpdateStickersData();
            StickersSaveData::GetInstance().ReplaceSticker(manager->currentCanvasIndex(), before,
                                                           m_selectedSticker->stickersData());
        }
        m_selectedSticker->UpdateStickerExtents();
        StickersSaveData::GetInstance().Save();
    }
    // Read before the fields are cleared; it separates the end of a gesture from an idle frame, so
    // the tray is reopened only after a gesture.
    const bool hadSelection = static_cast<bool>(m_selectedSticker) || m_isDraggingNewSticker;
    m_selectedSticker = nullptr;
    m_spawnedSticker = nullptr;
    m_hasSpawnedNewSticker = false;
    m_isDraggingNewSticker = false;
    m_target = nullptr;
    m_isDragging = false;
    m_initialFingersDistance = 0.0f;
    if (hadSelection && manager && !manager->IsStickersMenuShown()) {
        manager->ShowStickersMenu();
    }
}

} // namespace Pemlo::ColoringGame
