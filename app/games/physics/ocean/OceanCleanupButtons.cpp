/*
 * Turns a held arrow button into steady submarine movement. A press only records the finger and
 * the direction; OnFrame does the moving for as long as the press lasts. The button starts grey
 * and disabled, WakeCO enables it once the submarine is released, and the time-up event disables
 * it again. Left or right is decided by the object's name, so renaming the object stops it
 * steering.
 */
#include "app/games/physics/ocean/OceanCleanupButtons.h"

#include "app/games/physics/ocean/OceanCleanupGameManager.h"
#include "app/games/physics/ocean/SubmarineController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "framework/events/EventManager.h"

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(OceanCleanupButtons)

void OceanCleanupButtons::OnEnabled() {
    Component::OnEnabled();
    m_buttonRef = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    m_oc_GameManager = engine::Ref<OceanCleanupGameManager>(OceanCleanupGameManager::Find());
    m_held = false;
    Tint(0.5f);
    if (m_buttonRef) {
        m_buttonRef->SetInteractable(false);
    }
    // Paired with the removal in OnDisabled, so a disabled button no longer hears the time-up
    // event.
    Kavri::EventManager::AddListener(this, &OceanCleanupButtons::SwitchButtonColor);
    StartRoutine(WakeCO());
}

void OceanCleanupButtons::OnDisabled() {
    Component::OnDisabled();
    m_held = false;
    Tint(0.5f);
    Kavri::EventManager::RemoveListener(this, &OceanCleanupButtons::SwitchButtonColor);
    // Ends a WakeCO still waiting, which could otherwise light the button after it was disabled.
    StopAllRoutines();
}

// The same value goes to red, green and blue: 0.5 darkens the image, 1.0 shows its own colours.
void OceanCleanupButtons::Tint(float grey) {
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetColor({grey, grey, grey, 1.0f});
    }
}

// The submarine comes 0.25 s after the button and is released a second later; the button waits
// for that release rather than checking once, so a slow frame cannot leave it grey for the
// round.
engine::Routine OceanCleanupButtons::WakeCO() {
    co_await engine::WaitSeconds(0.3);
    // Searched for only after the first wait, when the submarine should exist. Together the waits
    // last 1.3 s, just past the expected release at 1.25 s.
    if (!m_subContScript && m_oc_GameManager) {
        if (engine::GameObject* submarine = m_oc_GameManager->drimmelSubmarineGO()) {
            m_subContScript =
                engine::Ref<SubmarineController>(submarine->GetComponent<SubmarineController>());
        }
    }
    co_await engine::WaitSeconds(1.0);
    auto released = [this] {
        // A missing or inactive submarine also ends the wait, which might otherwise never finish.
        return !m_subContScript || !m_subContScript->startDelay() ||
               !m_subContScript->GetGameObject().ActiveInHierarchy();
    };
    co_await engine::WaitUntil(released);
    // The wait can end without a release, so the state is tested again and the button stays grey
    // unless the submarine can really move.
    if (m_subContScript && !m_subContScript->startDelay() && m_subContScript->canSubMove() &&
        m_buttonRef) {
        Tint(1.0f);
        m_buttonRef->SetInteractable(true);
    }
}

void OceanCleanupButtons::OnPointerDown(engine::PointerEventData& data) {
    if (!m_subContScript || m_subContScript->startDelay() || !m_buttonRef ||
        !m_buttonRef->IsInteractable()) {
        return;
    }
    // A second finger never takes over a press in progress.
    if (m_held) {
        return;
    }
    m_subContScript->SetIsMoving(true);
    const std::string& name = GetGameObject().Name();
    if (name == "IG_ButtonRight") {
        m_subContScript->SetIsLeft(false);
    } else if (name == "IG_ButtonLeft") {
        m_subContScript->SetIsLeft(true);
    }
    m_held = true;
    // Remembered so that only the finger that began the press can end it.
    m_pointerId = data.pointerId;
}

void OceanCleanupButtons::OnPointerUp(engine::PointerEventData& data) {
    if (data.pointerId == m_pointerId) {
        m_held = false;
    }
}

// Sliding off the button ends the press just as lifting the finger does.
void OceanCleanupButtons::OnPointerExit(engine::PointerEventData& data) {
    if (data.pointerId == m_pointerId) {
        m_held = false;
    }
}

void OceanCleanupButtons::OnFrame() {
    Component::OnFrame();
    // The submarine can be switched off during a press, so its state is tested on every frame.
    if (!m_held || !m_subContScript || !m_subContScript->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // The direction is the submarine's, so the last arrow pressed steers.
    const std::string& name = GetGameObject().Name();
    if (name == "IG_ButtonLeft") {
        m_subContScript->SetIsLeft(true);
        m_subContScript->MoveLeft();
    } else if (name == "IG_ButtonRight") {
        m_subContScript->SetIsLeft(false);
        m_subContScript->MoveRight();
    }
}

void OceanCleanupButtons::SwitchButtonColor(const Event_TimeUp&) {
    // Dropping the press stops movement from the next OnFrame, even with the finger still down,
    // and the disabled button then refuses new presses.
    m_held = false;
    Tint(0.5f);
    if (m_buttonRef) {
        m_buttonRef->SetInteractable(false);
    }
}

} // namespace Pemlo::OceanCleanup
