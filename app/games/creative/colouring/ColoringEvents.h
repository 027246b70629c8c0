#pragma once

#include "framework/events/Event.h"

namespace Pemlo::ColoringGame {

// Raised by the tool buttons so that the open sheet reads the crayon or the pattern picture.
class EventSelectCrayon : public Kavri::Event {};
class EventSelectPattern : public Kavri::Event {};

} // namespace Pemlo::ColoringGame
