#pragma once

#include "engine/core/Asset.h"
#include "engine/core/AssetSource.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Typed loading of assets from a source. Each asset kind registers a loader for its class
// (the render layer for textures and sprites, audio for clips, ...). Loaded assets are shared:
// loading the same name from the same source again answers the same object while it is alive.
class Assets {
public:
    // Makes an asset of `type` from the named file of `source`; sets `error` on failure.
    using Loader = std::function<std::shared_ptr<Asset>(const AssetSource& source,
                                                        std::string_view name, std::string& error)>;

    static bool RegisterLoader(const TypeInfo& type, Loader loader);
    // The loader registered for `type` or its nearest base.
    static const Loader* FindLoader(const TypeInfo& type);

    static std::shared_ptr<Asset> Load(const TypeInfo& type, const AssetSource& source,
                                       std::string_view name, std::string& error);
    template <typename T>
    static std::shared_ptr<T> Load(const AssetSource& source, std::string_view name,
                                   std::string* error = nullptr) {
        std::string message;
        auto asset = std::dynamic_pointer_cast<T>(Load(T::StaticType(), source, name, message));
        if (error) {
            *error = message;
        }
        return asset;
    }
    // Forgets every cached asset (app shut-down).
    static void ClearCache();
};

} // namespace engine
