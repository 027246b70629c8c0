/*
 * Registers both test components and holds the one journal all recorders share.
 */
#include "HookRecorder.h"

namespace engine::test {

ENGINE_REGISTER(HookRecorder)
ENGINE_REGISTER(Thrower)

std::vector<std::string>& HookRecorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

} // namespace engine::test
