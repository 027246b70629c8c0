#pragma once

#include "app/games/creative/dressup/SDressUpAssetReferences.h"
#include "engine/core/DataAsset.h"

namespace Pemlo::DressUp {

// One character of the dress-up room, as a data asset of the game's pack.
class SO_DressUpCharacter : public engine::DataAsset {
    ENGINE_OBJECT(SO_DressUpCharacter, engine::DataAsset, "Pemlo::DressUp::SO_DressUpCharacter")
public:
    SDressUpAssetReferences GetAssetReferences() const { return m_characterAssetReference; }
    const SDressUpAssetReferences& References() const { return m_characterAssetReference; }
    void SetAssetReferences(SDressUpAssetReferences references) {
        m_characterAssetReference = std::move(references);
    }

private:
    SDressUpAssetReferences m_characterAssetReference;
    ENGINE_FIELDS(m_characterAssetReference)
};

} // namespace Pemlo::DressUp
