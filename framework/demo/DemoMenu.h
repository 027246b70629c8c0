#pragma once

#include "framework/menus/ATweenMenu.h"

namespace Kavri {

// The framework demo's menu: a tweened full-screen card.
class DemoMenu : public ATweenMenu<DemoMenu> {
    ENGINE_OBJECT(DemoMenu, ATweenMenu<DemoMenu>, "Kavri::DemoMenu")
};

} // namespace Kavri
