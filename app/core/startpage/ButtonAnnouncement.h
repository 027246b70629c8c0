#pragma once

#include "framework/ui/AButton.h"

namespace Pemlo {

class Event_OnLanguageChanged;

// Opens the news menu. Only the start page shows it; a copy in any other scene hides itself.
class ButtonAnnouncement : public Kavri::AButton {
    ENGINE_OBJECT(ButtonAnnouncement, Kavri::AButton, "Pemlo::ButtonAnnouncement")
public:
    static constexpr const char* kStartPageScene = "Scene_StartPage";

    ButtonAnnouncement() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    void PressCommand() override;

private:
    void OnLanguageChanged(const Event_OnLanguageChanged& evt);
};

} // namespace Pemlo
