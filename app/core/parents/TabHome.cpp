#include "app/core/parents/TabHome.h"

namespace Pemlo {

ENGINE_REGISTER(TabHome)

} // namespace Pemlo
