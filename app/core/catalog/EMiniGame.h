#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Pemlo {

// The app-wide key of a mini-game. The numbers are stored in the save files and the value names
// are the analytics parameters, so neither may change.
enum class EMiniGame : std::int32_t {
    NONE = 0,
    MATCH_OUTLINE = 1,
    MEMORY_GAME = 2,
    ANIMAL_MAZE = 3,
    PUZZLE = 4,
    PLANTING = 5,
    CLEAN_UP = 6,
    COLORING = 7,
    SPOT_DIFFERENCE = 8,
    ANIMAL_MATCHUP = 9,
    DRESS_UP = 10,
    BALANCE_BRIDGE = 11,
    ANIMAL_CLINIC = 12,
    VIDEO = 13,
    ANIMAL_SOUND = 14,
    ANIMAL_DIARY = 15,
    OCEAN_CLEANUP = 16,
};
ENGINE_ENUM(EMiniGame, NONE, MATCH_OUTLINE, MEMORY_GAME, ANIMAL_MAZE, PUZZLE, PLANTING, CLEAN_UP,
            COLORING, SPOT_DIFFERENCE, ANIMAL_MATCHUP, DRESS_UP, BALANCE_BRIDGE, ANIMAL_CLINIC,
            VIDEO, ANIMAL_SOUND, ANIMAL_DIARY, OCEAN_CLEANUP)

// The name the save files give the enum.
constexpr std::string_view StoredEnumName(EMiniGame) {
    return "Pemlo.EMiniGame";
}

// The value's name ("MATCH_OUTLINE"), or its number for a value the enum does not name.
std::string MiniGameName(EMiniGame miniGame);

} // namespace Pemlo
