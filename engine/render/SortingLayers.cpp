/*
 * Keeps one process-wide table of layer names and turns a name into a signed draw-order value.
 * Define checks the whole list before touching the table, so a refused list leaves the old one in
 * force. Each accepted list raises the generation, which makes every CachedValue look its name up
 * again on its next Get.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

struct LayerTable {
    std::vector<std::string> names{"Default"};
    int defaultIndex = 0;
    // Starts at 1 because a CachedValue uses 0 for "nothing cached"; the first Get therefore does
    // a lookup.
    std::uint64_t generation = 1;
    std::set<std::string, std::less<>> warned;
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

} // namespace

bool SortingLayers::Define(std::vector<std::string> namesBackFirst) {
    if (namesBackFirst.size() > kMaxLayers) {
        Log::ErrorF("[Render] {} sorting layers are more than the {} allowed",
                    namesBackFirst.size(), kMaxLayers);
        return false;
    }
    // The views point into namesBackFirst, so they must not be read after it is moved into the
    // table.
    std::set<std::string_view> seen;
    int defaultIndex = -1;
    for (std::size_t i = 0; i < namesBackFirst.size(); ++i) {
        const std::string& name = namesBackFirst[i];
        if (name.empty() || !seen.insert(name).second) {
            Log::ErrorF("[Render] sorting layers: name '{}' is empty or repeated", name);
            return false;
        }
        if (name == "Default") {
            defaultIndex = static_cast<int>(i);
        }
    }
    if (defaultIndex < 0) {
        Log::Error("[Render] sorting layers must include \"Default\"");
        return false;
    }
    LayerTable& table = Table();
    table.names = std::move(namesBackFirst);
    table.defaultIndex = defaultIndex;
    // A name unknown to the new list may warn again, even if it already did under the old one.
    table.warned.clear();
    ++table.generation;
    return true;
}

void SortingLayers::ResetToDefault() {
    Define({"Default"});
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& names = Table().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

int SortingLayers::ValueOf(std::string_view name) {
    LayerTable& table = Table();
    const auto it = std::find(table.names.begin(), table.names.end(), name);
    if (it == table.names.end()) {
        if (table.warned.insert(std::string(name)).second) {
            Log::WarningF("[Render] unknown sorting layer '{}' sorts as \"Default\"", name);
        }
        return 0;
    }
    // With Background, Default, Foreground the default index is 1, giving -1, 0 and 1.
    return static_cast<int>(it - table.names.begin()) - table.defaultIndex;
}

std::vector<std::string> SortingLayers::Names() {
    return Table().names;
}

std::uint64_t SortingLayers::Generation() {
    return Table().generation;
}

int SortingLayers::CachedValue::Get(std::string_view name) const {
    // Comparing the name as well lets one cache serve changing names. An unknown name is cached
    // too, as 0, until the layers or the name change.
    if (m_generation != Generation() || m_name != name) {
        m_value = ValueOf(name);
        m_name = std::string(name);
        m_generation = Generation();
    }
    return m_value;
}

} // namespace engine
