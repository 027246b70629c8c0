#pragma once

#include "engine/core/Component.h"

namespace Pemlo {

// Marks the saved-games area of a screen; it has no behaviour of its own.
class SavedGamesUI : public engine::Component {
    ENGINE_OBJECT(SavedGamesUI, engine::Component, "Pemlo::SavedGamesUI")
};

} // namespace Pemlo
