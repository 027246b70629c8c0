/*
 * Keeps two maps over the same shared, opened packs: one by SHA-256, one by address. SetCatalog
 * swaps only the catalogue, so the maps still describe the former one until Rebuild runs. Rebuild
 * gathers the packs that can be used and passes them to Add, which fills both maps; Remove takes a
 * pack out of both. The label queries read the catalogue, while PackOf reads only the address map.
 */
#include "engine/content/PackIndex.h"

#include "engine/content/ContentCache.h"
#include "engine/content/ContentPack.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

void PackIndex::SetCatalog(ContentCatalog catalog, CatalogOrigin origin) {
    m_catalog = std::move(catalog);
    m_origin = origin;
}

void PackIndex::Rebuild(ContentCache& cache) {
    // Gathered on the side because the loop still looks up open packs in m_packsBySha; the members
    // are cleared only afterwards.
    std::map<std::string, std::shared_ptr<ContentPack>> packs;
    if (m_catalog) {
        for (const CatalogPack& pack : m_catalog->Packs()) {
            // A pack that is already open is carried over by its hash, without asking the cache or
            // opening its file again.
            if (auto it = m_packsBySha.find(pack.sha256); it != m_packsBySha.end()) {
                packs.emplace(pack.sha256, it->second);
                continue;
            }
            if (!cache.Contains(pack)) {
                continue;
            }
            std::string error;
            if (auto opened = ContentPack::Open(cache.PackPath(pack), pack.label, error)) {
                packs.emplace(pack.sha256, std::move(opened));
                continue;
            }
            Log::ErrorF("Content: the cached pack {} is damaged and leaves the cache: {}",
                        pack.file, error);
            // Runs after the log line, since it is handed the same error string and may overwrite
            // the reason.
            cache.Remove(pack, error);
        }
    }
    m_packsBySha.clear();
    m_packByAddress.clear();
    if (!m_catalog) {
        return;
    }
    // Walks the catalogue again and not the local map, which is sorted by hash: Add lets the first
    // pack keep an address, so the order of these calls decides who answers.
    for (const CatalogPack& pack : m_catalog->Packs()) {
        if (auto it = packs.find(pack.sha256); it != packs.end()) {
            Add(pack, it->second);
        }
    }
}

void PackIndex::Add(const CatalogPack& entry, const std::shared_ptr<ContentPack>& pack) {
    // A download that started under an older catalogue may bring a pack it no longer lists.
    if (!m_catalog || std::find(m_catalog->Packs().begin(), m_catalog->Packs().end(), entry) ==
                          m_catalog->Packs().end()) {
        return;
    }
    m_packsBySha[entry.sha256] = pack;
    for (const ManifestEntry& manifestEntry : pack->Manifest().Entries()) {
        // emplace leaves an existing entry alone. If packs A and B both list "ui/a.png" and A is
        // added first, A stays and the warning names both; adding A again finds its own pointer
        // and stays quiet.
        auto [it, added] = m_packByAddress.emplace(manifestEntry.address, pack);
        if (!added && it->second != pack) {
            Log::WarningF("Content: '{}' is in packs {} and {}; the first one answers",
                          manifestEntry.address, it->second->PackLabel(), pack->PackLabel());
        }
    }
}

void PackIndex::Remove(const std::string& sha256) {
    auto it = m_packsBySha.find(sha256);
    if (it == m_packsBySha.end()) {
        return;
    }
    // Copied before the erase destroys the map's pointer, because the address sweep and
    // UnregisterScenes below still need the pack.
    std::shared_ptr<ContentPack> pack = it->second;
    m_packsBySha.erase(it);
    std::erase_if(m_packByAddress, [&](const auto& entry) { return entry.second == pack; });
    if (App* app = App::Current()) {
        app->Scenes().UnregisterScenes(*pack);
    }
}

bool PackIndex::IsCached(const CatalogPack& pack, const ContentCache& cache) const {
    return m_packsBySha.contains(pack.sha256) && cache.Contains(pack);
}

std::optional<std::vector<CatalogPack>> PackIndex::PacksOf(std::string_view label,
                                                           std::string& error) const {
    if (!m_catalog) {
        error = "the content system has no catalogue (call Initialize first)";
        return std::nullopt;
    }
    if (!m_catalog->HasLabel(label)) {
        error = fmt::format("the catalogue has no label '{}'", label);
        return std::nullopt;
    }
    return m_catalog->PacksOf(label);
}

std::vector<std::string> PackIndex::LabelsNotCached() const {
    std::vector<std::string> labels;
    if (!m_catalog) {
        return labels;
    }
    for (const auto& pack : m_catalog->Packs()) {
        // The search keeps each label once: missing packs labelled a, b, a give a, b.
        if (!m_packsBySha.contains(pack.sha256) &&
            std::find(labels.begin(), labels.end(), pack.label) == labels.end()) {
            labels.push_back(pack.label);
        }
    }
    return labels;
}

std::shared_ptr<ContentPack> PackIndex::PackOf(std::string_view address) const {
    auto it = m_packByAddress.find(address);
    return it == m_packByAddress.end() ? nullptr : it->second;
}

} // namespace engine
