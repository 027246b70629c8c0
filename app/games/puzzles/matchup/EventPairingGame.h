#pragma once

#include "framework/events/Event.h"

namespace Pemlo::PairingGame {

// A line has linked a pair.
class EventPairingGame : public Kavri::Event {};

} // namespace Pemlo::PairingGame
