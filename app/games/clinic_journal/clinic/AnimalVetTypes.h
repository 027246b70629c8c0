#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Pemlo::AnimalVet {

// A tool treats the injury kind of the same value.
enum class EToolType : std::int32_t {
    SOAP = 0,
    HOSE = 1,
    CLOTH = 2,
    BANDAGE = 3,
    ICE = 4,
    TWEEZER = 5,
    BRUSH = 6,
    TOOTHBRUSH = 7,
    DENTALDRILL = 8,
    XRAY = 9,
    PRYTOOL = 10,
    WRAP = 11,
    PLIERS = 12,
    ANTIDOTE = 13,
    BONEPIECE = 14,
};
ENGINE_ENUM(EToolType, SOAP, HOSE, CLOTH, BANDAGE, ICE, TWEEZER, BRUSH, TOOTHBRUSH, DENTALDRILL,
            XRAY, PRYTOOL, WRAP, PLIERS, ANTIDOTE, BONEPIECE)

enum class EInjuryType : std::int32_t {
    DIRT = 0,
    SOAPBUBBLE = 1,
    WET = 2,
    CUT = 3,
    FEVER = 4,
    SPLINTER = 5,
    MOUTH = 6,
    YELLOWTEETH = 7,
    CAVITY = 8,
    INTERNAL = 9,
    TRAP = 10,
    WOUND = 11,
    DART = 12,
    TRANQ = 13,
    BONESLOT = 14,
};
ENGINE_ENUM(EInjuryType, DIRT, SOAPBUBBLE, WET, CUT, FEVER, SPLINTER, MOUTH, YELLOWTEETH, CAVITY,
            INTERNAL, TRAP, WOUND, DART, TRANQ, BONESLOT)

// How a touch on the slot itself acts: NONE leaves it to tools.
enum class EInteractionType : std::int32_t { NONE = 0, DRAG = 1, TAP = 2 };
ENGINE_ENUM(EInteractionType, NONE, DRAG, TAP)

enum class EEffectType : std::int32_t { NONE = 0, PULSE = 1, LERP = 2, COLORPULSE = 3 };
ENGINE_ENUM(EEffectType, NONE, PULSE, LERP, COLORPULSE)

} // namespace Pemlo::AnimalVet
