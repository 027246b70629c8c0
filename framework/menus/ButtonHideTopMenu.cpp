/*
 * Forwards a button press to SO_Menu's HideTopMenu; without an SO_Menu instance the press does
 * nothing.
 */
#include "framework/menus/ButtonHideTopMenu.h"

#include "framework/menus/SO_Menu.h"

namespace Kavri {

ENGINE_REGISTER(ButtonHideTopMenu)

void ButtonHideTopMenu::PressCommand() {
    if (auto menus = SO_Menu::GetInstance()) {
        menus->HideTopMenu();
    }
}

} // namespace Kavri
