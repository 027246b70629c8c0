#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Pemlo {

// The difficulty buttons and spawn tables of the memory and jigsaw games.
enum class EGameDifficulty : std::int32_t { NONE = 0, EASY = 1, MEDIUM = 2, HARD = 3 };
ENGINE_ENUM(EGameDifficulty, NONE, EASY, MEDIUM, HARD)

} // namespace Pemlo
