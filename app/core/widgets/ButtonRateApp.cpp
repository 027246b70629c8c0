/*
 * Builds the store link from the app's own identifier on each press and gives it to the link
 * opener.
 */
#include "app/core/widgets/ButtonRateApp.h"

#include "engine/services/DeviceInfo.h"
#include "engine/services/Links.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonRateApp)

std::string ButtonRateApp::RatingLink() {
    return "market://details?id=" + engine::DeviceInfo::AppIdentifier();
}

void ButtonRateApp::PressCommand() {
    engine::Links::OpenUrl(RatingLink());
}

} // namespace Pemlo
