#include "engine/core/Resources.h"

#include "engine/core/App.h"
#include "engine/core/Document.h"
#include "engine/core/FolderSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ResourceState {
    bool loaded = false;
    std::vector<std::shared_ptr<DataAsset>> assets;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

void EnsureLoaded() {
    ResourceState& state = State();
    if (state.loaded) {
        return;
    }
    state.loaded = true;
    App* app = App::Current();
    if (!app) {
        Log::Error("Built-in resources need a running app");
        return;
    }
    const FolderSource& source = app->BuiltinResources();
    for (const std::string& name : source.List()) {
        if (name.rfind("assets/", 0) != 0 || name.size() < 5 ||
            name.compare(name.size() - 5, 5, ".json") != 0) {
            continue;
        }
        std::vector<std::string> errors;
        auto asset = Document::ReadDataAsset(source, name, errors);
        if (!asset) {
            Document::LogErrors(errors);
            continue;
        }
        state.assets.push_back(std::move(asset));
    }
}

} // namespace

std::vector<std::shared_ptr<DataAsset>> Resources::LoadAll(const TypeInfo& type) {
    EnsureLoaded();
    std::vector<std::shared_ptr<DataAsset>> result;
    for (const auto& asset : State().assets) {
        if (asset->GetType().IsA(type)) {
            result.push_back(asset);
        }
    }
    return result;
}

std::shared_ptr<DataAsset> Resources::Load(const TypeInfo& type, std::string_view name) {
    EnsureLoaded();
    for (const auto& asset : State().assets) {
        if (asset->AssetName() == name) {
            return asset->GetType().IsA(type) ? asset : nullptr;
        }
    }
    return nullptr;
}

void Resources::Unload() {
    State() = ResourceState{};
}

} // namespace engine
