/*
 * Keeps a round's instruments as indexes into the configured list, from the draw through the
 * hand-out to the pairs, until a reset empties them.
 */
#pragma once

#include "app/games/puzzles/matchup/SMusicalNotes.h"
#include "framework/runtime/SceneSingleton.h"

#include <vector>

namespace Pemlo::PairingGame {

// The instruments of a round: one per pair, different within a round while there are enough.
class PairingGameMusicManager : public Kavri::SceneSingleton<PairingGameMusicManager> {
    ENGINE_OBJECT(PairingGameMusicManager, Kavri::SceneSingleton<PairingGameMusicManager>,
                  "Pemlo::PairingGame::PairingGameMusicManager")
public:
    PairingGameMusicManager() = default;

    void InitializeMusicalNotes();
    engine::Routine InitializeMusicalNotesCO();
    void AssignMusicalNotesToPairs();
    void ResetMusicalNotes();

    bool notesInitialized() const { return m_notesInitialized; }
    const std::vector<int>& randomizeMusicIndexList() const { return m_randomizeMusicIndexList; }
    const std::vector<SMusicalNotes>& pairingMusicalNotes() const { return m_pairingMusicalNotes; }

private:
    // Settings.
    std::vector<SMusicalNotes> m_pairingMusicalNotes;

    // Runtime state.
    bool m_notesInitialized = false;
    // Entry i belongs to the i-th pair in dealing order and is an index into
    // m_pairingMusicalNotes.
    std::vector<int> m_randomizeMusicIndexList;
    std::vector<Kavri::AudioManager::EAudioClip> m_selectedNotes;
    // Position in m_randomizeMusicIndexList of the next pair to serve; only a reset takes it back
    // to 0.
    int m_noteTypeIndex = 0;

    ENGINE_FIELDS(m_pairingMusicalNotes)
};

} // namespace Pemlo::PairingGame
