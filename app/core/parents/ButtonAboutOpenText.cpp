/*
 * Swaps the about buttons for one text and stores that text in the tab's selectedTextGO, which
 * tells ButtonAboutBackButton what to hide.
 */
#include "app/core/parents/ButtonAboutOpenText.h"

#include "app/core/parents/TabHome.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonAboutOpenText)

void ButtonAboutOpenText::PressCommand() {
    TabHome::SetShown(m_groupToDisable, false);
    TabHome::SetShown(m_backButtonGO, true);
    TabHome::SetShown(m_aboutTextParentGO, true);
    TabHome::SetShown(m_aboutTextGO, true);
    if (m_tabHome) {
        m_tabHome->selectedTextGO = m_aboutTextGO;
    }
}

} // namespace Pemlo
