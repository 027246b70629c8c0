/*
 * Finds the source that holds an address and keeps loaded results under a reference count.
 * SourceOf asks the pack index first and the built-in source second, so a cached pack overrides
 * built-in content of the same address. Share, Keep and Release work on one map of type-erased
 * values, whose real type the caller has to know from the key.
 */
#include "engine/content/ContentLoads.h"

#include "engine/content/ContentAddress.h"
#include "engine/content/ContentPack.h"
#include "engine/content/PackIndex.h"
#include "engine/core/App.h"
#include "engine/core/FolderSource.h"

#include <fmt/format.h>

namespace engine {

std::shared_ptr<const AssetSource> ContentLoads::BuiltIn() {
    // The first choice is kept: later calls do not look for a running app again.
    if (!m_builtIn) {
        if (App* app = App::Current()) {
            m_builtIn = app->BuiltinResourcesShared();
        } else {
            m_builtIn = std::make_shared<FolderSource>(PEMLO_SOURCE_DATA_DIR, "data");
        }
    }
    return m_builtIn;
}

std::shared_ptr<const AssetSource> ContentLoads::SourceOf(std::string_view address,
                                                          std::string& error) {
    if (!IsSafeAssetName(address)) {
        error = fmt::format("'{}' is not a safe content address", address.substr(0, 200));
        return nullptr;
    }
    if (auto pack = m_index.PackOf(address)) {
        return pack;
    }
    if (auto builtIn = BuiltIn(); builtIn && builtIn->Exists(address)) {
        return builtIn;
    }
    if (!m_index.HasCatalog()) {
        error =
            fmt::format("'{}' is not built in, and the content system has no catalogue", address);
        return nullptr;
    }
    const auto missing = m_index.LabelsNotCached();
    error = fmt::format(
        "'{}' is in no cached pack{}{}", address,
        missing.empty() ? "" : "; packs not downloaded: ", content_address::List(missing, ", "));
    return nullptr;
}

std::shared_ptr<void> ContentLoads::Share(const std::string& key) {
    auto it = m_loaded.find(key);
    if (it == m_loaded.end()) {
        return nullptr;
    }
    ++it->second.references;
    return it->second.value;
}

// Replaces an existing entry and resets its count to 1, so call it only after Share has answered
// null for the key.
void ContentLoads::Keep(const std::string& key, std::shared_ptr<void> value) {
    m_loaded[key] = Loaded{std::move(value), 1};
}

void ContentLoads::Release(const std::string& key) {
    auto it = m_loaded.find(key);
    // Unknown keys are ignored, for instance after Clear. The last reference erases the entry, but
    // the value lives on while anyone else shares it.
    if (it != m_loaded.end() && --it->second.references <= 0) {
        m_loaded.erase(it);
    }
}

} // namespace engine
