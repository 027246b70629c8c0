/*
 * Attaches a scene's canvas to the menu group and camera at start, then follows menu notices and
 * scene unloads while enabled. OnDisabled undoes each subscription made in OnEnabled.
 */
#include "framework/menus/MainCanvas.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneManager.h"
#include "framework/events/EventManager.h"
#include "framework/menus/SO_Menu.h"

namespace Kavri {

ENGINE_REGISTER(MainCanvas)

void MainCanvas::OnStarted() {
    ACanvas::OnStarted();
    if (auto menus = SO_Menu::GetInstance()) {
        menus->ReparentMainCanvas(*this);
    }
}

void MainCanvas::OnEnabled() {
    ACanvas::OnEnabled();
    // The engine's own notice: it reports every unload, also those that bypass the wrapper.
    engine::Ref<MainCanvas> self(this);
    // The id is kept for OnDisabled; the weak reference makes a late call harmless once the canvas
    // is destroyed.
    m_sceneUnloadedId = engine::SceneManager::Get().AddSceneUnloaded([self](engine::Scene& scene) {
        if (MainCanvas* canvas = self.Get()) {
            canvas->OnSceneUnloaded(scene);
        }
    });
    EventManager::AddListener(this, &MainCanvas::OnMenuOpen);
    EventManager::AddListener(this, &MainCanvas::OnMenuClose);
}

void MainCanvas::OnDisabled() {
    ACanvas::OnDisabled();
    // Zero means no subscription is held, so a repeated disable removes nothing twice.
    if (m_sceneUnloadedId != 0) {
        engine::SceneManager::Get().RemoveSceneUnloaded(m_sceneUnloadedId);
        m_sceneUnloadedId = 0;
    }
    EventManager::RemoveListener(this, &MainCanvas::OnMenuOpen);
    EventManager::RemoveListener(this, &MainCanvas::OnMenuClose);
}

void MainCanvas::OnMenuOpen(const EventOnMenuOpen&) {
    graphicRaycaster()->SetEnabled(false);
}

void MainCanvas::OnMenuClose(const EventOnMenuClose&) {
    auto menus = SO_Menu::GetInstance();
    // One menu's transition may end while others are still open, so touches return only once the
    // stack is empty or there is no SO_Menu.
    if (!menus || !menus->GetTopMenu(false)) {
        graphicRaycaster()->SetEnabled(true);
    }
}

// The argument is ignored: the unload of whichever scene destroys this canvas.
void MainCanvas::OnSceneUnloaded(engine::Scene&) {
    // It lives under the persistent group, so it would otherwise outlive its scene.
    engine::Destroy(&GetGameObject());
}

} // namespace Kavri
