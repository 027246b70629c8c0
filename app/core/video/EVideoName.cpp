/*
 * Gives the text name of a video from the enum's entries, or its decimal number when none matches.
 */
#include "app/core/video/EVideoName.h"

namespace Pemlo {

std::string VideoName(EVideoName video) {
    for (const auto& entry : EngineEnumEntries(video)) {
        if (entry.value == video) {
            return entry.name;
        }
    }
    return std::to_string(static_cast<std::int32_t>(video));
}

} // namespace Pemlo
