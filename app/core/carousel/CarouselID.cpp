#include "app/core/carousel/CarouselID.h"

namespace Pemlo {
ENGINE_REGISTER(CarouselID)
} // namespace Pemlo
