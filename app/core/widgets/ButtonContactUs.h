#pragma once

#include "framework/ui/AButton.h"

#include <string>

namespace Pemlo {

// Opens a feedback mail to the support address (the setting "app.supportEmail") with the
// device's details in its body.
class ButtonContactUs : public Kavri::AButton {
    ENGINE_OBJECT(ButtonContactUs, Kavri::AButton, "Pemlo::ButtonContactUs")
public:
    static constexpr const char* kEmailSetting = "app.supportEmail";
    static constexpr const char* kDefaultEmail = "support@pemloria-kids.example";

    ButtonContactUs();

    // Percent-encodes text for a mail link: every byte but A-Z a-z 0-9 - _ . ~, so spaces
    // come out as "%20", never "+".
    static std::string EscapeURL(const std::string& text);
    static std::string AddDoubleQuotes(const std::string& value);
    // The mail link a press opens.
    std::string MailLink();

protected:
    void PressCommand() override;

private:
    std::string m_email;
    std::string m_defaultSubject = "Pemloria Kids Games Feedback";
    std::string m_defaultBody;

    // Runtime state: the escaped texts of the mail being opened.
    std::string m_subject;
    std::string m_body;

    ENGINE_FIELDS(m_defaultSubject, m_defaultBody)
};

} // namespace Pemlo
