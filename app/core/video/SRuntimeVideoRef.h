#pragma once

#include "app/core/video/EVideoName.h"

namespace Pemlo {

// Whether a video's pack is in the device cache, as the last download check found it.
struct SRuntimeVideoRef {
    EVideoName videoName = EVideoName::NONE;
    bool isDownloaded = false;

    bool operator==(const SRuntimeVideoRef&) const = default;
};

} // namespace Pemlo
