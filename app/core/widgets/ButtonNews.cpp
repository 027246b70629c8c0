#include "app/core/widgets/ButtonNews.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonNews)

} // namespace Pemlo
