/*
 * Registers the asset types and, during static initialisation, a loader that reads data assets
 * through Document, logs all errors of a failed read and hands only the first one back to the
 * caller.
 */
#include "engine/core/DataAsset.h"

#include "engine/core/Asset.h"
#include "engine/core/Assets.h"
#include "engine/core/Document.h"

namespace engine {

ENGINE_REGISTER(Asset)
ENGINE_REGISTER(DataAsset)

namespace {

std::shared_ptr<Asset> LoadDataAsset(const AssetSource& source, std::string_view name,
                                     std::string& error) {
    std::vector<std::string> errors;
    auto asset = Document::ReadDataAsset(source, name, errors);
    if (!asset) {
        Document::LogErrors(errors);
        error = errors.empty() ? "cannot read data asset" : errors.front();
    }
    return asset;
}

const bool kLoaderRegistered = Assets::RegisterLoader(DataAsset::StaticType(), LoadDataAsset);

} // namespace

} // namespace engine
