#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Pemlo {

// Puts a game's screenshot (PNG bytes) into the gallery album "PemloTrek" as
// "<prefix>_<local time as yyyy-MM-dd_HH-mm-ss>.png". `done(success)` runs later on the main
// thread, once the file is written or the write failed (logged as "[owner] the screenshot was not
// saved: why"); a game shows its saved notice only on success.
void SaveGalleryShot(std::vector<std::uint8_t> png, std::string_view prefix, std::string owner,
                     std::function<void(bool success)> done);

} // namespace Pemlo
