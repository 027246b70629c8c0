/*
 * Registers the type with the engine; its methods stand inline in the header.
 */
#include "app/core/startpage/NewIndicator.h"

namespace Pemlo {

ENGINE_REGISTER(NewIndicator)

} // namespace Pemlo
