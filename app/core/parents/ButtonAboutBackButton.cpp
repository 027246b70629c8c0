#include "app/core/parents/ButtonAboutBackButton.h"

#include "app/core/parents/TabHome.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonAboutBackButton)

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}
} // namespace

void ButtonAboutBackButton::PressCommand() {
    if (m_tabHome) {
        SetActive(m_tabHome->selectedTextGO, false);
        m_tabHome->selectedTextGO = {};
    }
    SetActive(m_groupToEnable, true);
    SetActive(m_backButtonGO, false);
    SetActive(m_aboutTextParentGO, false);
}

} // namespace Pemlo
