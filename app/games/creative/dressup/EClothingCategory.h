#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>
#include <type_traits>

namespace Pemlo::DressUp {

// The six kinds of clothing; a character has one slot and the room one hanger per kind.
enum class EClothingCategory : std::int32_t {
    HAT = 0,
    SHIRT = 1,
    SHOES = 2,
    EYEWEAR = 3,
    PANTS = 4,
    PACKS = 5,
};
ENGINE_ENUM(EClothingCategory, HAT, SHIRT, SHOES, EYEWEAR, PANTS, PACKS)

inline constexpr int kClothingCategoryCount = 6;

// Inside the enumeration: values read from data may be anything.
inline bool IsKnownCategory(EClothingCategory category) {
    const auto value = static_cast<std::int32_t>(category);
    return value >= 0 && value < kClothingCategoryCount;
}

// The one of six values that belongs to `category`, given in EClothingCategory's order;
// `otherwise` for a value outside the enumeration.
template <typename T>
T ByCategory(EClothingCategory category, T hat, T shirt, T shoes, T eyewear, T pants, T packs,
             std::type_identity_t<T> otherwise = T{}) {
    switch (category) {
    case EClothingCategory::HAT:
        return hat;
    case EClothingCategory::SHIRT:
        return shirt;
    case EClothingCategory::SHOES:
        return shoes;
    case EClothingCategory::EYEWEAR:
        return eyewear;
    case EClothingCategory::PANTS:
        return pants;
    case EClothingCategory::PACKS:
        return packs;
    }
    return otherwise;
}

// What a piece is made of: it chooses the pick-up, equip and discard sounds.
enum class EMaterialType : std::int32_t {
    NONE = 0,
    FABRIC = 1,
    METAL = 2,
    HELMET = 3,
    DRONE = 4,
};
ENGINE_ENUM(EMaterialType, NONE, FABRIC, METAL, HELMET, DRONE)

enum class EAudioType : std::int32_t {
    PICKUP = 0,
    EQUIP = 1,
    DISCARD = 2,
};
ENGINE_ENUM(EAudioType, PICKUP, EQUIP, DISCARD)

} // namespace Pemlo::DressUp
