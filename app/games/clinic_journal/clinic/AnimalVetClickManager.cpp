/*
 * Reads the touches once a frame and turns one finger's press, movement and lift into picking up,
 * carrying and putting down a tool or an injury. OnFrame follows the finger and calls TouchBegan,
 * TouchMoved or TouchEnded. A grab records its object in m_grabbedTool or m_grabbedInjury, and the
 * lift uses these to choose how to put it away. m_inMinigameSection switches between the table and
 * the close-up, which differ in what can be grabbed and what a release does.
 */
#include "app/games/clinic_journal/clinic/AnimalVetClickManager.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"
#include "app/games/clinic_journal/clinic/AnimalVetToolKey.h"
#include "app/games/clinic_journal/clinic/AnimalVetTrash.h"
#include "app/games/clinic_journal/clinic/AnimalVetUISpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetClickManager)

using Kavri::AudioManager::EAudioClip;

namespace {
// Sorting order for whatever is held, so it draws over objects of a lower order; the old value
// waits in m_grabbedObjectSortingLayer.
constexpr int kHeldSortingOrder = 15;
}

void AnimalVetClickManager::OnCreated() {
    SceneSingleton::OnCreated();
    // A camera set in the scene wins; the main camera is the fallback.
    if (!m_mainCamera) {
        m_mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
}

void AnimalVetClickManager::OnStarted() {
    SceneSingleton::OnStarted();
}

// Disabling does not run TouchEnded, so a held object stays recorded as held. CloseScreenCO clears
// it with ClearMinigameItems soon after.
void AnimalVetClickManager::SetEnabled(bool enabled) {
    m_isEnabled = enabled;
    // A touch that ends while touches are not read must not hold on to its finger.
    if (!enabled) {
        m_touchFinger = -1;
    }
}

engine::Vector2 AnimalVetClickManager::GetWorldPos(engine::Vector2 screen) const {
    engine::Camera* camera = m_mainCamera ? m_mainCamera.Get() : engine::Camera::Main();
    if (!camera) {
        return screen;
    }
    // The depth of the world's origin as this camera sees it. Passing it back places the result at
    // that distance, which matters when the camera has perspective.
    const float depth = camera->WorldToScreenPoint(engine::Vector3::Zero()).z;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return {world.x, world.y};
}

void AnimalVetClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    if (!m_isEnabled) {
        return;
    }
    const auto& touches = engine::Input::Touches();
    // While a finger is tracked, the tests further down (page loaded, busy, transition) are not
    // reached, so a grab in progress can still be moved and ended.
    if (m_touchFinger >= 0) {
        const engine::Touch* own = nullptr;
        for (const engine::Touch& touch : touches) {
            if (touch.fingerId == m_touchFinger) {
                own = &touch;
            }
        }
        // The finger vanished without an end (focus lost): a lift.
        if (!own || own->phase == engine::TouchPhase::Ended ||
            own->phase == engine::TouchPhase::Canceled) {
            m_touchFinger = -1;
            TouchEnded();
            return;
        }
        if (own->phase != engine::TouchPhase::Began) {
            TouchMoved(own->position);
            return;
        }
        // The same finger pressed again without a lift we saw: the old touch ends first.
        m_touchFinger = -1;
        // No return here: if the new press is first in the list, it goes on to the tests below and
        // can start its own grab in this frame.
        TouchEnded();
    }
    if (touches.empty()) {
        return;
    }
    // Only the first finger down is read; a second one never takes over.
    const engine::Touch& first = touches.front();
    // A finger that was already down, for instance when touches were switched back on, has to lift
    // and press again before it counts.
    if (first.phase != engine::TouchPhase::Began) {
        return;
    }
    AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance();
    // A press refused here is not remembered: its finger is not tracked, and its later phases fail
    // the Began test above.
    if (!manager || !manager->pageLoaded || manager->IsBusy() ||
        SceneTransitionLoadingPanel::IsTransitionRunning()) {
        return;
    }
    m_touchFinger = first.fingerId;
    TouchBegan(first.position);
}

void AnimalVetClickManager::TouchBegan(engine::Vector2 screen) {
    const engine::Vector2 p = GetWorldPos(screen);
    // With a zero direction the ray does not travel, so this asks what lies under the finger.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
        p, engine::Vector2::Zero(), engine::Mathf::kInfinity, engine::LayerMask::Everything());
    // Reset before the first exit, so the offset of an earlier tool is not carried into the next
    // grab.
    m_offset = engine::Vector3::Zero();
    if (!hit) {
        return;
    }
    engine::GameObject& object = hit.GetCollider()->GetGameObject();
    AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance();
    // In a close-up only tools can be grabbed. The collider may sit on a child, so the tool is
    // also looked for among the parents.
    if (m_inMinigameSection) {
        if (auto* tool = object.GetComponentInParent<AnimalVetToolKey>()) {
            m_grabbedTool = engine::Ref<AnimalVetToolKey>(tool);
            m_isObjectHeld = true;
            engine::Transform* handle = tool->GetHandle();
            m_offset = handle ? handle->LocalPosition() : engine::Vector3::Zero();
            Grab(p);
            return;
        }
        SetSwipe(false);
        return;
    }
    if (auto* slot = object.GetComponent<AnimalVetInjurySlot>()) {
        // A healed slot does not end the touch; it falls through to the tool bar test.
        if (!slot->GetHealBool()) {
            m_grabbedInjury = engine::Ref<AnimalVetInjurySlot>(slot);
            // A DRAG injury stays held until the lift, while a TAP injury acts at once and is not
            // marked as held.
            if (slot->GetInteractionType() == EInteractionType::DRAG) {
                slot->InjuryInteraction();
                if (manager) {
                    manager->PlaySFX(slot->GetInteractionSFX(), nullptr);
                }
                m_isObjectHeld = true;
                // Read before SetSortGroup raises it, because the release has to put the old order
                // back.
                if (auto* renderer = slot->spriteRenderer()) {
                    m_grabbedObjectSortingLayer = renderer->SortingOrder();
                }
                slot->SetSortGroup(kHeldSortingOrder);
            } else if (slot->GetInteractionType() == EInteractionType::TAP) {
                slot->InjuryInteraction();
            }
            if (manager) {
                // The matching call with false is in TouchEnded, which also restarts the guide's
                // delay.
                manager->SetGuidePauseBool(true);
            }
            SetSwipe(false);
            return;
        }
    }
    if (auto* button = object.GetComponent<AnimalVetUISpawner>()) {
        // The button itself is not carried: a new tool is made for the grab, and the button's
        // sprite stays hidden until that tool is put away.
        AnimalVetToolKey* tool = manager ? manager->SpawnTool(button->GetToolType()) : nullptr;
        if (!tool) {
            SetSwipe(false);
            return;
        }
        m_grabbedTool = engine::Ref<AnimalVetToolKey>(tool);
        m_isObjectHeld = true;
        engine::Transform* handle = tool->GetHandle();
        m_offset = handle ? handle->LocalPosition() : engine::Vector3::Zero();
        m_selectedToolSpawner = engine::Ref<AnimalVetUISpawner>(button);
        button->ShowSprite(false);
        Grab(p);
        return;
    }
    SetSwipe(false);
}

// Subtracts half the handle's offset from the finger's position: with an offset of (2, 1) and the
// finger at (5, 5), the tool stands at (4, 4.5). The depth comes from the offset alone.
void AnimalVetClickManager::PlaceGrabbed(engine::Vector2 p) {
    if (m_grabbedTool) {
        m_grabbedTool->GetTransform().SetPosition(
            {p.x - 0.5f * m_offset.x, p.y - 0.5f * m_offset.y, -0.5f * m_offset.z});
    }
}

// Needs m_grabbedTool to be set, as the tool is used without a test; both callers set it and
// m_offset first.
void AnimalVetClickManager::Grab(engine::Vector2 p) {
    PlaceGrabbed(p);
    AnimalVetToolKey* tool = m_grabbedTool.Get();
    if (AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance()) {
        manager->PlaySFX(tool->IsUsingToolPickupSFX() ? tool->GetPickupSFX() : m_defaultPickupSFX,
                         nullptr);
    }
    m_grabbedObjectSortingLayer = tool->GetSortGroup();
    tool->SetSortGroup(kHeldSortingOrder);
    SetSwipe(false);
}

void AnimalVetClickManager::TouchMoved(engine::Vector2 screen) {
    // Only a held tool is placed here; a dragged injury gets no position from this class.
    if (m_isObjectHeld && m_grabbedTool) {
        PlaceGrabbed(GetWorldPos(screen));
    }
}

// Puts the held object away by one of four branches: a tool on the table is removed, the dart is
// let go, a close-up's tool goes back to its place, and a reference whose object has gone is
// dropped. The guide is resumed at the end even if nothing was held.
void AnimalVetClickManager::TouchEnded() {
    SetSwipe(true);
    AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance();
    if (m_isObjectHeld) {
        if (!m_inMinigameSection && m_grabbedTool) {
            AnimalVetToolKey* tool = m_grabbedTool.Get();
            tool->SetSortGroup(m_grabbedObjectSortingLayer);
            // A tool that still carries an injury at the lift has not delivered it, so the
            // injury's failed sound plays before it is released.
            if (AnimalVetInjurySlot* carried = tool->GetInjury(); carried && manager) {
                manager->PlaySFX(carried->GetFailedSFX(), nullptr);
            }
            tool->ReleaseInjury();
            // Chosen before RemoveTool, which deactivates and destroys the tool.
            const EAudioClip drop =
                tool->IsUsingToolPickupSFX() ? tool->GetDropSFX() : m_defaultDropSFX;
            if (manager) {
                manager->RemoveTool();
            }
            if (m_selectedToolSpawner) {
                m_selectedToolSpawner->ShowSprite(true);
            }
            if (m_trashCan) {
                m_trashCan->HideTrash();
            }
            if (manager) {
                manager->PlaySFX(drop, nullptr);
            }
            m_grabbedTool = {};
            m_isObjectHeld = false;
        } else if (!m_inMinigameSection && m_grabbedInjury &&
                   m_grabbedInjury->GetInjuryType() == EInjuryType::DART) {
            AnimalVetInjurySlot* dart = m_grabbedInjury.Get();
            dart->SetSortGroup(m_grabbedObjectSortingLayer);
            dart->SetFollowInput(false);
            if (m_trashCan) {
                m_trashCan->HideTrash();
            }
            if (manager) {
                manager->PlaySFX(dart->GetFailedSFX(), nullptr);
            }
            m_grabbedInjury = {};
            m_isObjectHeld = false;
        } else if (m_inMinigameSection && m_grabbedTool) {
            AnimalVetToolKey* tool = m_grabbedTool.Get();
            tool->SetSortGroup(m_grabbedObjectSortingLayer);
            // A close-up's tool is not removed on a lift; it returns to its parent's origin, ready
            // for the next grab.
            tool->GetTransform().SetLocalPosition(engine::Vector3::Zero());
            if (manager) {
                manager->PlaySFX(
                    tool->IsUsingToolPickupSFX() ? tool->GetDropSFX() : m_defaultDropSFX, nullptr);
            }
            m_grabbedTool = {};
            m_isObjectHeld = false;
        } else {
            // The held object went (healed, destroyed with its close-up): nothing to put away.
            m_grabbedTool = {};
            m_grabbedInjury = {};
            m_isObjectHeld = false;
        }
    }
    // Inside a close-up the guide stays paused after a lift; CloseScreen resumes it there.
    if (manager && manager->GetTutorialTimerPaused() && !m_inMinigameSection) {
        manager->ResetTutorialDelay();
        manager->SetGuidePauseBool(false);
    }
}

// Ends a tool's grab without a lift. If keepOnScreen is false the tool is removed and forceCenter
// has no effect; otherwise it goes to its parent's origin unrotated, or to its spawn position.
// With no tool held, nothing changes.
void AnimalVetClickManager::ReleaseGrabbedTool(bool keepOnScreen, bool forceCenter) {
    if (!m_grabbedTool) {
        return;
    }
    AnimalVetToolKey* tool = m_grabbedTool.Get();
    tool->SetSortGroup(m_grabbedObjectSortingLayer);
    if (!keepOnScreen) {
        if (AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance()) {
            manager->RemoveTool();
        }
    } else if (forceCenter) {
        tool->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        tool->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    } else {
        tool->ReturnToSpawnPosition();
    }
    if (m_selectedToolSpawner) {
        m_selectedToolSpawner->ShowSprite(true);
    }
    // The finger stays tracked, so its lift still reaches TouchEnded, which then finds nothing
    // held to put away.
    m_isObjectHeld = false;
    m_grabbedTool = {};
}

// Drops whatever is held, for the win and for the return to the selection. A tool is removed,
// while an injury only gets its sorting order back.
void AnimalVetClickManager::ClearObjects() {
    m_isObjectHeld = false;
    if (m_selectedToolSpawner) {
        m_selectedToolSpawner->ShowSprite(true);
    }
    m_selectedToolSpawner = {};
    if (m_grabbedTool) {
        if (AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance()) {
            manager->RemoveTool();
        }
        m_grabbedTool = {};
    }
    if (m_grabbedInjury) {
        m_grabbedInjury->SetSortGroup(m_grabbedObjectSortingLayer);
        m_grabbedInjury = {};
    }
}

// Unlike ClearObjects, this keeps the tool and only moves it back to its parent's origin, since an
// unfinished close-up is kept and can be opened again.
void AnimalVetClickManager::ClearMinigameItems() {
    if (m_grabbedTool) {
        m_grabbedTool->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    }
    m_grabbedTool = {};
    m_isObjectHeld = false;
}

void AnimalVetClickManager::SetupPages() {
    if (!m_scrollSnap) {
        return;
    }
    m_scrollSnap->GetGameObject().SetActive(true);
    m_currentPage = 0;
    UpdatePages();
}

void AnimalVetClickManager::HidePages() {
    if (m_scrollSnap) {
        m_scrollSnap->GetGameObject().SetActive(false);
    }
}

// Leaves colliders on for the current page alone, so the raycast in TouchBegan does not hit the
// buttons of other pages. It has to run again whenever m_currentPage changes.
void AnimalVetClickManager::UpdatePages() {
    if (!m_scrollSnap) {
        return;
    }
    for (std::size_t i = 0; i < m_scrollSnap->ChildCount(); ++i) {
        engine::Transform& page = *m_scrollSnap->GetChild(i);
        EnabledPageColliders(page, static_cast<int>(i) == m_currentPage);
    }
}

// Reaches direct children only; a collider on the page itself or deeper down keeps its state.
void AnimalVetClickManager::EnabledPageColliders(engine::Transform& page, bool isEnabled) {
    for (std::size_t i = 0; i < page.ChildCount(); ++i) {
        if (auto* collider = page.GetChild(i)->GetGameObject().GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(isEnabled);
        }
    }
}

} // namespace Pemlo::AnimalVet
