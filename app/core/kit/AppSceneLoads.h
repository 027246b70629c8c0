#pragma once

#include "engine/core/ContentRef.h"

#include <string>

namespace Pemlo::AppSceneLoads {

// The shell's scene changes from buttons, behind the scene-transition panel: an app scene by
// name, with the panel's fade in and out.
void LoadScene(const std::string& sceneName, bool fadeIn, bool fadeOut);
// A game scene from its content pack.
void LoadContentScene(const engine::ContentRef& scene, float additionalPreloadTime);

} // namespace Pemlo::AppSceneLoads
