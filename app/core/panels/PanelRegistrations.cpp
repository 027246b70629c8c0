// The panels whose code lives in their headers.
#include "app/core/panels/FadeLoadingPanel.h"
#include "app/core/panels/OverlayLoadingPanel.h"

namespace Pemlo {

ENGINE_REGISTER(OverlayLoadingPanel)
ENGINE_REGISTER(FadeLoadingPanel)

} // namespace Pemlo
