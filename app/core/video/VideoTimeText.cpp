/*
 * Formats a clock text by splitting whole seconds into minutes and a remainder below 60.
 */
#include "app/core/video/VideoTimeText.h"

#include <fmt/format.h>

#include <algorithm>

namespace Pemlo {

std::string FormatMinutesSeconds(long long seconds) {
    const long long clamped = std::max(0LL, seconds);
    return fmt::format("{:02d}:{:02d}", clamped / 60, clamped % 60);
}

} // namespace Pemlo
