#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ui/AButton.h"

namespace Pemlo {

class TabHome;

// Closes the about text the home tab shows and brings the about buttons back.
class ButtonAboutBackButton : public Kavri::AButton {
    ENGINE_OBJECT(ButtonAboutBackButton, Kavri::AButton, "Pemlo::ButtonAboutBackButton")
public:
    ButtonAboutBackButton() = default;

protected:
    void PressCommand() override;

private:
    engine::Ref<TabHome> m_tabHome;
    engine::Ref<engine::GameObject> m_groupToEnable;
    engine::Ref<engine::GameObject> m_backButtonGO;
    engine::Ref<engine::GameObject> m_aboutTextParentGO;
    ENGINE_FIELDS(m_tabHome, m_groupToEnable, m_backButtonGO, m_aboutTextParentGO)
};

} // namespace Pemlo
