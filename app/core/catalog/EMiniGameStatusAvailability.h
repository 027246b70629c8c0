#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Pemlo {

// Whether a catalogue entry is offered and when its pack is downloaded. The numbers are stored in
// the catalogue asset; PRE_INSTALLED and PRE_INSTALLED_ALT are treated alike everywhere.
enum class EMiniGameStatusAvailability : std::int32_t {
    NONE = 0,
    ON_DEMAND = 1,
    PRE_INSTALLED = 2,
    PRE_INSTALLED_ALT = 4,
};
ENGINE_ENUM(EMiniGameStatusAvailability, NONE, ON_DEMAND, PRE_INSTALLED, PRE_INSTALLED_ALT)

constexpr bool IsPreInstalled(EMiniGameStatusAvailability availability) {
    return availability == EMiniGameStatusAvailability::PRE_INSTALLED ||
           availability == EMiniGameStatusAvailability::PRE_INSTALLED_ALT;
}

} // namespace Pemlo
