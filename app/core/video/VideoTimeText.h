#pragma once

#include <string>

namespace Pemlo {

// Whole seconds as minutes ":" seconds, each with at least two digits (95 gives "01:35",
// 6000 gives "100:00"). Negative times read as 0, so a clock never shows "-0:-1".
std::string FormatMinutesSeconds(long long seconds);

} // namespace Pemlo
