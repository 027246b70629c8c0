#pragma once

#include "framework/ui/AButton.h"

#include <string>

namespace Pemlo {

// Shares the invitation text with the app's share link (the setting "app.shareLink"); on a
// desktop the share sheet is the clipboard.
class ButtonInvite : public Kavri::AButton {
    ENGINE_OBJECT(ButtonInvite, Kavri::AButton, "Pemlo::ButtonInvite")
public:
    static constexpr const char* kShareText =
        "Try this wonderful app I found called Pemloria Kids Games!";
    static constexpr const char* kShareLinkSetting = "app.shareLink";
    static constexpr const char* kDefaultShareLink = "https://pemloria-kids.example/app";

    ButtonInvite() = default;

    // The text the share sheet gets.
    static std::string ShareMessage();

protected:
    void PressCommand() override;
};

} // namespace Pemlo
