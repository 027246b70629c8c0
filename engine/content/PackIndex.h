#pragma once

#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentCache;
class ContentPack;

// The catalogue the content system works with and the index of its cached packs: which pack
// answers each address. Only packs the current catalogue lists are indexed; when two packs list
// one address, the first one in the catalogue answers.
class PackIndex {
public:
    bool HasCatalog() const { return m_catalog.has_value(); }
    const std::optional<ContentCatalog>& Catalog() const { return m_catalog; }
    CatalogOrigin Origin() const { return m_origin; }
    void SetCatalog(ContentCatalog catalog, CatalogOrigin origin);

    // Opens the catalogue's cached packs (keeping those already open); a cached pack that does
    // not open leaves the cache with an error.
    void Rebuild(ContentCache& cache);
    // A pack that came into the cache; ignored when the catalogue no longer lists it.
    void Add(const CatalogPack& entry, const std::shared_ptr<ContentPack>& pack);
    // Forgets a pack and the scenes the app registered from it.
    void Remove(const std::string& sha256);

    bool IsCached(const CatalogPack& pack, const ContentCache& cache) const;
    // The label's packs, or empty with `error` set for an unknown label or no catalogue.
    std::optional<std::vector<CatalogPack>> PacksOf(std::string_view label,
                                                    std::string& error) const;
    // Labels with a pack that is not cached, in catalogue order.
    std::vector<std::string> LabelsNotCached() const;
    // The cached pack that lists the address, or null.
    std::shared_ptr<ContentPack> PackOf(std::string_view address) const;

private:
    std::optional<ContentCatalog> m_catalog;
    CatalogOrigin m_origin = CatalogOrigin::None;
    std::map<std::string, std::shared_ptr<ContentPack>> m_packsBySha;
    std::map<std::string, std::shared_ptr<ContentPack>, std::less<>> m_packByAddress;
};

} // namespace engine
