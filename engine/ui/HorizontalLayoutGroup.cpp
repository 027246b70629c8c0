/*
 * Registers the row layout group, which inherits its layout steps unchanged.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER(HorizontalLayoutGroup)

} // namespace engine
