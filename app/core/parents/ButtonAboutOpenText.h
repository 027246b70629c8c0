#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ui/AButton.h"

namespace Pemlo {

class TabHome;

// Opens one about text on the home tab in place of the about buttons.
class ButtonAboutOpenText : public Kavri::AButton {
    ENGINE_OBJECT(ButtonAboutOpenText, Kavri::AButton, "Pemlo::ButtonAboutOpenText")
public:
    ButtonAboutOpenText() = default;

protected:
    void PressCommand() override;

private:
    engine::Ref<TabHome> m_tabHome;
    engine::Ref<engine::GameObject> m_groupToDisable;
    engine::Ref<engine::GameObject> m_backButtonGO;
    engine::Ref<engine::GameObject> m_aboutTextGO;
    engine::Ref<engine::GameObject> m_aboutTextParentGO;
    ENGINE_FIELDS(m_tabHome, m_groupToDisable, m_backButtonGO, m_aboutTextGO, m_aboutTextParentGO)
};

} // namespace Pemlo
