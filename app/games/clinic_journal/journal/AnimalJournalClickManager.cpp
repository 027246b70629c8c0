/*
 * Routes touches on the active canvas to the lever or carousel under the finger. A touch that
 * begins is raycast and its target starts a drag and enters m_touchPointList; later moves and ends
 * are handed to the entries of that list without a new raycast, so a drag goes on when the finger
 * leaves its target. Carousels only receive positions here and do the moving in their own frame
 * update. Changing the canvas ends the running drags before the raycaster is replaced.
 */
#include "app/games/clinic_journal/journal/AnimalJournalClickManager.h"

#include "app/games/clinic_journal/journal/AnimalJournalCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalManager.h"
#include "app/games/clinic_journal/journal/AnimalJournalSelectionCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalSlider.h"
#include "engine/input/Input.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::AnimalJournal {

ENGINE_REGISTER(AnimalJournalClickManager)

void AnimalJournalClickManager::OnCreated() {
    SceneSingleton::OnCreated();
    m_camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    SwitchTo(m_SelectionCanvasComponent.Get());
}

// Registration is paired with OnDisabled, so a disabled manager gets no events and enabling it
// again does not register it twice.
void AnimalJournalClickManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &AnimalJournalClickManager::StopInteraction);
}

void AnimalJournalClickManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &AnimalJournalClickManager::StopInteraction);
}

// Answers the event that TouchBegan adds when a lever is newly held, so that audio and video stop
// for the interaction.
void AnimalJournalClickManager::StopInteraction(const EventAnimalJournal_StopInteraction&) {
    if (AnimalJournalManager* manager = AnimalJournalManager::Current()) {
        manager->StopAudioVideo();
    }
}

// Each entry is sorted in the same order as in TouchBegan, lever first, so the drag is ended on
// the component that started it. Entries whose object is gone are skipped, and the list is emptied
// in any case.
void AnimalJournalClickManager::EndTracked() {
    for (const auto& tracked : m_touchPointList) {
        if (!tracked) {
            continue;
        }
        if (auto* lever = tracked->GetComponent<AnimalJournalSlider>()) {
            lever->EndDrag();
        } else if (auto* info = tracked->GetComponentInParent<AnimalJournalCarousel>()) {
            info->EndDrag();
        } else if (auto* selection =
                       tracked->GetComponentInParent<AnimalJournalSelectionCarousel>()) {
            selection->EndDrag();
        }
    }
    m_touchPointList.clear();
}

void AnimalJournalClickManager::SwitchTo(engine::Canvas* canvas) {
    // Forgetting a held lever or carousel without ending its drag would leave it held for good.
    EndTracked();
    // A null canvas, or one without a raycaster, leaves this empty; GetFirstRaycastInteract then
    // finds nothing and new touches are ignored.
    m_raycaster = engine::Ref<engine::GraphicRaycaster>(
        canvas ? canvas->GetGameObject().GetComponent<engine::GraphicRaycaster>() : nullptr);
    m_pointerData = engine::PointerEventData{};
    m_currentInteractions = {};
}

void AnimalJournalClickManager::SwitchToInfoCanvas() {
    SwitchTo(m_InfoCanvasComponent.Get());
}

void AnimalJournalClickManager::SwitchToSelectionCanvas() {
    SwitchTo(m_SelectionCanvasComponent.Get());
}

engine::GameObject*
AnimalJournalClickManager::GetFirstRaycastInteract(engine::Vector2 inputPosition) const {
    if (!m_raycaster) {
        return nullptr;
    }
    // Works on a copy, so the stored pointer data keeps its own position and the method can stay
    // const.
    engine::PointerEventData data = m_pointerData;
    data.position = inputPosition;
    std::vector<engine::RaycastResult> results;
    m_raycaster->Raycast(data, results);
    for (const engine::RaycastResult& result : results) {
        engine::GameObject* hit = result.gameObject.Get();
        if (!hit) {
            continue;
        }
        // Hits that belong to no lever or carousel are passed over, so a plain graphic lying on
        // top does not block the touch for what is beneath it.
        if (hit->GetComponent<AnimalJournalSlider>() ||
            hit->GetComponentInParent<AnimalJournalCarousel>() ||
            hit->GetComponentInParent<AnimalJournalSelectionCarousel>()) {
            return hit;
        }
    }
    return nullptr;
}

void AnimalJournalClickManager::TouchBegan(const engine::Touch& touch) {
    engine::GameObject* hit = GetFirstRaycastInteract(touch.position);
    m_currentInteractions = engine::Ref<engine::GameObject>(hit);
    if (!hit) {
        return;
    }
    AnimalJournalManager* manager = AnimalJournalManager::Current();
    // Adds an object once, however many fingers touch it, and tells whether it was new. A second
    // entry would receive each move and end twice.
    const auto track = [this](engine::GameObject* object) {
        const bool tracked = std::any_of(m_touchPointList.begin(), m_touchPointList.end(),
                                         [object](const auto& r) { return r.Get() == object; });
        if (!tracked) {
            m_touchPointList.emplace_back(object);
        }
        return !tracked;
    };
    // The lever test comes before the carousels because a lever placed under a carousel would also
    // match the parent searches and drag the pages instead.
    if (auto* lever = hit->GetComponent<AnimalJournalSlider>()) {
        // One lever at a time: while the manager reports a button in use, a touch on a lever is
        // dropped and not tracked.
        if (manager && manager->IsButtonInUse()) {
            return;
        }
        lever->StartDrag(touch);
        // The event is added only for a lever that was not tracked yet, so touching a held one
        // does not announce it again.
        if (track(hit)) {
            Kavri::EventManager::AddEvent(EventAnimalJournal_StopInteraction{});
        }
        return;
    }
    if (auto* info = hit->GetComponentInParent<AnimalJournalCarousel>()) {
        info->StartDrag(touch.position.x, touch.position.y);
        track(hit);
        return;
    }
    if (auto* selection = hit->GetComponentInParent<AnimalJournalSelectionCarousel>()) {
        if (manager && manager->isSelectionCarouselInUse()) {
            return;
        }
        // A selection carousel that is not interactable gives its drag to the manager's own
        // selection carousel. That carousel's object is tracked instead of the hit, so the moves
        // and the end reach the one whose drag was started.
        if (!selection->GetInteractable() && manager && manager->GetSelectionCarousel()) {
            AnimalJournalSelectionCarousel* outer = manager->GetSelectionCarousel();
            outer->StartDrag(touch.position.x, touch.position.y);
            track(&outer->GetGameObject());
        } else {
            selection->StartDrag(touch.position.x, touch.position.y);
            track(hit);
        }
    }
}

void AnimalJournalClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    if (!m_enableDrag || engine::Input::TouchCount() == 0) {
        return;
    }
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            TouchBegan(touch);
            break;
        case engine::TouchPhase::Moved:
            for (const auto& tracked : m_touchPointList) {
                if (!tracked) {
                    continue;
                }
                if (auto* lever = tracked->GetComponent<AnimalJournalSlider>()) {
                    // A lever follows the finger that holds it, so a second finger elsewhere
                    // cannot pull it. Carousels make no such check and take the position of
                    // whichever finger moved.
                    if (lever->GetTouchID() == touch.fingerId) {
                        lever->UpdateDrag(touch);
                    }
                } else if (auto* info = tracked->GetComponentInParent<AnimalJournalCarousel>()) {
                    info->UpdateDrag(touch.position.x, touch.position.y);
                } else if (auto* selection =
                               tracked->GetComponentInParent<AnimalJournalSelectionCarousel>()) {
                    selection->UpdateDrag(touch.position.x, touch.position.y);
                }
            }
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            // Runs from the back because entries are erased on the way: removing entry 1 of three
            // moves entry 2 down, which has already been handled, and the loop goes on with entry
            // 0.
            for (std::size_t k = m_touchPointList.size(); k-- > 0;) {
                engine::GameObject* tracked = m_touchPointList[k].Get();
                // Entries whose object no longer exists are dropped here too, whichever finger was
                // lifted.
                bool untrack = tracked == nullptr;
                if (tracked) {
                    if (auto* lever = tracked->GetComponent<AnimalJournalSlider>()) {
                        // A lever held by another finger stays tracked, while a carousel ends its
                        // drag with the first finger that lifts.
                        if (lever->GetTouchID() == touch.fingerId) {
                            lever->EndDrag();
                            untrack = true;
                        }
                    } else if (auto* info =
                                   tracked->GetComponentInParent<AnimalJournalCarousel>()) {
                        info->EndDrag();
                        untrack = true;
                    } else if (auto* selection =
                                   tracked
                                       ->GetComponentInParent<AnimalJournalSelectionCarousel>()) {
                        selection->EndDrag();
                        untrack = true;
                    }
                }
                if (untrack) {
                    m_touchPointList.erase(m_touchPointList.begin() +
                                           static_cast<std::ptrdiff_t>(k));
                }
            }
            break;
        // A finger that rests changes nothing; its target stays tracked until the touch ends or is
        // cancelled.
        default:
            break;
        }
    }
}

} // namespace Pemlo::AnimalJournal
