/*
 * Passes the configured address to the link opener on a press, unless it is empty.
 */
#include "app/core/widgets/ButtonOpenExternalURL.h"

#include "engine/services/Links.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonOpenExternalURL)

void ButtonOpenExternalURL::PressCommand() {
    if (!m_externalURL.empty()) {
        engine::Links::OpenUrl(m_externalURL);
    }
}

} // namespace Pemlo
