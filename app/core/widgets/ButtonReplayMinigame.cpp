/*
 * Keeps the scene reference handed to Init and loads that scene on a press, so Init or the
 * registered field must supply it first.
 */
#include "app/core/widgets/ButtonReplayMinigame.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonReplayMinigame)

ButtonReplayMinigame* ButtonReplayMinigame::Init(engine::ContentRef sceneAssetReference) {
    m_sceneAssetReference = std::move(sceneAssetReference);
    return this;
}

void ButtonReplayMinigame::PressCommand() {
    SceneTransitionLoadingPanel::LoadSceneAsyncContent(m_sceneAssetReference, 0.0f);
}

} // namespace Pemlo
