/*
 * Takes a deal of memory cards from face up to playable. StartCardsShuffling begins a chain of
 * routines: wait while the cards show, turn them down, whirl them round the world origin, then
 * send each to a randomly drawn place. The card list, the places and the drawn indices are shared
 * by these steps, so cards must be added before the chain starts. Taps are allowed again once the
 * moved cards have arrived. ClearCardsList can break the chain at any step.
 */
#include "app/games/puzzles/memory/ShuffledCardsManager.h"

#include "app/games/puzzles/memory/ClickMemoryCardManager.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::MemoryGame {

ENGINE_REGISTER(ShuffledCardsManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
// Compared with squared distances: 1e-10 means within 0.00001 world units.
constexpr float kArrived = 1e-10f;

} // namespace

void ShuffledCardsManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    StopShuffleSound();
}

void ShuffledCardsManager::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    StopShuffleSound();
}

void ShuffledCardsManager::StopShuffleSound() {
    // The flag limits the stop to a loop started here; the instance check covers teardown, when
    // the audio handler may be gone already.
    if (m_shuffleSoundOn && Kavri::AudioManager::AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().StopLoopSingleSource(EAudioClip::MEMORY_SUFFLE);
    }
    m_shuffleSoundOn = false;
}

void ShuffledCardsManager::AddCardToList(MemoryCardsScript* card) {
    m_memoryCardsList.emplace_back(card);
}

void ShuffledCardsManager::StartCardsShuffling(const std::vector<engine::Vector3>& spawnPos) {
    // Copied, because the places are read seconds later, long after the caller's reference may
    // have ended.
    m_shuffledPosList = spawnPos;
    StartRoutine(FlipAllCardsDownCO());
}

void ShuffledCardsManager::ClearCardsList() {
    for (auto& card : m_memoryCardsList) {
        if (card) {
            card->StopAllRoutines();
            engine::Destroy(&card->GetGameObject());
        }
    }
    m_memoryCardsList.clear();
    // Needed after the clear: m_shuffledIndexPosList keeps its size, so a CardsInPlace wait left
    // running would index past the emptied card list.
    StopAllRoutines();
    StopShuffleSound();
}

engine::Routine ShuffledCardsManager::FlipAllCardsDownCO() {
    co_await engine::WaitSeconds(m_showCardsDuration);
    for (auto& card : m_memoryCardsList) {
        if (card) {
            card->OnCardDeselected(true);
        }
    }
    AudioHandler::GetInstance().Play(EAudioClip::MEMORY_CARD_CLOSE);
    co_await engine::WaitSeconds(m_cardsFlipDuration);
    StartCircularShuffle();
}

void ShuffledCardsManager::StartCircularShuffle() {
    AudioHandler::GetInstance().PlayLoopSingleSource(EAudioClip::MEMORY_SUFFLE, 0.2f);
    m_shuffleSoundOn = true;
    // Old indices would count as taken places; with all of them taken, the draw for the next deal
    // would never end.
    m_shuffledIndexPosList.clear();
    for (auto& card : m_memoryCardsList) {
        StartRoutine(
            CircularShuffleCO(card, m_shufflingDuration, m_shuffleMoveSpeed, m_cardsMoveSpeed));
    }
    StartRoutine(RandomizePointsAfterShuffleCO());
}

engine::Routine ShuffledCardsManager::CircularShuffleCO(engine::Ref<MemoryCardsScript> card,
                                                        float duration, float moveSpeed,
                                                        float moveToCenterSpeed) {
    // The card is tested again on every pass because it can be destroyed while the routine waits
    // for the next frame.
    while (card && card->GetTransform().Position().SqrMagnitude() >= kArrived) {
        card->GetTransform().SetPosition(
            engine::Vector3::MoveTowards(card->GetTransform().Position(), engine::Vector3::Zero(),
                                         moveToCenterSpeed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
    if (!card) {
        co_return;
    }
    const engine::Vector3 centre = card->GetTransform().Position();
    float angularSpeed = engine::Random::Range(4.0f, 5.0f);
    // The integer range leaves out its upper end, so this is 0 or 1 and about half the cards turn
    // the other way.
    if (engine::Random::Range(0, 2) == 1) {
        angularSpeed = -angularSpeed;
    }
    const float targetRadius = engine::Random::Range(0.5f, 2.0f);
    float angle = 0.0f;
    float radius = 0.0f;
    float time = 0.0f;
    while (card && time < duration) {
        const float dt = engine::Time::DeltaTime();
        time += dt;
        angle += angularSpeed * dt;
        // The radius grows from 0, so the card spirals out instead of jumping: at 3 units per
        // second a radius of 1.5 takes half a second.
        radius = engine::Mathf::MoveTowards(radius, targetRadius, moveSpeed * dt);
        card->GetTransform().SetPosition(engine::Vector3(
            centre.x + radius * std::sin(angle), centre.y + radius * std::cos(angle), 0.0f));
        co_await engine::NextFrame();
    }
}

engine::Routine ShuffledCardsManager::RandomizePointsAfterShuffleCO() {
    co_await engine::WaitSeconds(m_shufflingDuration + 0.5);
    // One place per card; a deal never has more cards than places.
    const int count =
        static_cast<int>(std::min(m_shuffledPosList.size(), m_memoryCardsList.size()));
    for (int i = 0; i < count; ++i) {
        // Draws again until the place is free: with 0 and 2 taken, a 2 is rejected and a 3 kept.
        // Each draw costs a frame, so the cards set off one after another.
        int point = engine::Random::Range(0, count);
        co_await engine::NextFrame();
        while (std::find(m_shuffledIndexPosList.begin(), m_shuffledIndexPosList.end(), point) !=
               m_shuffledIndexPosList.end()) {
            point = engine::Random::Range(0, count);
            co_await engine::NextFrame();
        }
        // Pushed in card order, so entry i is the place of card i; CardsInPlace relies on this.
        m_shuffledIndexPosList.push_back(point);
        StartRoutine(MoveToShuffledPos(m_memoryCardsList[static_cast<std::size_t>(i)],
                                       m_shuffledPosList[static_cast<std::size_t>(point)],
                                       m_cardsMoveSpeed));
    }
    StopShuffleSound();
    co_await engine::WaitSeconds(1.0);
    // A card with far to go can still be travelling: a tap at a moving card would miss it.
    auto inPlace = [this] { return CardsInPlace(); };
    co_await engine::WaitUntil(inPlace);
    if (ClickMemoryCardManager* clicks = ClickMemoryCardManager::GetInstance()) {
        clicks->SetCanClickCards(true);
    }
}

// A destroyed card counts as arrived, so it cannot hold up the wait. The threshold is the one that
// ends MoveToShuffledPos, so a finished move passes.
bool ShuffledCardsManager::CardsInPlace() const {
    for (std::size_t i = 0; i < m_shuffledIndexPosList.size(); ++i) {
        const auto& card = m_memoryCardsList[i];
        const engine::Vector3& place =
            m_shuffledPosList[static_cast<std::size_t>(m_shuffledIndexPosList[i])];
        if (card && (card->GetTransform().Position() - place).SqrMagnitude() >= kArrived) {
            return false;
        }
    }
    return true;
}

engine::Routine ShuffledCardsManager::MoveToShuffledPos(engine::Ref<MemoryCardsScript> card,
                                                        engine::Vector3 point, float moveSpeed) {
    while (card && (card->GetTransform().Position() - point).SqrMagnitude() >= kArrived) {
        card->GetTransform().SetPosition(engine::Vector3::MoveTowards(
            card->GetTransform().Position(), point, moveSpeed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
}

} // namespace Pemlo::MemoryGame
