#pragma once

#include "framework/events/Event.h"

namespace Pemlo {

// The carousel settled on a new centred panel (set-up, a shifting release, a shift button).
class EventCarousel_OnDragPanelChange : public Kavri::Event {};
// A release that left the same panel in the centre.
class EventCarousel_OnDragPanelUnchange : public Kavri::Event {};
// A drag passed the shift threshold (once per touch).
class EventCarousel_OnDrag : public Kavri::Event {};
// The centred panel was tapped.
class EventCarousel_OnPanelClicked : public Kavri::Event {
public:
    explicit EventCarousel_OnPanelClicked(int panelID_) : panelID(panelID_) {}
    const int panelID;
};

} // namespace Pemlo
