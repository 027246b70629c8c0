/*
 * Marks an outline as filled, raises the event that MatchOutlineManager counts toward the win, and
 * spawns sparkles under the outline if a prefab is set.
 */
#include "app/games/puzzles/match_outline/SlotScript.h"

#include "app/games/puzzles/match_outline/EventMatchOutline.h"
#include "engine/core/Instantiate.h"
#include "framework/events/EventManager.h"

namespace Pemlo::MatchingOutline {

ENGINE_REGISTER(SlotScript)

void SlotScript::SetStickerPlaced(bool placed) {
    m_isStickerPlaced = placed;
    // Raised on every call, so one placement must make one call.
    Kavri::EventManager::AddEvent(EventMatchOutline{});
    if (m_sparkleParticlesPrefab && m_sparkleParticlesPrefab->Root()) {
        engine::Instantiate(*m_sparkleParticlesPrefab->Root(), &GetTransform());
    }
}

} // namespace Pemlo::MatchingOutline
