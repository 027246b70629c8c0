#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Kavri::AudioManager {

// A channel's value is its position in the clip table's channel list plus 1.
enum class EAudioChannel : std::int32_t { None = 0, BGM = 1, SFX = 2, VOICE = 3, SFX_LOOP = 4 };
ENGINE_ENUM(EAudioChannel, None, BGM, SFX, VOICE, SFX_LOOP)

enum class EAudioChannelType : std::int32_t {
    SINGLE_SOURCE_NO_LOOP = 0,
    SINGLE_SOURCE_LOOP = 1,
    MULTI_SOURCE = 2,
};
ENGINE_ENUM(EAudioChannelType, SINGLE_SOURCE_NO_LOOP, SINGLE_SOURCE_LOOP, MULTI_SOURCE)

const char* AudioChannelName(EAudioChannel channel);

} // namespace Kavri::AudioManager
