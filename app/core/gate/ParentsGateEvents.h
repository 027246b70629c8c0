#pragma once

#include "framework/events/Event.h"

namespace Pemlo {

// A pad key: 0 to 9, or -1 for delete.
class EventParentGate_NumpadPressed : public Kavri::Event {
public:
    explicit EventParentGate_NumpadPressed(int number_ = 0) : number(number_) {}
    int number;
};

// The gate turns its pad off while it shakes and on again afterwards.
class EventParentGate_EnableNumpad : public Kavri::Event {
public:
    explicit EventParentGate_EnableNumpad(bool enable_ = true) : enable(enable_) {}
    bool enable;
};

// A gate opened for a gated link was passed.
class EventParentsGateClosed : public Kavri::Event {};

// A gate opened for a gated link is gone (after a pass it follows EventParentsGateClosed).
class EventParentsGateCancelSendEvent : public Kavri::Event {};

} // namespace Pemlo
