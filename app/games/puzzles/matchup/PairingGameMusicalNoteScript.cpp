/*
 * Gives a note symbol a random picture and colour when it is created, then lifts it a little each
 * frame until it destroys its own object. The height is worked out from the stored start position
 * and the progress so far, so nothing else may move the object while it floats.
 */
#include "app/games/puzzles/matchup/PairingGameMusicalNoteScript.h"

#include "app/games/puzzles/matchup/PairingGameManager.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Pemlo::PairingGame {

ENGINE_REGISTER(PairingGameMusicalNoteScript)

void PairingGameMusicalNoteScript::OnCreated() {
    Component::OnCreated();
    m_startPos = GetTransform().Position();
    auto* renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    // Without a renderer the symbol gets no look, but OnFrame still lifts and removes it.
    if (!renderer) {
        return;
    }
    // Searched only when one exists: a note outside the game has no manager to ask.
    if (!engine::FindObjectsOfType<PairingGameManager>().empty()) {
        const auto& sprites = PairingGameManager::GetInstance()->musicalNotesSpritesList();
        if (!sprites.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(sprites.size()));
            renderer->SetSprite(sprites[static_cast<std::size_t>(pick)]);
        }
    }
    if (!m_musicalNoteColors.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(m_musicalNoteColors.size()));
        renderer->SetColor(m_musicalNoteColors[static_cast<std::size_t>(pick)]);
    }
}

void PairingGameMusicalNoteScript::OnFrame() {
    Component::OnFrame();
    // Checked before moving, so the symbol is placed at its full height first and destroyed on the
    // following frame.
    if (m_step >= 1.0f) {
        engine::Destroy(&GetGameObject());
        return;
    }
    m_step += engine::Time::DeltaTime() * m_moveSpeed;
    // A long frame can push the step past 1, say to 1.2; the clamp keeps the rise at kRise.
    const float t = std::clamp(m_step, 0.0f, 1.0f);
    GetTransform().SetPosition(m_startPos + engine::Vector3(0.0f, kRise * t, 0.0f));
}

} // namespace Pemlo::PairingGame
