#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Pemlo {

// What a passed parental gate does.
enum class EMenuTabToOpen : std::int32_t {
    NONE = 0,       // the parents' area on its default tab
    P_GAME = 1,     // the parents' area on its mini-games tab
    P_VIDEO = 2,    // the parents' area on its videos tab
    SEND_EVENT = 4, // raise EventParentsGateClosed instead of opening anything
};
ENGINE_ENUM(EMenuTabToOpen, NONE, P_GAME, P_VIDEO, SEND_EVENT)

} // namespace Pemlo
