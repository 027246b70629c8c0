#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water"
// and 5 "UI" are built in; the app defines more (data/layers.json).
class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static bool Define(int layer, std::string name);
    static void ResetToBuiltins();
};

struct LayerMask {
    std::uint32_t value = 0;

    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    static LayerMask Nothing() { return {0}; }
    // Unknown names are ignored with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::kCount && (value & (1u << layer)) != 0;
    }
    bool operator==(const LayerMask&) const = default;
};

} // namespace engine
