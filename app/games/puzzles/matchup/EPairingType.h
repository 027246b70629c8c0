#pragma once

#include "engine/core/Reflection.h"

namespace Pemlo::PairingGame {

// The three pairing types of the selection screen; NONE while none is chosen.
enum class EPairingType { NONE = 0, BABYPARENTS = 1, ANIMALFOOD = 2, ANIMALHABITAT = 3 };
ENGINE_ENUM(EPairingType, NONE, BABYPARENTS, ANIMALFOOD, ANIMALHABITAT)

} // namespace Pemlo::PairingGame
