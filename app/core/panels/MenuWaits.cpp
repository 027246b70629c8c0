/*
 * Answers whether menus, panels or a routine are still busy, and lets a coroutine wait for the
 * menu stack to be idle. The queries look their stack up anew at each call and count a missing one
 * as idle, so a wait ends where no stack exists.
 */
#include "app/core/panels/MenuWaits.h"

#include "engine/core/App.h"
#include "engine/core/RoutineScheduler.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/SO_LoadingPanels.h"

namespace Pemlo {

bool NoMenuOpen() {
    auto menus = Kavri::SO_Menu::GetInstance();
    return !menus || menus->isMenuEmpty();
}

bool NoPanelOpen() {
    auto panels = Kavri::SO_LoadingPanels::GetInstance();
    return !panels || panels->isPanelsEmpty();
}

namespace {
bool NoMenuMoving() {
    auto menus = Kavri::SO_Menu::GetInstance();
    return !menus || !menus->isMenuTransitionInProgress();
}
} // namespace

engine::Routine WaitUntilNoMenu() {
    auto noMenu = [] { return NoMenuOpen(); };
    auto still = [] { return NoMenuMoving(); };
    co_await engine::WaitUntil(noMenu);
    co_await engine::WaitUntil(still);
    // The wait for movement does not check for open menus, so one may have opened during it.
    if (!NoMenuOpen()) {
        if (auto menus = Kavri::SO_Menu::GetInstance()) {
            menus->InstantCloseTopMenu();
        }
    }
    co_await engine::WaitUntil(noMenu);
    co_await engine::WaitUntil(still);
}

bool IsRoutineRunning(const engine::RoutineHandle& handle) {
    engine::App* app = engine::App::Current();
    // Without a current app there is no scheduler to ask, so the handle counts as not running.
    return handle.Valid() && app && app->Routines().IsRunning(handle);
}

} // namespace Pemlo
