#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <vector>

namespace Pemlo::PairingGame {

// A dot of a drawn line: a paw print in one of its colours.
class PawprintScript : public engine::Component {
    ENGINE_OBJECT(PawprintScript, engine::Component, "Pemlo::PairingGame::PawprintScript")
public:
    PawprintScript() = default;

    void OnCreated() override;

private:
    std::vector<engine::Color> m_pawprintColors;

    ENGINE_FIELDS(m_pawprintColors)
};

} // namespace Pemlo::PairingGame
