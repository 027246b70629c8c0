#pragma once

#include "engine/core/Reflection.h"
#include "framework/audio/EAudioClip.h"

#include <string>
#include <vector>

namespace Pemlo::PairingGame {

// One instrument: its notes in playing order.
struct SMusicalNotes {
    ENGINE_RECORD(SMusicalNotes, "Pemlo::PairingGame::SMusicalNotes")
    std::string musicalNoteName;
    std::vector<Kavri::AudioManager::EAudioClip> audioClips;
    ENGINE_FIELDS(musicalNoteName, audioClips)
};

} // namespace Pemlo::PairingGame
