/*
 * Delegates the press to the main menu button's shared return routine, naming the start page
 * scene.
 */
#include "app/core/widgets/ButtonReturnStartPage.h"

#include "app/core/kit/ButtonReturnMainMenu.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonReturnStartPage)

void ButtonReturnStartPage::PressCommand() {
    ButtonReturnMainMenu::ReturnTo(kStartPageScene);
}

} // namespace Pemlo
