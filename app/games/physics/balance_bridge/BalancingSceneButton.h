#pragma once

#include "engine/core/ContentRef.h"
#include "framework/ui/AButton.h"

namespace Pemlo::Balancing {

// Opens the other bridge of the game's pack behind the transition panel.
class BalancingSceneButton : public Kavri::AButton {
    ENGINE_OBJECT(BalancingSceneButton, Kavri::AButton, "Pemlo::Balancing::BalancingSceneButton")
public:
    BalancingSceneButton() = default;

protected:
    void PressCommand() override;

private:
    engine::ContentRef m_scene;
    ENGINE_FIELDS(m_scene)
};

} // namespace Pemlo::Balancing
