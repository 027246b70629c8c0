#pragma once

#include <filesystem>

namespace engine {

// The app's persistent data folder: $XDG_DATA_HOME/pemlo-trek/ (or ~/.local/share/pemlo-trek/),
// unless overridden (tests use a temporary folder). Created on first use.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(const std::filesystem::path& path);
// Back to the default location.
void ResetPersistentDataPath();

} // namespace engine
