#include "framework/menus/AMenuBase.h"

namespace Kavri {

ENGINE_REGISTER(AMenuBase)

} // namespace Kavri
