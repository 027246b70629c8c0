/*
 * Picks the folder the app keeps its data in: an override held in a function-local static wins
 * over a default built from the environment. Asking for the path also creates the folder. A
 * failure to create it is logged and the path is returned all the same, so the result is not a
 * promise that the folder exists.
 */
#include "engine/services/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path DefaultPath() {
    // An empty variable counts as unset, here and for HOME below.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "pemlo-trek";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "pemlo-trek";
    }
    return std::filesystem::temp_directory_path() / "pemlo-trek";
}

} // namespace

std::filesystem::path PersistentDataPath() {
    std::filesystem::path path = Override().value_or(DefaultPath());
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::ErrorF("Cannot create the data folder {}: {}", path.string(), ec.message());
    }
    return path;
}

void SetPersistentDataPath(const std::filesystem::path& path) {
    Override() = path;
}

void ResetPersistentDataPath() {
    Override().reset();
}

} // namespace engine
