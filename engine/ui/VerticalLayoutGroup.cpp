/*
 * Registers the vertical group's type; the inherited layout code reads its direction from
 * IsVertical.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER(VerticalLayoutGroup)

} // namespace engine
