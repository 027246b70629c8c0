#include "app/core/parents/ButtonAboutOpenText.h"

#include "app/core/parents/TabHome.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonAboutOpenText)

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}
} // namespace

void ButtonAboutOpenText::PressCommand() {
    SetActive(m_groupToDisable, false);
    SetActive(m_backButtonGO, true);
    SetActive(m_aboutTextParentGO, true);
    SetActive(m_aboutTextGO, true);
    if (m_tabHome) {
        m_tabHome->selectedTextGO = m_aboutTextGO;
    }
}

} // namespace Pemlo
