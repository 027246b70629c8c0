#pragma once

#include "framework/runtime/Singleton.h"

#include <string>

namespace engine {
class Scene;
}

namespace Kavri {

// Remembers the name of the scene whose unloading was reported last ("" before the first).
class SceneChangeHandler : public Singleton<SceneChangeHandler> {
public:
    std::string previousSceneName;

    static void InitBeforeSceneLoad();

protected:
    void Initialize() override;
    void UnInitialize() override;

private:
    void OnSceneChanged(engine::Scene& previousScene);
};

} // namespace Kavri
