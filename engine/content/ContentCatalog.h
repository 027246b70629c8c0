#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One pack as the catalogue lists it.
struct CatalogPack {
    std::string label;
    // A plain file name next to catalog.json.
    std::string file;
    std::int64_t size = 0;
    // Lower-case hex; also the pack's name in the cache.
    std::string sha256;

    bool operator==(const CatalogPack&) const = default;
};

// catalog.json: every pack the content address serves (docs/content-packs.md). Parsed strictly:
// one bad record refuses the whole catalogue.
class ContentCatalog {
public:
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxPacks = 4096;
    static constexpr std::int64_t kMaxPackBytes = std::int64_t{8} << 30;

    // Empty with `error` set (naming `origin` and the JSON path) when the text is not a catalogue.
    static std::optional<ContentCatalog> Parse(std::string_view text, std::string_view origin,
                                               std::string& error);
    // Labels and pack files: 1 to 128 of A-Z a-z 0-9 '_' '-' '.', not starting with '.'.
    static bool IsPlainName(std::string_view name);

    const std::vector<CatalogPack>& Packs() const { return m_packs; }
    std::vector<CatalogPack> PacksOf(std::string_view label) const;
    bool HasLabel(std::string_view label) const;
    // In catalogue order, each once.
    std::vector<std::string> Labels() const;

private:
    std::vector<CatalogPack> m_packs;
};

} // namespace engine
