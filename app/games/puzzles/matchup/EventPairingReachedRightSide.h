#pragma once

#include "framework/events/Event.h"

namespace Pemlo::PairingGame {

// A travelling left object has reached its partner.
class EventPairingReachedRightSide : public Kavri::Event {};

} // namespace Pemlo::PairingGame
