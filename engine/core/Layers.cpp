/*
 * Keeps one process-wide table that maps layer numbers to names, and builds bit masks from those
 * names. An empty string marks an unnamed slot, and Define keeps a name from being used for two
 * layers, so a name leads to one number.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    // Built on the first call, so code that runs during static initialization can use it too.
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // Without the empty test, looking up "" would match the first unnamed slot.
        if (!names[i].empty() && names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) {
        return {};
    }
    return Names()[layer];
}

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty()) {
        Log::ErrorF("Cannot define layer {} as '{}'", layer, name);
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has is allowed.
    if (existing >= 0 && existing != layer) {
        Log::ErrorF("Layer name '{}' is already layer {}", name, existing);
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

void Layers::ResetToBuiltins() {
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (i != 0 && i != 1 && i != 2 && i != 4 && i != 5) {
            names[i].clear();
        }
    }
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (auto name : names) {
        const int layer = Layers::NameToLayer(name);
        // Skipped because shifting by -1 is undefined.
        if (layer < 0) {
            Log::WarningF("Unknown layer '{}' in a layer mask", name);
            continue;
        }
        // "Water" (4) and "UI" (5) give 16 | 32 = 48.
        mask.value |= 1u << layer;
    }
    return mask;
}

} // namespace engine
