#pragma once

#include "framework/ui/AButton.h"

#include <string>

namespace Pemlo {

// Opens its address through the desktop's opener (https and mailto only); empty opens nothing.
class ButtonOpenExternalURL : public Kavri::AButton {
    ENGINE_OBJECT(ButtonOpenExternalURL, Kavri::AButton, "Pemlo::ButtonOpenExternalURL")
public:
    void SetExternalURL(std::string url) { m_externalURL = std::move(url); }

protected:
    void PressCommand() override;

private:
    std::string m_externalURL;
    ENGINE_FIELDS(m_externalURL)
};

} // namespace Pemlo
