/*
 * Lets SO_Menu::HideTopMenu start an ATweenMenu's hide without knowing its class.
 */
#pragma once

namespace Kavri {

class ITweenMenu {
public:
    virtual ~ITweenMenu() = default;
    virtual void HideMenu() = 0;
};

} // namespace Kavri
