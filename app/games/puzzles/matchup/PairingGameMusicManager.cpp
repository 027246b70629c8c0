/*
 * Draws a random instrument for each pair of a round and hands its notes to the pair's objects.
 * The draw is a routine that waits at least one frame per pick and raises m_notesInitialized at
 * its end; the assignment then walks the manager's pairs in dealing order. Both share one index
 * list, so the order is reset, draw, assign, with pairsSpawnAmount set before the draw.
 */
#include "app/games/puzzles/matchup/PairingGameMusicManager.h"

#include "app/games/puzzles/matchup/PairingGameManager.h"
#include "app/games/puzzles/matchup/PairingObjectScript.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Pemlo::PairingGame {

ENGINE_REGISTER(PairingGameMusicManager)

void PairingGameMusicManager::InitializeMusicalNotes() {
    StartRoutine(InitializeMusicalNotesCO());
}

engine::Routine PairingGameMusicManager::InitializeMusicalNotesCO() {
    auto* manager = PairingGameManager::GetInstance();
    const int pairs = manager ? manager->pairsSpawnAmount : 0;
    const int count = static_cast<int>(m_pairingMusicalNotes.size());
    if (count == 0 && pairs > 0) {
        engine::Log::Warning("[PairingGame] no instruments are set: the round plays no notes");
    }
    for (int i = 0; i < pairs && count > 0; ++i) {
        // Distinct while there are instruments left; with fewer instruments than pairs they
        // repeat rather than draw for ever.
        const bool mustDiffer = static_cast<int>(m_randomizeMusicIndexList.size()) < count;
        // With 2 instruments and 3 pairs, the first two picks differ and the third may be either,
        // as the list then already holds 2.
        int pick = engine::Random::Range(0, count);
        co_await engine::NextFrame();
        while (mustDiffer &&
               std::find(m_randomizeMusicIndexList.begin(), m_randomizeMusicIndexList.end(),
                         pick) != m_randomizeMusicIndexList.end()) {
            pick = engine::Random::Range(0, count);
            co_await engine::NextFrame();
        }
        m_randomizeMusicIndexList.push_back(pick);
    }
    // Set even with no pairs or no instruments, so a wait on this flag still ends.
    m_notesInitialized = true;
}

// The index is a member and keeps counting across calls: after 3 pairs with 3 picks it stands at
// 3, and another call without a reset assigns nothing.
void PairingGameMusicManager::AssignMusicalNotesToPairs() {
    auto* manager = PairingGameManager::GetInstance();
    if (!manager) {
        return;
    }
    for (auto& [index, objects] : manager->pairingObjectsDict) {
        if (m_noteTypeIndex >= static_cast<int>(m_randomizeMusicIndexList.size())) {
            break;
        }
        const int instrument = m_randomizeMusicIndexList[static_cast<std::size_t>(m_noteTypeIndex)];
        m_selectedNotes = m_pairingMusicalNotes[static_cast<std::size_t>(instrument)].audioClips;
        for (auto& object : objects) {
            if (!object) {
                continue;
            }
            for (const auto note : m_selectedNotes) {
                object->SetMusicalNotesList(note);
            }
        }
        ++m_noteTypeIndex;
    }
}

// Routines stop first, so a draw still under way cannot add a pick to the emptied list.
void PairingGameMusicManager::ResetMusicalNotes() {
    StopAllRoutines();
    m_randomizeMusicIndexList.clear();
    m_selectedNotes.clear();
    m_notesInitialized = false;
    m_noteTypeIndex = 0;
}

} // namespace Pemlo::PairingGame
