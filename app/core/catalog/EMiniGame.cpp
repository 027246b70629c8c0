/*
 * Looks a value up in the enum's reflected entries and falls back to its decimal number: 99 gives
 * "99".
 */
#include "app/core/catalog/EMiniGame.h"

#include <string>

namespace Pemlo {

std::string MiniGameName(EMiniGame miniGame) {
    for (const auto& entry : EngineEnumEntries(miniGame)) {
        if (entry.value == miniGame) {
            return entry.name;
        }
    }
    return std::to_string(static_cast<std::int32_t>(miniGame));
}

} // namespace Pemlo
