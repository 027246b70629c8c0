/*
 * Fits a panel's collider to its sprite at creation and turns a tap into a click event in two
 * stages: OnClick filters the tap, then a routine waits for the menus to empty. The m_canClick
 * flag links the two, so further taps are dropped while one is waiting.
 */
#include "app/core/carousel/PanelHandle.h"

#include "app/core/carousel/CarouselEvents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/events/EventManager.h"
#include "framework/menus/SO_Menu.h"

namespace Pemlo {

ENGINE_REGISTER(PanelHandle)

void PanelHandle::OnCreated() {
    Component::OnCreated();
    auto* collider = GetGameObject().GetComponent<engine::BoxCollider2D>();
    auto* sprite = GetGameObject().GetComponent<engine::SpriteRenderer>();
    if (collider && sprite) {
        const engine::Vector3 size = sprite->LocalBounds().Size();
        collider->SetSize({size.x, size.y});
    }
    m_canClick = true;
}

void PanelHandle::OnClick() {
    if (!m_canClick || m_clickableUI.IsPointerOverClickableUI()) {
        return;
    }
    StartRoutine(ClickWhenNoMenu());
}

engine::Routine PanelHandle::ClickWhenNoMenu() {
    m_canClick = false;
    co_await engine::WaitUntil([] {
        auto menus = Kavri::SO_Menu::GetInstance();
        // A null menu object counts as no open menu, so the wait ends.
        return !menus || menus->isMenuEmpty();
    });
    m_canClick = true;
    // The id is read after the wait, so a setId call in the meantime changes what is sent.
    Kavri::EventManager::AddEvent(EventCarousel_OnPanelClicked(m_id));
}

} // namespace Pemlo
