/*
 * Runs a scene change behind a covering panel. A load claims the static transition flag, opens the
 * panel and, after any fade-in, starts a coroutine on the panel that waits for the load and the
 * extra delay before it lets the scene activate. The flag is released when the panel closes or is
 * destroyed, or at once where no panel instance exists. A custom-hide load leaves the panel open
 * after activation, and HideLoadScene then closes it.
 */
#include "app/core/panels/SceneTransitionLoadingPanel.h"

#include "app/core/panels/PanelEvents.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(SceneTransitionLoadingPanel)

bool SceneTransitionLoadingPanel::BeginTransition(const std::string& what) {
    if (_IS_TRANSITIONING) {
        // A second load would race the first for the same panel and scene slot.
        engine::Log::WarningF("Scene transition to '{}' ignored: another transition runs", what);
        return false;
    }
    // From here on each path has to end in a close or clear the flag itself, or later loads would
    // be refused.
    _IS_TRANSITIONING = true;
    return true;
}

void SceneTransitionLoadingPanel::FadeInThen(
    std::function<engine::Routine(SceneTransitionLoadingPanel&)> routine) {
    SceneTransitionLoadingPanel* panel = GetInstance();
    // Without a panel no close hook will run, so the flag is cleared by hand.
    if (!panel) {
        _IS_TRANSITIONING = false;
        return;
    }
    // Held weakly: if the panel is destroyed during the fade, the load never starts.
    engine::Ref<SceneTransitionLoadingPanel> self(panel);
    auto start = [self, routine = std::move(routine)] {
        if (SceneTransitionLoadingPanel* live = self.Get()) {
            live->StartRoutine(routine(*live));
        }
    };
    PanelFade::FadeIn(panel->m_canvasGroup, std::move(start));
}

void SceneTransitionLoadingPanel::FadeOutAndClose() {
    SceneTransitionLoadingPanel* panel = GetInstance();
    if (!panel) {
        _IS_TRANSITIONING = false;
        return;
    }
    // The close releases the flag, so the transition counts as running until the fade-out has
    // ended.
    PanelFade::FadeOut(panel->m_canvasGroup, [] { Close(); });
}

void SceneTransitionLoadingPanel::LoadSceneAsync(const std::string& sceneName, bool fadeIn,
                                                 bool fadeOut) {
    if (!BeginTransition(sceneName)) {
        return;
    }
    // Opened without a fade of its own, because FadeInThen runs the fade and needs its end to
    // start the load.
    OpenFaded(false, !fadeIn);
    auto routine = [sceneName, fadeOut](SceneTransitionLoadingPanel& panel) {
        return panel.LoadSceneCO(sceneName, fadeOut, true, 0.0f);
    };
    if (fadeIn) {
        FadeInThen(routine);
    } else if (SceneTransitionLoadingPanel* panel = GetInstance()) {
        panel->StartRoutine(routine(*panel));
    } else {
        _IS_TRANSITIONING = false;
    }
}

void SceneTransitionLoadingPanel::OpenForContent(const engine::ContentRef& scene,
                                                 float additionalPreloadTime, bool customHide) {
    if (!BeginTransition(scene.address)) {
        return;
    }
    OpenFaded(false);
    if (customHide) {
        _IS_CUSTOM_UNLOAD = true;
    }
    FadeInThen([scene, additionalPreloadTime, customHide](SceneTransitionLoadingPanel& panel) {
        // The flag is turned round here: a custom hide means the coroutine may not hide the panel.
        return panel.LoadSceneContentCO(scene, !customHide, additionalPreloadTime);
    });
}

void SceneTransitionLoadingPanel::LoadSceneAsyncContent(const engine::ContentRef& scene,
                                                        float additionalPreloadTime) {
    OpenForContent(scene, additionalPreloadTime, false);
}

void SceneTransitionLoadingPanel::LoadSceneAsyncContentCustomHideLoading(
    const engine::ContentRef& scene, float additionalPreloadTime) {
    OpenForContent(scene, additionalPreloadTime, true);
}

void SceneTransitionLoadingPanel::HideLoadScene() {
    // The first call clears the flag, so a second one returns here.
    if (!_IS_CUSTOM_UNLOAD) {
        return;
    }
    _IS_CUSTOM_UNLOAD = false;
    if (!GetInstance()) {
        return; // the panel already went (a failed load closed it)
    }
    FadeOutAndClose();
}

// The name is taken by value because the coroutine outlives the call that started it.
engine::Routine SceneTransitionLoadingPanel::LoadSceneCO(std::string sceneName, bool fadeOut,
                                                         bool allowHide,
                                                         float additionalPreloadTime) {
    std::shared_ptr<engine::SceneLoadOperation> operation =
        engine::SceneManager::Get().LoadSceneAsync(sceneName);
    co_await engine::Await(operation);
    // A missing operation counts as a failed load too.
    if (!operation || !operation->Succeeded()) {
        engine::Log::ErrorF("Scene '{}' could not be loaded; staying in the current scene",
                            sceneName);
        FadeOutAndClose();
        co_return;
    }
    co_await engine::WaitSeconds(additionalPreloadTime);
    // Activation is allowed only after the delay, which is 0 s when the load came from
    // LoadSceneAsync.
    operation->SetAllowSceneActivation(true);
    if (!allowHide) {
        co_return;
    }
    if (fadeOut) {
        FadeOutAndClose();
    } else {
        Close();
    }
}

engine::Routine SceneTransitionLoadingPanel::LoadSceneContentCO(engine::ContentRef scene,
                                                                bool allowHide,
                                                                float additionalPreloadTime) {
    auto load = engine::ContentSystem::LoadScene(scene, engine::LoadSceneMode::Single, false, 100);
    co_await engine::Await(load);
    if (!load.Succeeded()) {
        engine::Log::ErrorF("Game scene '{}' could not be loaded: {}", scene.address, load.Error());
        // With the flag cleared, a late HideLoadScene for this failed load returns at once and
        // cannot close a later transition's panel.
        _IS_CUSTOM_UNLOAD = false;
        FadeOutAndClose();
        co_return;
    }
    // Stored only after success, so a failed load leaves the earlier scene's handle in place.
    s_contentScene = load;
    co_await engine::WaitSeconds(additionalPreloadTime);
    load.Result().Activate();
    if (allowHide) {
        FadeOutAndClose();
    }
}

void SceneTransitionLoadingPanel::OnCloseLoadingPanel() {
    // Cleared before the event is added, so a listener that starts the next load on it is not
    // refused.
    _IS_TRANSITIONING = false;
    Kavri::EventManager::AddEvent(EventSceneTransition_Closed());
    AFadingPanel::OnCloseLoadingPanel();
}

void SceneTransitionLoadingPanel::OnDestroyed() {
    // Gone without a close (the app ends): the next transition must not be refused.
    if (GetInstance() == this) {
        // Only the current instance may do this; the end of a stale one must not release a
        // transition it does not own.
        _IS_TRANSITIONING = false;
    }
    AFadingPanel::OnDestroyed();
}

} // namespace Pemlo
