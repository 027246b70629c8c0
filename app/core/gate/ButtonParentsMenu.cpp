/*
 * Forwards a press to ParentsGateMenu::Show; the button keeps no state itself.
 */
#include "app/core/gate/ButtonParentsMenu.h"

#include "app/core/gate/ParentsGateMenu.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonParentsMenu)

void ButtonParentsMenu::PressCommand() {
    ParentsGateMenu::Show();
}

} // namespace Pemlo
