/*
 * Declares an asset source whose look-ups by name share one private name check, so Exists and Read
 * refuse the same names.
 */
#pragma once

#include "engine/core/AssetSource.h"

#include <filesystem>

namespace engine {

// Files below one folder on disk (the built-in data folder).
class FolderSource : public AssetSource {
public:
    FolderSource(std::filesystem::path root, std::string label);

    std::string Label() const override { return m_label; }
    bool Exists(std::string_view name) const override;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override;
    std::vector<std::string> List() const override;
    const std::filesystem::path& Root() const { return m_root; }

private:
    // Gives nullopt for a refused name; a returned path need not exist on disk.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    std::filesystem::path m_root;
    std::string m_label;
};

} // namespace engine
