#pragma once

#include "framework/events/Event.h"

namespace Pemlo::MatchingOutline {

// Raised once for every sticker that snaps into its outline.
class EventMatchOutline : public Kavri::Event {};

} // namespace Pemlo::MatchingOutline
