#pragma once

#include "engine/core/DataAsset.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Built-in data assets: every data/assets/*.json of the app's resource folder, loaded once on
// first use and kept until the app ends. Look-ups by class answer them in file-name order.
class Resources {
public:
    static std::vector<std::shared_ptr<DataAsset>> LoadAll(const TypeInfo& type);
    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> result;
        for (auto& asset : LoadAll(T::StaticType())) {
            result.push_back(std::static_pointer_cast<T>(asset));
        }
        return result;
    }
    // By asset name; null when there is none of that name or it is not a `type`.
    static std::shared_ptr<DataAsset> Load(const TypeInfo& type, std::string_view name);
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(Load(T::StaticType(), name));
    }
    static void Unload();
};

} // namespace engine
