#pragma once

#include "app/core/catalog/EMiniGame.h"

#include <cstdint>

namespace Pemlo {

// A download row's remembered size of a game's pack.
struct SMiniGameSize {
    SMiniGameSize() = default;
    SMiniGameSize(EMiniGame miniGameValue, std::int64_t sizeValue)
        : miniGame(miniGameValue), size(sizeValue) {}

    EMiniGame miniGame = EMiniGame::NONE;
    // Bytes.
    std::int64_t size = 0;
};

} // namespace Pemlo
