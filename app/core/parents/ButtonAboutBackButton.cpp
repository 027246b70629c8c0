/*
 * Takes the home tab from an about text back to its buttons: hides the text held in
 * selectedTextGO, clears it, then swaps the groups.
 */
#include "app/core/parents/ButtonAboutBackButton.h"

#include "app/core/parents/TabHome.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonAboutBackButton)

void ButtonAboutBackButton::PressCommand() {
    if (m_tabHome) {
        TabHome::SetShown(m_tabHome->selectedTextGO, false);
        m_tabHome->selectedTextGO = {};
    }
    TabHome::SetShown(m_groupToEnable, true);
    TabHome::SetShown(m_backButtonGO, false);
    TabHome::SetShown(m_aboutTextParentGO, false);
}

} // namespace Pemlo
