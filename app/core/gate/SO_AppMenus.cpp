/*
 * EnsureListed just fetches the instance, relying on that to initialise the asset, which adds its
 * templates to SO_Menu.
 */
#include "app/core/gate/SO_AppMenus.h"

#include "framework/menus/SO_Menu.h"

namespace Pemlo {

ENGINE_REGISTER(SO_AppMenus)

void SO_AppMenus::EnsureListed() {
    (void)GetInstance();
}

void SO_AppMenus::Initialize() {
    if (auto menus = Kavri::SO_Menu::GetInstance()) {
        menus->AddMenuPrefabs(m_menuPrefabs);
    }
}

} // namespace Pemlo
