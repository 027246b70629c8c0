/*
 * Gives each dot of a line a random colour from its configured list when it is created.
 */
#include "app/games/puzzles/matchup/PawprintScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::PairingGame {

ENGINE_REGISTER(PawprintScript)

void PawprintScript::OnCreated() {
    Component::OnCreated();
    auto* renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    // With no colours set, or no renderer on this same object, the dot keeps the look of its
    // template.
    if (renderer && !m_pawprintColors.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(m_pawprintColors.size()));
        renderer->SetColor(m_pawprintColors[static_cast<std::size_t>(pick)]);
    }
}

} // namespace Pemlo::PairingGame
