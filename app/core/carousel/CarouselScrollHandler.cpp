/*
 * Lays the game panels out in a ring of slots and moves them with the finger or the arrows.
 * OnStarted has to spawn before it lays out, since LayOut collects the transform's children. From
 * then on m_panelsOrder rules: entry i names the panel in slot i, a shift rotates it, and Displace
 * eases the panels toward their slots. StepDrag turns a touch into an offset and its end into a
 * tap, a shift or a settle. Menus and loading panels switch dragging off.
 */
#include "app/core/carousel/CarouselScrollHandler.h"

#include "app/core/carousel/CarouselEvents.h"
#include "app/core/carousel/CarouselMath.h"
#include "app/core/carousel/PanelHandle.h"
#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "framework/events/EventManager.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/EventCarousel_DragMode.h"
#include "framework/panels/SO_LoadingPanels.h"

#include <algorithm>
#include <cmath>

namespace Pemlo {

ENGINE_REGISTER(CarouselScrollHandler)

void CarouselScrollHandler::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &CarouselScrollHandler::OnDragMode);
    Kavri::EventManager::AddListener(this, &CarouselScrollHandler::OnMenuOpen);
    Kavri::EventManager::AddListener(this, &CarouselScrollHandler::OnMenuClose);
    Kavri::EventManager::AddListener(this, &CarouselScrollHandler::OnLoadingPanelOpened);
    Kavri::EventManager::AddListener(this, &CarouselScrollHandler::OnLoadingPanelClosed);
}

void CarouselScrollHandler::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &CarouselScrollHandler::OnDragMode);
    Kavri::EventManager::RemoveListener(this, &CarouselScrollHandler::OnMenuOpen);
    Kavri::EventManager::RemoveListener(this, &CarouselScrollHandler::OnMenuClose);
    Kavri::EventManager::RemoveListener(this, &CarouselScrollHandler::OnLoadingPanelOpened);
    Kavri::EventManager::RemoveListener(this, &CarouselScrollHandler::OnLoadingPanelClosed);
}

void CarouselScrollHandler::OnStarted() {
    SceneSingleton::OnStarted();
    m_camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    Spawn();
    LayOut(SaveData_v01::GetInstance().lastPlayedMiniGameIndex());
    m_enableDrag = true;
}

void CarouselScrollHandler::Spawn() {
    auto catalogue = SO_MiniGameData::GetInstance();
    if (!catalogue) {
        engine::Log::Error("[Carousel] No mini-game catalogue: the carousel stays empty");
        return;
    }
    const auto& order = catalogue->carouselOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const SMiniGameData record = catalogue->GetMiniGameData(order[i]);
        // A record without a template is logged and skipped, so one incomplete entry does not
        // empty the carousel.
        if (!record.panel || !record.panel->Root()) {
            engine::Log::ErrorF("[Carousel] {} has no panel template: give its catalogue record "
                                "one; the carousel leaves it out",
                                MiniGameName(order[i]));
            continue;
        }
        // Parented to this transform, which is where LayOut finds the panels.
        engine::GameObject* panel = engine::Instantiate(*record.panel->Root(), &GetTransform());
        if (auto* handle = panel ? panel->GetComponent<PanelHandle>() : nullptr) {
            handle->setId(static_cast<int>(i));
        }
    }
}

void CarouselScrollHandler::LayOut(int lastPlayed) {
    const std::size_t n = GetTransform().ChildCount();
    m_panelsTransform.clear();
    for (std::size_t i = 0; i < n; ++i) {
        m_panelsTransform.emplace_back(GetTransform().GetChild(i));
    }
    m_screenWidth = static_cast<float>(engine::Screen::Width());
    // The first panel's collider stands for the rest, so panels are expected to share one width.
    // Without a collider m_panelSize keeps the value it had.
    if (n > 0) {
        if (auto* box =
                m_panelsTransform.front()->GetGameObject().GetComponent<engine::BoxCollider2D>()) {
            m_panelSize = box->Size();
        }
    }
    // The gap comes before the positions, which are built on the slot width. A panel width of 4
    // and a share of 0.25 give a gap of 1 and slots 5 wide, so five panels stand at -10, -5, 0, 5
    // and 10.
    m_gapX = m_panelSize.x * m_gapXPct;
    m_panelsOrder = CarouselMath::SlotOrder(static_cast<int>(n), lastPlayed);
    m_startPosX = CarouselMath::StartPosX(static_cast<int>(n), slotWidth());
    for (std::size_t i = 0; i < m_panelsOrder.size(); ++i) {
        engine::Transform* panel =
            m_panelsTransform[static_cast<std::size_t>(m_panelsOrder[i])].Get();
        const float x = m_startPosX + static_cast<float>(i) * slotWidth();
        panel->SetPosition({x, m_customCarouselHeight, 0.0f});
        const float s = CalculateScale(x);
        panel->SetLocalScale({s, s, 0.0f});
    }
    // Lets the overlay load the centred game before a first touch.
    Kavri::EventManager::AddEvent(EventCarousel_OnDragPanelChange());
}

float CarouselScrollHandler::CalculateScale(float posX) const {
    return CarouselMath::CalculateScale(posX, slotWidth(), m_scaleOcclusion);
}

// The centre slot is size / 2, as in SlotOrder: slot 2 for four panels and for five. Returns null
// when there are no panels or none carries the id, so callers have to check.
PanelHandle* CarouselScrollHandler::GetCenteredPanel() const {
    if (m_panelsOrder.empty()) {
        return nullptr;
    }
    const int centred = m_panelsOrder[m_panelsOrder.size() / 2];
    for (const auto& panel : m_panelsTransform) {
        if (!panel) {
            continue;
        }
        if (auto* handle = panel->GetGameObject().GetComponent<PanelHandle>();
            handle && handle->id() == centred) {
            return handle;
        }
    }
    return nullptr;
}

// Rotates the order and moves one panel; the others glide over in Displace during the next frames.
// With the order 2, 3, 4, 0, 1, a shift to the right gives 1, 2, 3, 4, 0, and the centre passes
// from 4 to 3. Callers post the change event themselves.
void CarouselScrollHandler::ShiftPanels(bool isRight) {
    if (m_panelsOrder.size() < 2) {
        return;
    }
    auto at = [this](std::size_t slot) {
        return m_panelsTransform[static_cast<std::size_t>(m_panelsOrder[slot])].Get();
    };
    engine::Transform* first = at(0);
    engine::Transform* last = at(m_panelsOrder.size() - 1);
    // Tested before the rotation, so that a lost panel leaves order and positions as they were.
    if (!first || !last) {
        return;
    }
    // The panel that wraps round jumps at once, so it never sweeps across the screen.
    if (isRight) {
        last->SetPosition(first->Position());
    } else {
        first->SetPosition(last->Position());
    }
    CarouselMath::Rotate(m_panelsOrder, isRight);
}

void CarouselScrollHandler::OnFrame() {
    SceneSingleton::OnFrame();
    if (engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        StepDrag(&touch, engine::Time::DeltaTime());
    } else {
        // Runs without a touch too, so that released panels go on gliding to their slots.
        StepDrag(nullptr, engine::Time::DeltaTime());
    }
}

void CarouselScrollHandler::StepDrag(const engine::Touch* touch, float deltaTime) {
    // Dragging comes back by itself here once both lists are empty, whatever switched it off.
    // Until then a drag in progress is dropped and the panels stay where they are.
    if (!m_enableDrag) {
        if (MenusEmpty() && PanelsEmpty()) {
            m_enableDrag = true;
        } else {
            m_drag = false;
            m_hasCheckDrag = false;
            return;
        }
    }
    if (m_panelsOrder.empty()) {
        return;
    }
    if (touch) {
        if (touch->phase == engine::TouchPhase::Began) {
            // Base for the first dx of this touch; the sums restart so that an earlier touch
            // cannot count toward this release.
            m_lastTouchPosDrag = touch->position.x;
            m_deltaPosDrag = 0.0f;
            m_deltaPosDragAc = 0.0f;
            m_drag = true;
        } else if (touch->phase == engine::TouchPhase::Ended ||
                   touch->phase == engine::TouchPhase::Canceled) {
            // A touch that began while dragging was off, or that a menu cut short, has no drag to
            // conclude.
            if (!m_drag) {
                return;
            }
            m_drag = false;
            switch (CarouselMath::DecideRelease(m_deltaPosDrag, m_deltaPosDragAc, m_screenWidth,
                                                slotWidth(), m_dragThreshold,
                                                touch->phase == engine::TouchPhase::Canceled)) {
            case CarouselMath::ERelease::TAP:
                TapAt(touch->position);
                break;
            case CarouselMath::ERelease::SHIFT_RIGHT:
            case CarouselMath::ERelease::SHIFT_LEFT:
                ShiftPanels(m_deltaPosDrag > 0.0f);
                Kavri::EventManager::AddEvent(EventCarousel_OnDragPanelChange());
                break;
            case CarouselMath::ERelease::SETTLE:
                Kavri::EventManager::AddEvent(EventCarousel_OnDragPanelUnchange());
                break;
            }
            m_hasCheckDrag = false;
        }
    }
    if (m_drag && touch) {
        const float dx = touch->position.x - m_lastTouchPosDrag;
        // The net sum steers the panels and can return to zero, while the absolute sum only grows;
        // DecideRelease needs both.
        m_deltaPosDrag += dx;
        m_deltaPosDragAc += std::fabs(dx);
        m_lastTouchPosDrag = touch->position.x;
        Displace(CarouselMath::DragOffset(m_deltaPosDrag, m_screenWidth, slotWidth()), deltaTime);
        // The same threshold as for a shift on release: at 0.2 and a 1000-pixel screen, the
        // overlay fades out at 200 pixels. The flag keeps it to one event per touch.
        if (!m_hasCheckDrag && m_screenWidth > 0.0f &&
            std::fabs(m_deltaPosDrag / m_screenWidth) >= m_dragThreshold) {
            m_hasCheckDrag = true;
            Kavri::EventManager::AddEvent(EventCarousel_OnDrag());
        }
    } else {
        Displace(0.0f, deltaTime);
    }
}

void CarouselScrollHandler::Displace(float offset, float deltaTime) {
    // Share of the remaining way covered in this frame: 0.02 s gives 0.2, so a panel 5 units off
    // moves by 1. From 0.1 s up the clamp gives 1, and a long frame lands on the target instead of
    // overshooting it.
    const float t = std::clamp(deltaTime * 10.0f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < m_panelsOrder.size(); ++i) {
        engine::Transform* panel =
            m_panelsTransform[static_cast<std::size_t>(m_panelsOrder[i])].Get();
        if (!panel) {
            continue;
        }
        const engine::Vector3 target{m_startPosX + static_cast<float>(i) * slotWidth() + offset,
                                     m_customCarouselHeight, 0.0f};
        const engine::Vector3 from = panel->Position();
        const engine::Vector3 to = from + (target - from) * t;
        panel->SetPosition(to);
        // Scaled by where the panel is now, not by its target, so it grows gradually on its way to
        // the centre.
        const float s = CalculateScale(to.x);
        panel->SetLocalScale({s, s, 0.0f});
    }
}

void CarouselScrollHandler::TapAt(engine::Vector2 screen) {
    if (!m_camera) {
        m_camera = engine::Ref<engine::Camera>(engine::Camera::Main());
        if (!m_camera) {
            return;
        }
    }
    const engine::Vector3 world = m_camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // Panels are moved through their transforms, so physics has to take in the new positions
    // before the point query.
    engine::Physics2D::SyncTransforms();
    // Needs at least one panel; StepDrag returns early when there is none.
    const int centred = m_panelsOrder[m_panelsOrder.size() / 2];
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({world.x, world.y})) {
        std::vector<IClickListener*> listeners;
        collider->GetGameObject().GetComponents(listeners);
        for (IClickListener* listener : listeners) {
            // A tap on a neighbouring panel finds no match and does nothing. Returning at the
            // first match keeps one tap to one click.
            if (listener->id() == centred) {
                listener->OnClick();
                return;
            }
        }
    }
}

bool CarouselScrollHandler::MenusEmpty() {
    auto menus = Kavri::SO_Menu::GetInstance();
    // A missing menu list counts as empty, so it cannot block the carousel.
    return !menus || menus->isMenuEmpty();
}

bool CarouselScrollHandler::PanelsEmpty() {
    auto panels = Kavri::SO_LoadingPanels::GetInstance();
    return !panels || panels->isPanelsEmpty();
}

void CarouselScrollHandler::SetEnableDrag(bool enable) {
    m_enableDrag = enable;
    if (!enable) {
        // Forgets a drag under way, so that its later release neither shifts nor taps.
        m_drag = false;
        m_hasCheckDrag = false;
    }
}

void CarouselScrollHandler::OnDragMode(const EventCarousel_DragMode& evt) {
    SetEnableDrag(evt.enableDrag);
}
void CarouselScrollHandler::OnMenuOpen(const Kavri::EventOnMenuOpen&) {
    SetEnableDrag(MenusEmpty());
}
void CarouselScrollHandler::OnMenuClose(const Kavri::EventOnMenuClose&) {
    // Asks the list, not the event, so closing one of two open menus leaves dragging off.
    SetEnableDrag(MenusEmpty());
}
void CarouselScrollHandler::OnLoadingPanelOpened(const Kavri::EventLoadingPanel_OnOpened&) {
    SetEnableDrag(PanelsEmpty());
}
void CarouselScrollHandler::OnLoadingPanelClosed(const Kavri::EventLoadingPanel_OnClosed&) {
    SetEnableDrag(PanelsEmpty());
}

} // namespace Pemlo
