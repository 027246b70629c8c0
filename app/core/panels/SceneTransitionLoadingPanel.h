#pragma once

#include "app/core/panels/AFadingPanel.h"
#include "engine/content/ContentHandle.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/ContentRef.h"

#include <string>

namespace Pemlo {

// Every change between the app's scenes: the panel fades in over the old scene, stays while
// the new one loads and fades out over it. Invariant: at most one transition runs; a load that
// fails closes the panel over the scene that stays, so the child is never left behind it.
// Each close raises EventSceneTransition_Closed.
class SceneTransitionLoadingPanel : public AFadingPanel<SceneTransitionLoadingPanel> {
    ENGINE_OBJECT(SceneTransitionLoadingPanel, AFadingPanel<SceneTransitionLoadingPanel>,
                  "Pemlo::SceneTransitionLoadingPanel")
public:
    // An app scene by name, through the engine (not the framework's wrapper, so the bus keeps
    // its scene table).
    static void LoadSceneAsync(const std::string& sceneName, bool fadeIn = true,
                               bool fadeOut = true);
    // A game scene from its pack; activation waits `additionalPreloadTime` seconds after the
    // load behind the opaque panel.
    static void LoadSceneAsyncContent(const engine::ContentRef& scene,
                                      float additionalPreloadTime = 0.0f);
    // The same, but the panel stays up once the scene is active until the game calls
    // HideLoadScene.
    static void LoadSceneAsyncContentCustomHideLoading(const engine::ContentRef& scene,
                                                       float additionalPreloadTime = 0.0f);
    // Releases the panel after a custom-hide load; otherwise does nothing.
    static void HideLoadScene();
    static bool IsTransitionRunning() { return _IS_TRANSITIONING; }

    void OnDestroyed() override;

protected:
    void OnCloseLoadingPanel() override;

private:
    friend class AFadingPanel<SceneTransitionLoadingPanel>;
    static bool BeginTransition(const std::string& what);
    static void OpenForContent(const engine::ContentRef& scene, float additionalPreloadTime,
                               bool customHide);
    // Starts the routine once the fade-in has ended.
    static void FadeInThen(std::function<engine::Routine(SceneTransitionLoadingPanel&)> routine);
    static void FadeOutAndClose();
    engine::Routine LoadSceneCO(std::string sceneName, bool fadeOut = true, bool allowHide = true,
                                float additionalPreloadTime = 0.0f);
    engine::Routine LoadSceneContentCO(engine::ContentRef scene, bool allowHide = true,
                                       float additionalPreloadTime = 0.0f);

    int m_sortingOrder = 500;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_sortingOrder, m_canvasGroup)

    static inline bool _IS_CUSTOM_UNLOAD = false;
    static inline bool _IS_TRANSITIONING = false;
    // The last pack scene's load, kept so its scene stays counted as loaded.
    static inline engine::ContentHandle<engine::ContentScene> s_contentScene;
};

} // namespace Pemlo
