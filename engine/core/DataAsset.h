#pragma once

#include "engine/core/Asset.h"

namespace engine {

// Base of authored configuration objects loaded from data asset documents.
class DataAsset : public Asset {
    ENGINE_OBJECT(DataAsset, Asset, "engine::DataAsset")
public:
    DataAsset() = default;
    // After the fields were read (once per load).
    virtual void OnLoaded() {}
};

} // namespace engine
