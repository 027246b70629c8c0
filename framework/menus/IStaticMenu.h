/*
 * Lets SO_Menu::HideTopMenu close an AStaticMenu without knowing its template argument.
 */
#pragma once

namespace Kavri {

class IStaticMenu {
public:
    virtual ~IStaticMenu() = default;
    virtual void HideMenu() = 0;
};

} // namespace Kavri
