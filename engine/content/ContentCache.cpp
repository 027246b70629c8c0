/*
 * Keeps content packs as zip files in one folder, named by their sha256, with the catalog's text
 * beside them. Commit expects the finished bytes at PartialPath and renames them to PackPath, the
 * name Contains and Remove look for, so an unfinished file does not count as cached. The
 * constructor sweeps out partial and temporary files, so it must not run while another cache is
 * filling the same folder.
 */
#include "engine/content/ContentCache.h"

#include "engine/core/Log.h"
#include "engine/services/FileUtil.h"

#include <fmt/format.h>

#include <system_error>

namespace engine {
namespace {

constexpr const char* kCatalogName = "catalog.json";
constexpr std::size_t kMaxCatalogBytes = 8u << 20;

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

ContentCache::ContentCache(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec) {
        Log::ErrorF("Content cache: cannot create {}: {}", m_folder.string(), ec.message());
    }
    RemoveLeftovers();
}

void ContentCache::RemoveLeftovers() {
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (EndsWith(name, ".partial") || name.find(".tmp-") != std::string::npos) {
            std::error_code removeError;
            // A file that cannot be removed is left for the next start, and the sweep goes on.
            std::filesystem::remove(entry.path(), removeError);
        }
    }
}

std::filesystem::path ContentCache::PackPath(const CatalogPack& pack) const {
    return m_folder / (pack.sha256 + ".zip");
}

std::filesystem::path ContentCache::PartialPath(const CatalogPack& pack) const {
    return m_folder / (pack.sha256 + ".zip.partial");
}

bool ContentCache::Contains(const CatalogPack& pack) const {
    std::error_code ec;
    const auto path = PackPath(pack);
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // A file whose size differs from the catalog's counts as missing, as does one whose size
    // cannot be read.
    return !ec && size == static_cast<std::uintmax_t>(pack.size);
}

bool ContentCache::Commit(const CatalogPack& pack, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(PartialPath(pack), PackPath(pack), ec);
    if (ec) {
        error = fmt::format("cannot move {} into the cache: {}", PartialPath(pack).string(),
                            ec.message());
        // The message is built first because this call overwrites ec.
        std::filesystem::remove(PartialPath(pack), ec);
        return false;
    }
    return true;
}

bool ContentCache::Remove(const CatalogPack& pack, std::string& error) {
    std::error_code ec;
    // Removing a pack that is not there sets no error, so it counts as success.
    std::filesystem::remove(PackPath(pack), ec);
    if (ec) {
        error = fmt::format("cannot remove {}: {}", PackPath(pack).string(), ec.message());
        return false;
    }
    return true;
}

bool ContentCache::StoreCatalog(std::string_view text, std::string& error) {
    return FileUtil::WriteAtomically(m_folder / kCatalogName, text, error);
}

std::optional<std::string> ContentCache::LoadCatalog() const {
    return FileUtil::ReadText(m_folder / kCatalogName, kMaxCatalogBytes);
}

} // namespace engine
