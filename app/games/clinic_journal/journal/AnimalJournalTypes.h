#pragma once

#include "engine/core/Reflection.h"
#include "framework/events/Event.h"

#include <cstdint>

namespace Pemlo::AnimalJournal {

// The journal's habitat categories (not the guess-the-animal game's categories).
enum class EAnimalCategory : std::int32_t {
    Rainforest = 0,
    Sea = 1,
    Savannah = 2,
    Desert = 3,
    Mangrove = 4,
    Alpine = 5,
};
ENGINE_ENUM(EAnimalCategory, Rainforest, Sea, Savannah, Desert, Mangrove, Alpine)

// The side a lever travels to.
enum class ESliderDirection : std::int32_t { Left = 0, Right = 1 };
ENGINE_ENUM(ESliderDirection, Left, Right)

// A lever was grabbed: the page's sound and video stop.
class EventAnimalJournal_StopInteraction : public Kavri::Event {};

} // namespace Pemlo::AnimalJournal
