/*
 * Registers ALoadingPanelBase with the engine; its behaviour is defined inline in the header.
 */
#include "framework/panels/ALoadingPanelBase.h"

namespace Kavri {

ENGINE_REGISTER(ALoadingPanelBase)

} // namespace Kavri
