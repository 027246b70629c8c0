/*
 * Reads the pointer each frame, turns up the card under it and, once two cards are up, compares
 * them after a pause. Every accepted click starts CardsMatchingCO(), but only the second finds a
 * full pair and locks further clicks. The selection generation ties a waiting check to the pair it
 * was started for.
 */
#include "app/games/puzzles/memory/ClickMemoryCardManager.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/puzzles/memory/EventMemoryGame.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/events/EventManager.h"

namespace Pemlo::MemoryGame {

ENGINE_REGISTER(ClickMemoryCardManager)

void ClickMemoryCardManager::OnCreated() {
    SceneSingleton::OnCreated();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
}

void ClickMemoryCardManager::OnFrame() {
    SceneSingleton::OnFrame();
    if (!m_canClickCards || !engine::Input::GetMouseButtonDown(0) || !m_mainCam ||
        SceneTransitionLoadingPanel::IsTransitionRunning()) {
        return;
    }
    const engine::Vector3 mouse = engine::Input::MousePosition();
    // Depth of the world origin from the camera, so the pointer is projected onto the plane
    // through that origin.
    const float depth = m_mainCam->WorldToScreenPoint(engine::Vector3::Zero()).z;
    const engine::Vector3 world =
        m_mainCam->ScreenToWorldPoint(engine::Vector3(mouse.x, mouse.y, depth));
    // A ray without direction tests just the point under the pointer.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({world.x, world.y}, engine::Vector2::Zero());
    if (!hit) {
        return;
    }
    MemoryCardsScript* card = hit.GetCollider()->GetGameObject().GetComponent<MemoryCardsScript>();
    m_selectedCard = engine::Ref<MemoryCardsScript>(card);
    if (!card || !card->canSelect()) {
        return;
    }
    card->OnCardSelected();
    m_selectedCardsPairList.emplace_back(card);
    StartRoutine(CardsMatchingCO());
}

void ClickMemoryCardManager::ClearSelectedPairs() {
    m_selectedCardsPairList.clear();
    m_selectedCard = {};
    ++m_selectionGeneration;
}

engine::Routine ClickMemoryCardManager::CardsMatchingCO() {
    if (m_selectedCardsPairList.size() < 2) {
        co_return;
    }
    // Remembered before the wait; ClearSelectedPairs() raises the counter, which makes this check
    // end on waking.
    const std::uint64_t generation = m_selectionGeneration;
    m_selectedCard = {};
    m_canClickCards = false;
    co_await engine::WaitSeconds(m_waitCheckCardMatchDuration);
    // The selection may have been cleared (and a new deal begun) during the wait.
    if (generation != m_selectionGeneration || m_selectedCardsPairList.size() < 2 ||
        !m_selectedCardsPairList[0] || !m_selectedCardsPairList[1]) {
        co_return;
    }
    MemoryCardsScript& first = *m_selectedCardsPairList[0];
    MemoryCardsScript& second = *m_selectedCardsPairList[1];
    // Both cards of a pair carry the same picture index. One card cannot be compared with itself,
    // since a selected card refuses a second click.
    if (first.cardIndex == second.cardIndex) {
        first.CardsMatched();
        second.CardsMatched();
        Kavri::EventManager::AddEvent(EventMemoryGame{});
    } else {
        first.OnCardDeselected(false);
        second.OnCardDeselected(false);
    }
    ClearSelectedPairs();
    // Read after the clearing above, which raised the counter itself. A further clearing during
    // the lock then leaves clicks closed for the next deal to open.
    const std::uint64_t cleared = m_selectionGeneration;
    co_await engine::WaitSeconds(m_lockSelectionDuration);
    if (cleared == m_selectionGeneration) {
        m_canClickCards = true;
    }
}

} // namespace Pemlo::MemoryGame
