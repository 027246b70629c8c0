#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Kavri {

// The start-up phase in which a data asset is initialised.
enum class ERuntimeLoadOption : std::int32_t {
    AFTER_ASSEMBLY_LOADED = 0,
    AFTER_SCENE_LOAD = 1,
    BEFORE_SCENE_LOAD = 2,
    BEFORE_SPLASH_SCREEN = 3,
    SUBSYSTEM_REGISTRATION = 4,
    NEVER_AUTO_LOAD = 5,
};
ENGINE_ENUM(ERuntimeLoadOption, AFTER_ASSEMBLY_LOADED, AFTER_SCENE_LOAD, BEFORE_SCENE_LOAD,
            BEFORE_SPLASH_SCREEN, SUBSYSTEM_REGISTRATION, NEVER_AUTO_LOAD)

} // namespace Kavri
