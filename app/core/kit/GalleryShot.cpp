/*
 * Names a screenshot after its prefix and the local time, hands the PNG bytes to the gallery and
 * passes the outcome to the caller, logging a failure first.
 */
#include "app/core/kit/GalleryShot.h"

#include "engine/core/Log.h"
#include "engine/services/Gallery.h"

#include <ctime>

namespace Pemlo {

void SaveGalleryShot(std::vector<std::uint8_t> png, std::string_view prefix, std::string owner,
                     std::function<void(bool success)> done) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 19 characters for a four-digit year, which fit with the terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    engine::Gallery::SaveImage(
        std::move(png), "PemloTrek", std::string(prefix) + "_" + stamp + ".png",
        [owner = std::move(owner), done = std::move(done)](bool success,
                                                           const std::string& detail) {
            if (!success) {
                engine::Log::WarningF("[{}] the screenshot was not saved: {}", owner, detail);
            }
            // An empty callback is allowed; a failure is still logged.
            if (done) {
                done(success);
            }
        });
}

} // namespace Pemlo
