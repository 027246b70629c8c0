#include "engine/ui/LayoutElement.h"

namespace engine {

ENGINE_REGISTER(LayoutElement)

} // namespace engine
