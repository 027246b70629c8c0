#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Pemlo::PairingGame {

// A note symbol that floats 2 units up from where a note sounded and then goes (0.5 s at the
// default speed).
class PairingGameMusicalNoteScript : public engine::Component {
    ENGINE_OBJECT(PairingGameMusicalNoteScript, engine::Component,
                  "Pemlo::PairingGame::PairingGameMusicalNoteScript")
public:
    static constexpr float kRise = 2.0f; // world units

    PairingGameMusicalNoteScript() = default;

    void OnCreated() override;
    void OnFrame() override;

private:
    // Settings.
    std::vector<engine::Color> m_musicalNoteColors;
    float m_moveSpeed = 2.0f; // share of the rise per second

    // Runtime state.
    engine::Vector3 m_startPos;
    float m_step = 0.0f;

    ENGINE_FIELDS(m_musicalNoteColors, m_moveSpeed)
};

} // namespace Pemlo::PairingGame
