#pragma once

#include "framework/events/Event.h"

namespace Pemlo {

// Raised after the chosen language is saved and set; listeners read it from the save record.
class Event_OnLanguageChanged : public Kavri::Event {};

} // namespace Pemlo
