/*
 * Registers the clip table type and finds a channel value's enumerator name, giving "?" when none
 * matches.
 */
#include "framework/audio/SO_AudioClips.h"

namespace Kavri::AudioManager {

ENGINE_REGISTER(SO_AudioClips)

const char* AudioChannelName(EAudioChannel channel) {
    for (const auto& entry : EngineEnumEntries(channel)) {
        if (entry.value == channel) {
            return entry.name;
        }
    }
    return "?";
}

} // namespace Kavri::AudioManager
