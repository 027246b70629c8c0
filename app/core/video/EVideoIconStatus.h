#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Pemlo {

// What a video thumbnail shows and whether it takes a press.
enum class EVideoIconStatus : std::int32_t {
    PLAY = 0,        // downloaded: a press plays it
    LOCK = 1,        // offline without the pack: dimmed, takes no press
    DOWNLOAD = 2,    // online without the pack: a press asks for the parental gate
    DOWNLOADING = 3, // its pack is on the way: progress ring, takes no press
};
ENGINE_ENUM(EVideoIconStatus, PLAY, LOCK, DOWNLOAD, DOWNLOADING)

} // namespace Pemlo
