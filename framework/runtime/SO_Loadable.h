#pragma once

#include "framework/runtime/SO_LoadableBase.h"

namespace Kavri {

// A data asset class T found through GetInstance: "" looks up by type, any other name by
// asset name; the asset is initialised on its first look-up.
template <typename T>
class SO_Loadable : public SO_LoadableBase {
public:
    static std::shared_ptr<T> GetInstance(const std::string& instanceName = "") {
        std::shared_ptr<T> asset = instanceName.empty()
                                       ? SO_LoadableBase::GetInstance<T>()
                                       : SO_LoadableBase::GetInstance<T>(instanceName);
        if (asset) {
            asset->InitInRuntime();
        }
        return asset;
    }

protected:
    void Initialize() override = 0;
};

} // namespace Kavri
