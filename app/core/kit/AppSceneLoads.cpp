#include "app/core/kit/AppSceneLoads.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace Pemlo::AppSceneLoads {

// The scene-transition panel is not part of the shell yet: app scenes load directly (no fade)
// and say so; pack scenes need the panel's content load and are refused with an error.
void LoadScene(const std::string& sceneName, bool fadeIn, bool fadeOut) {
    (void)fadeIn;
    (void)fadeOut;
    engine::Log::WarningF("No scene-transition panel yet: loading {} without it", sceneName);
    engine::App::Require().Scenes().LoadSceneAsync(sceneName);
}

void LoadContentScene(const engine::ContentRef& scene, float additionalPreloadTime) {
    (void)additionalPreloadTime;
    engine::Log::ErrorF("No scene-transition panel yet: cannot load the pack scene {}",
                        scene.address);
}

} // namespace Pemlo::AppSceneLoads
