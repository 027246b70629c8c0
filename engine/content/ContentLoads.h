#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetSource;
class PackIndex;

// What loads read from and what they keep: the source of each address (a cached pack, else the
// built-in pack) and the loaded results, shared and counted per key (kind and address) until the
// last handle that loaded one is released.
class ContentLoads {
public:
    explicit ContentLoads(const PackIndex& index) : m_index(index) {}

    // Default: the running app's built-in resources, else the source data folder.
    std::shared_ptr<const AssetSource> BuiltIn();
    void SetBuiltIn(std::shared_ptr<const AssetSource> source) { m_builtIn = std::move(source); }
    // Null with `error` saying which packs are missing when no source holds the address.
    std::shared_ptr<const AssetSource> SourceOf(std::string_view address, std::string& error);

    // The kept result of a key with one more reference, or null.
    std::shared_ptr<void> Share(const std::string& key);
    // Keeps a new result with one reference.
    void Keep(const std::string& key, std::shared_ptr<void> value);
    void Release(const std::string& key);
    std::size_t Count() const { return m_loaded.size(); }
    void Clear() { m_loaded.clear(); }

private:
    struct Loaded {
        std::shared_ptr<void> value;
        int references = 0;
    };

    const PackIndex& m_index;
    std::shared_ptr<const AssetSource> m_builtIn;
    std::map<std::string, Loaded, std::less<>> m_loaded;
};

} // namespace engine
