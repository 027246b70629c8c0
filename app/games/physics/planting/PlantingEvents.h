#pragma once

#include "framework/events/Event.h"

namespace Pemlo::PlantingGame {

// A bag was planted.
class EventPlantSeeds : public Kavri::Event {};
// Every fruit of the plant is out: they may be dragged now.
class EventSpawnFruitsComplete : public Kavri::Event {};
// A character ate a fruit.
class EventFeedCharacterFruits : public Kavri::Event {};

} // namespace Pemlo::PlantingGame
