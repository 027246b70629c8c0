#include "engine/ui/Mask.h"

namespace engine {

ENGINE_REGISTER(Mask)

} // namespace engine
