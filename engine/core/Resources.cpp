/*
 * Serves the app's built-in data assets by type or by name. The first request reads the JSON files
 * under assets/ into one process-wide list, and later requests search that list. Unload empties
 * it, so the next request reads the files again.
 */
#include "engine/core/Resources.h"

#include "engine/core/App.h"
#include "engine/core/Document.h"
#include "engine/core/FolderSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct ResourceState {
    // Separate from the list, because a finished load may leave it empty.
    bool loaded = false;
    std::vector<std::shared_ptr<DataAsset>> assets;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// A program links some layers only (a framework test has no app classes). A data asset whose class
// is unknown and whose namespace no linked class shares belongs to a layer this program lacks; it
// is left out without an error. An unknown class of a linked namespace stays an error.
bool OfAnUnlinkedLayer(const FolderSource& source, const std::string& name) {
    const auto bytes = source.Read(name);
    if (!bytes) {
        return false;
    }
    // Parsing without exceptions: malformed text gives a discarded value, which is no object, so
    // the function returns false and the original errors get logged.
    const Json root = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    const auto found = root.is_object() ? root.find("class") : root.end();
    if (!root.is_object() || found == root.end() || !found->is_string()) {
        return false;
    }
    const std::string className = found->get<std::string>();
    const std::size_t separator = className.find("::");
    if (separator == std::string::npos || TypeRegistry::Find(className) != nullptr) {
        return false;
    }
    // Keeps the separator, so "Pemlo::Spinner" gives "Pemlo::" and cannot match a longer namespace
    // that merely starts with the same letters.
    const std::string prefix = className.substr(0, separator + 2);
    for (const TypeInfo* type : TypeRegistry::All()) {
        if (type->fullName.starts_with(prefix)) {
            return false;
        }
    }
    return true;
}

void EnsureLoaded() {
    ResourceState& state = State();
    if (state.loaded) {
        return;
    }
    // Set before any work, so a failed attempt is not repeated on each request; it lasts until
    // Unload.
    state.loaded = true;
    App* app = App::Current();
    if (!app) {
        Log::Error("Built-in resources need a running app");
        return;
    }
    const FolderSource& source = app->BuiltinResources();
    for (const std::string& name : source.List()) {
        // Takes "assets/x.json" but skips "assets/x.png" and files outside that folder.
        if (name.rfind("assets/", 0) != 0 || name.size() < 5 ||
            name.compare(name.size() - 5, 5, ".json") != 0) {
            continue;
        }
        // Errors are held back until it is known whether the asset's layer is linked at all.
        std::vector<std::string> errors;
        auto asset = Document::ReadDataAsset(source, name, errors);
        if (!asset) {
            if (OfAnUnlinkedLayer(source, name)) {
                Log::Info("Built-in asset " + name +
                          " belongs to a layer this program does not link");
            } else {
                Document::LogErrors(errors);
            }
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
        // Assets of derived classes match too, in the order the source listed them.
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
            // The first asset with the name decides: if its type does not fit, the result is null
            // and the search ends.
            return asset->GetType().IsA(type) ? asset : nullptr;
        }
    }
    return nullptr;
}

void Resources::Unload() {
    // Clears the flag together with the list. Assets that callers still hold stay alive through
    // their shared pointers.
    State() = ResourceState{};
}

} // namespace engine
