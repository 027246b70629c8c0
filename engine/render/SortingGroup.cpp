/*
 * Registers the component whose layer and order Renderer::MakeSortKey reads.
 */
#include "engine/render/SortingGroup.h"

namespace engine {

ENGINE_REGISTER(SortingGroup)

} // namespace engine
