#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Pemlo::GuessTheAnimal {

// The kind of sound an animal makes; a round's four answers come from four different kinds.
// `Other` is the catch-all and counts as one kind.
enum class EAnimalCategory : std::int32_t {
    Calling = 0,
    Squeak = 1,
    Buzz = 2,
    Grunt = 3,
    Meow = 4,
    Roar = 5,
    Bark = 6,
    Laugh = 7,
    Other = 8,
};
ENGINE_ENUM(EAnimalCategory, Calling, Squeak, Buzz, Grunt, Meow, Roar, Bark, Laugh, Other)

} // namespace Pemlo::GuessTheAnimal
