#pragma once

#include "engine/content/ContentCatalog.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The folder of downloaded packs. A pack is cached as <sha256>.zip, written first as
// <sha256>.zip.partial by its download; the last good catalogue is kept as catalog.json.
class ContentCache {
public:
    // Creates the folder and removes partial files that an earlier run left behind.
    explicit ContentCache(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path PackPath(const CatalogPack& pack) const;
    std::filesystem::path PartialPath(const CatalogPack& pack) const;
    // A regular file of the catalogue's size is there. The hash was checked when it came in.
    bool Contains(const CatalogPack& pack) const;
    // Moves the finished partial file into place.
    bool Commit(const CatalogPack& pack, std::string& error);
    // False only when a file is there and cannot be removed.
    bool Remove(const CatalogPack& pack, std::string& error);

    bool StoreCatalog(std::string_view text, std::string& error);
    std::optional<std::string> LoadCatalog() const;

private:
    void RemoveLeftovers();

    std::filesystem::path m_folder;
};

} // namespace engine
