#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The device gallery on a desktop: PNG files in <pictures>/<album>/, where <pictures> is the
// setting "gallery.folder", else $XDG_PICTURES_DIR, else the user-dirs entry, else ~/Pictures.
class Gallery {
public:
    // (success, the saved file or the reason it failed)
    using SaveCallback = std::function<void(bool success, const std::string& detail)>;

    // Writes on a worker thread (temporary name, then rename) and calls `done` at a later
    // PlatformServices::Update on the main thread. Album and name are plain names (no path
    // separators, not "." or ".."); ".png" is added to a name without it; the bytes must be PNG.
    static void SaveImage(std::vector<std::uint8_t> png, std::string album, std::string name,
                          SaveCallback done);
    static std::filesystem::path PicturesFolder();
    static bool IsPlainName(std::string_view name);
    static std::size_t PendingCount();

    // Called by PlatformServices::Update: delivers finished saves.
    static void Poll();
    static void WaitForPendingSaves();
};

} // namespace engine
