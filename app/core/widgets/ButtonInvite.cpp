/*
 * Joins the fixed invitation text and the link with a space on each press, so a changed link
 * setting takes effect.
 */
#include "app/core/widgets/ButtonInvite.h"

#include "engine/core/Settings.h"
#include "engine/services/Links.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonInvite)

std::string ButtonInvite::ShareMessage() {
    return std::string(kShareText) + " " +
           engine::Settings::Get(kShareLinkSetting, kDefaultShareLink);
}

void ButtonInvite::PressCommand() {
    engine::Links::Share(ShareMessage());
}

} // namespace Pemlo
