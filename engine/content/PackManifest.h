#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ManifestEntry {
    // The entry's file name inside the pack and the name code loads it by.
    std::string address;
    // scene, template, data, texture, sprite, audio, video, font, controller, clip, text, binary
    std::string type;
    // The scene's name, for scene entries.
    std::string name;
};

// manifest.json of a pack (docs/content-packs.md), parsed strictly.
class PackManifest {
public:
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxEntries = 65536;

    static std::optional<PackManifest> Parse(std::string_view text, std::string_view origin,
                                             std::string& error);
    static bool IsKnownType(std::string_view type);

    const std::string& Label() const { return m_label; }
    const std::vector<ManifestEntry>& Entries() const { return m_entries; }
    const ManifestEntry* Find(std::string_view address) const;
    // The scene entry of that scene name, or null.
    const ManifestEntry* FindScene(std::string_view sceneName) const;

private:
    std::string m_label;
    std::vector<ManifestEntry> m_entries;
};

} // namespace engine
