#pragma once

#include "engine/core/Routine.h"

namespace Pemlo {

// Waits until no menu is open and none is moving; a menu that opened meanwhile is closed at
// once, and the waits run again. Nested by the panels that reload "Scene_Base", so the reload
// never happens under a menu.
engine::Routine WaitUntilNoMenu();

// No menu is open / no loading panel is open (true without the stacks).
bool NoMenuOpen();
bool NoPanelOpen();

// Whether a routine started earlier still runs (a stale or empty handle does not).
bool IsRoutineRunning(const engine::RoutineHandle& handle);

} // namespace Pemlo
