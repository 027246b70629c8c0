#include "engine/core/Assets.h"

#include "engine/core/Log.h"

#include <map>
#include <set>
#include <tuple>

namespace engine {
namespace {

struct AssetState {
    std::map<const TypeInfo*, Assets::Loader> loaders;
    // Keyed by class, source label and name (a sprite and the texture of one file are two
    // assets); weak, so unused assets go away with their last user.
    std::map<std::tuple<const TypeInfo*, std::string, std::string>, std::weak_ptr<Asset>> cache;
    // Assets whose loaders are running: a document that refers to itself, directly or through
    // others, would otherwise load for ever.
    std::set<std::tuple<const TypeInfo*, std::string, std::string>> loading;
};

AssetState& State() {
    static AssetState state;
    return state;
}

} // namespace

bool Assets::RegisterLoader(const TypeInfo& type, Loader loader) {
    State().loaders[&type] = std::move(loader);
    return true;
}

const Assets::Loader* Assets::FindLoader(const TypeInfo& type) {
    for (const TypeInfo* t = &type; t; t = t->base) {
        auto it = State().loaders.find(t);
        if (it != State().loaders.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

std::shared_ptr<Asset> Assets::Load(const TypeInfo& type, const AssetSource& source,
                                    std::string_view name, std::string& error) {
    auto key = std::make_tuple(&type, source.Label(), std::string(name));
    auto& cache = State().cache;
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto cached = it->second.lock()) {
            if (cached->GetType().IsA(type)) {
                return cached;
            }
        } else {
            cache.erase(it);
        }
    }
    const Loader* loader = FindLoader(type);
    if (!loader) {
        error = "no loader for " + type.fullName;
        return nullptr;
    }
    if (!State().loading.insert(key).second) {
        error = "'" + std::string(name) + "' from " + source.Label() +
                " refers back to itself (a reference cycle)";
        return nullptr;
    }
    struct Loading {
        decltype(key)& loadingKey;
        ~Loading() { State().loading.erase(loadingKey); }
    } loading{key};
    std::shared_ptr<Asset> asset = (*loader)(source, name, error);
    if (!asset) {
        if (error.empty()) {
            error = "cannot load '" + std::string(name) + "' from " + source.Label();
        }
        return nullptr;
    }
    if (asset->AssetName().empty()) {
        asset->SetAssetName(std::string(name));
    }
    if (asset->Name().empty()) {
        asset->SetName(std::string(name));
    }
    cache[key] = asset;
    return asset;
}

void Assets::ClearCache() {
    State().cache.clear();
}

} // namespace engine
