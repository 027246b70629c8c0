#pragma once

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace Pemlo::AnimalVet {

// The pictures one heal stage may show; one is drawn at random.
struct RandomSpriteList {
    ENGINE_RECORD(RandomSpriteList, "Pemlo::AnimalVet::RandomSpriteList")
    std::vector<std::shared_ptr<engine::Sprite>> spriteOptions;
    // Null for an empty list.
    std::shared_ptr<engine::Sprite> getSprite() const;
    ENGINE_FIELDS(spriteOptions)
};

} // namespace Pemlo::AnimalVet
