#pragma once

#include "engine/core/ContentRef.h"
#include "framework/ui/AButton.h"

namespace Pemlo {

// Plays a game's scene again from its pack, behind the transition panel.
class ButtonReplayMinigame : public Kavri::AButton {
    ENGINE_OBJECT(ButtonReplayMinigame, Kavri::AButton, "Pemlo::ButtonReplayMinigame")
public:
    ButtonReplayMinigame* Init(engine::ContentRef sceneAssetReference);
    const engine::ContentRef& sceneAssetReference() const { return m_sceneAssetReference; }

protected:
    void PressCommand() override;

private:
    engine::ContentRef m_sceneAssetReference;
    ENGINE_FIELDS(m_sceneAssetReference)
};

} // namespace Pemlo
