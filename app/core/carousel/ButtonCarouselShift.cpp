/*
 * Turns a press into a one-slot shift of the scene's carousel, if there is one.
 */
#include "app/core/carousel/ButtonCarouselShift.h"

#include "app/core/carousel/CarouselEvents.h"
#include "app/core/carousel/CarouselScrollHandler.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonCarouselShift)

void ButtonCarouselShift::PressCommand() {
    if (CarouselScrollHandler* carousel = CarouselScrollHandler::GetInstance()) {
        carousel->ShiftPanels(m_ShiftLeft);
        // ShiftPanels posts nothing itself; this event makes the overlay reload.
        Kavri::EventManager::AddEvent(EventCarousel_OnDragPanelChange());
    }
}

} // namespace Pemlo
