/*
 * Composes a mailto link on each press and hands it to the link opener. The address is read from
 * the settings once, at construction, while the device details are gathered anew for every link.
 */
#include "app/core/widgets/ButtonContactUs.h"

#include "engine/core/Settings.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Links.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonContactUs)

ButtonContactUs::ButtonContactUs() : m_email(engine::Settings::Get(kEmailSetting, kDefaultEmail)) {}

std::string ButtonContactUs::EscapeURL(const std::string& text) {
    return engine::Links::EscapeUrl(text);
}

std::string ButtonContactUs::AddDoubleQuotes(const std::string& value) {
    return "\"" + value + "\"";
}

std::string ButtonContactUs::MailLink() {
    m_subject = EscapeURL(m_defaultSubject);
    std::string body = m_defaultBody;
    // The blank lines leave the sender room to write above the device details.
    body += "\n\n\n\n\n";
    body += "Please do not delete info below. Thank you!\n";
    body += "Device Model: " + engine::DeviceInfo::DeviceModel() + "\n";
    body += "OS Version: " + engine::DeviceInfo::OperatingSystem() + "\n";
    body += "Game Version: " + engine::DeviceInfo::AppVersion() + "\n";
    // Escaped before joining, since a raw line break or "&" in the text would break the link's
    // query.
    m_body = EscapeURL(body);
    std::string link = "mailto:" + m_email + "?subject=" + m_subject + "&body=" + m_body;
    m_subject.clear();
    return link;
}

void ButtonContactUs::PressCommand() {
    engine::Links::OpenUrl(MailLink());
}

} // namespace Pemlo
