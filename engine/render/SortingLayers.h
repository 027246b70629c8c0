#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers in draw order, back first. "Default" always exists; a layer's value
// is its position relative to "Default" (layers before it are negative). The app defines them
// once (data/sorting_layers.json: { "layers": ["Background", "Default", "Foreground"] }).
class SortingLayers {
public:
    static constexpr std::size_t kMaxLayers = 64;

    // False (nothing changed) when a name repeats, is empty, "Default" is missing, or there
    // are more than kMaxLayers.
    static bool Define(std::vector<std::string> namesBackFirst);
    static void ResetToDefault();
    static bool Exists(std::string_view name);
    // Unknown names sort as "Default" (with one warning per name).
    static int ValueOf(std::string_view name);
    static std::vector<std::string> Names();
    // Changes whenever the layers are redefined, so renderers can cache values.
    static std::uint64_t Generation();

    // A layer value looked up again only when the name or the layers change.
    class CachedValue {
    public:
        int Get(std::string_view name) const;
        void Forget() { m_generation = 0; }

    private:
        mutable std::string m_name;
        mutable int m_value = 0;
        mutable std::uint64_t m_generation = 0;
    };
};

} // namespace engine
