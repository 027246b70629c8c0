/*
 * Holds just the engine registration of a component without members.
 */
#include "app/core/widgets/SavedGamesUI.h"

namespace Pemlo {

ENGINE_REGISTER(SavedGamesUI)

} // namespace Pemlo
