#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A place that holds named files: the built-in data folder, or one content pack.
// Names are relative, '/'-separated and never leave the source (no "..", no absolute paths).
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // A label for messages, e.g. "data" or "pack:game_memory".
    virtual std::string Label() const = 0;
    virtual bool Exists(std::string_view name) const = 0;
    virtual std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const = 0;
    // Every file name the source holds, sorted.
    virtual std::vector<std::string> List() const = 0;
};

// True when a name is safe to look up inside a source.
bool IsSafeAssetName(std::string_view name);

} // namespace engine
