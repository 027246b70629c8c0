#pragma once

#include "app/games/puzzles/memory/MemoryCardsScript.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/runtime/SceneSingleton.h"

#include <vector>

namespace Pemlo::MemoryGame {

// Owns the dealt cards and runs their show, flip-down, whirl and re-deal. Every routine of the
// sequence runs here, so stopping this manager's routines ends all of it; the shuffle's loop
// sound stops with it, and when the manager is disabled or destroyed (the child left).
class ShuffledCardsManager : public Kavri::SceneSingleton<ShuffledCardsManager> {
    ENGINE_OBJECT(ShuffledCardsManager, engine::Component,
                  "Pemlo::MemoryGame::ShuffledCardsManager")
public:
    ShuffledCardsManager() = default;

    void OnDisabled() override;
    void OnDestroyed() override;

    void AddCardToList(MemoryCardsScript* card);
    void StartCardsShuffling(const std::vector<engine::Vector3>& spawnPos);
    void ClearCardsList();

    const std::vector<engine::Ref<MemoryCardsScript>>& Cards() const { return m_memoryCardsList; }
    bool IsShuffleSoundOn() const { return m_shuffleSoundOn; }

private:
    engine::Routine FlipAllCardsDownCO();
    void StartCircularShuffle();
    engine::Routine CircularShuffleCO(engine::Ref<MemoryCardsScript> card, float duration,
                                      float moveSpeed, float moveToCenterSpeed);
    engine::Routine RandomizePointsAfterShuffleCO();
    // Every card sent to its place after the shuffle has reached it.
    bool CardsInPlace() const;
    engine::Routine MoveToShuffledPos(engine::Ref<MemoryCardsScript> card, engine::Vector3 point,
                                      float moveSpeed);
    void StopShuffleSound();

    float m_cardsFlipDuration = 0.8f;
    float m_showCardsDuration = 5.0f;
    float m_shufflingDuration = 3.0f;
    // World units per second: a whirl's radius growth, a card's travel.
    float m_shuffleMoveSpeed = 3.0f;
    float m_cardsMoveSpeed = 5.0f;

    // Runtime state.
    std::vector<engine::Ref<MemoryCardsScript>> m_memoryCardsList;
    std::vector<engine::Vector3> m_shuffledPosList;
    std::vector<int> m_shuffledIndexPosList;
    bool m_shuffleSoundOn = false;

    ENGINE_FIELDS(m_cardsFlipDuration, m_showCardsDuration, m_shufflingDuration, m_shuffleMoveSpeed,
                  m_cardsMoveSpeed)
};

} // namespace Pemlo::MemoryGame
