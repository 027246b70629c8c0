#pragma once

#include "engine/content/PackManifest.h"
#include "engine/core/AssetSource.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

struct zip;

namespace engine {

// One pack archive, read in place with libzip. Opening checks the whole archive: every entry
// name is a safe name, no entry is encrypted or packed in a way libzip cannot read, no entry
// declares more than its kind may hold or inflates past the ratio ceiling (PackLimits), the
// manifest is well-formed, names the expected label and lists only entries that exist.
class ContentPack final : public AssetSource {
public:
    static constexpr const char* kManifestName = "manifest.json";
    static constexpr std::size_t kMaxEntries = 65536;
    static constexpr std::uint64_t kMaxManifestBytes = 4u << 20;

    // Null with `error` set when the file is not a sound pack of `expectedLabel`.
    static std::shared_ptr<ContentPack> Open(const std::filesystem::path& file,
                                             std::string_view expectedLabel, std::string& error);
    ~ContentPack() override;
    ContentPack(const ContentPack&) = delete;
    ContentPack& operator=(const ContentPack&) = delete;

    // "pack:<label>@<start of the file name>", e.g. "pack:game_memory@3f2a9c01b7de"
    std::string Label() const override;
    bool Exists(std::string_view name) const override;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override;
    std::vector<std::string> List() const override;

    const PackManifest& Manifest() const { return m_manifest; }
    const std::string& PackLabel() const { return m_manifest.Label(); }
    const std::filesystem::path& File() const { return m_file; }

private:
    ContentPack() = default;
    struct Entry {
        std::uint64_t index = 0;
        std::uint64_t size = 0;
        std::uint64_t storedSize = 0;
        // What reading it may allocate, set from its kind once the manifest is read.
        std::uint64_t maxBytes = 0;
    };

    bool IndexEntries(std::string& error);
    bool ReadManifest(std::string_view expectedLabel, std::string& error);
    bool CheckEntrySizes(std::string& error);
    // Reads a whole entry, checking its size bound and CRC; empty with `error` set.
    std::optional<std::vector<std::uint8_t>> ReadEntry(std::uint64_t index, std::uint64_t maxBytes,
                                                       std::string& error) const;

    struct zip* m_zip = nullptr;
    std::filesystem::path m_file;
    std::map<std::string, Entry, std::less<>> m_files;
    PackManifest m_manifest;
};

} // namespace engine
