#pragma once

#include "app/games/puzzles/memory/MemoryCardsScript.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

#include <cstdint>
#include <vector>

namespace Pemlo::MemoryGame {

// Turns cards up under the child's finger and checks each pair. A check that wakes after the
// selection was cleared (the child went back to the difficulty window, a new deal began) ends
// without touching the cards or letting clicks in early.
class ClickMemoryCardManager : public Kavri::SceneSingleton<ClickMemoryCardManager> {
    ENGINE_OBJECT(ClickMemoryCardManager, engine::Component,
                  "Pemlo::MemoryGame::ClickMemoryCardManager")
public:
    ClickMemoryCardManager() = default;

    void OnCreated() override;
    void OnFrame() override;

    bool canClickCards() const { return m_canClickCards; }
    void SetCanClickCards(bool canClick) { m_canClickCards = canClick; }
    void ClearSelectedPairs();
    std::size_t SelectedCount() const { return m_selectedCardsPairList.size(); }

private:
    engine::Routine CardsMatchingCO();

    engine::Ref<engine::Camera> m_mainCam;
    float m_waitCheckCardMatchDuration = 1.5f;
    float m_lockSelectionDuration = 0.5f;

    // Runtime state.
    bool m_canClickCards = false;
    std::vector<engine::Ref<MemoryCardsScript>> m_selectedCardsPairList;
    engine::Ref<MemoryCardsScript> m_selectedCard;
    // Counts clearings, so a check can tell that its selection is gone.
    std::uint64_t m_selectionGeneration = 0;

    ENGINE_FIELDS(m_mainCam, m_waitCheckCardMatchDuration, m_lockSelectionDuration)
};

} // namespace Pemlo::MemoryGame
