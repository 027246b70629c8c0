#pragma once

#include "framework/events/Event.h"

namespace Pemlo {

// The main-menu carousel's drag switch.
class EventCarousel_DragMode : public Kavri::Event {
public:
    explicit EventCarousel_DragMode(bool enableDrag_) : enableDrag(enableDrag_) {}

    const bool enableDrag;
};

} // namespace Pemlo
