#pragma once

#include "engine/core/Component.h"

// Kept for the player templates that still carry it; the player's own button does the work.
class ButtonVideoPlayPause : public engine::Component {
    ENGINE_OBJECT(ButtonVideoPlayPause, engine::Component, "ButtonVideoPlayPause")
};
