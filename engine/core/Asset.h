#pragma once

#include "engine/core/Reflection.h"

namespace engine {

// Base of everything loaded from a source and shared by its users: textures, sprites, audio
// and video clips, fonts, templates, data assets. Held through std::shared_ptr.
class Asset : public Object {
    ENGINE_OBJECT(Asset, Object, "engine::Asset")
public:
    Asset() = default;
    // The name it was loaded by (a file name in its source, or an asset name).
    const std::string& AssetName() const { return m_assetName; }
    void SetAssetName(std::string name) { m_assetName = std::move(name); }

private:
    std::string m_assetName;
};

} // namespace engine
