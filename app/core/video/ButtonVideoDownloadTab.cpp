/*
 * Shows the parental gate on a press and, if its instance then exists, gives it the videos tab to
 * open.
 */
#include "app/core/video/ButtonVideoDownloadTab.h"

#include "app/core/gate/ParentsGateMenu.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonVideoDownloadTab)

void ButtonVideoDownloadTab::PressCommand() {
    ParentsGateMenu::Show();
    if (ParentsGateMenu* gate = ParentsGateMenu::GetInstance()) {
        gate->Init(EMenuTabToOpen::P_VIDEO);
    }
}

} // namespace Pemlo
