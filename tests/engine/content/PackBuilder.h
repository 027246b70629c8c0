#pragma once

#include "engine/content/ContentCatalog.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testkit {

// Writes pack archives with libzip for tests: entries, their manifest, and ways to spoil both.
class PackBuilder {
public:
    explicit PackBuilder(std::string label) : m_label(std::move(label)) {}

    // A file that the manifest lists.
    PackBuilder& Add(std::string address, std::string type, std::string contents,
                     std::string sceneName = {});
    // A file the manifest does not list (any name, even an unsafe one).
    PackBuilder& AddUnlisted(std::string name, std::string contents);
    // A manifest entry without a file (any address, even an unsafe one).
    PackBuilder& ListOnly(std::string address, std::string type);
    // Replaces the generated manifest.
    PackBuilder& ManifestText(std::string text);
    PackBuilder& ManifestLabel(std::string label);
    // Entries stored without compression (the bytes stand in the file as they are).
    PackBuilder& Stored();

    std::string ManifestJson() const;
    // Writes the archive and answers its bytes.
    std::vector<std::uint8_t> Write(const std::filesystem::path& file) const;
    // Writes the archive to a temporary file and answers its bytes.
    std::vector<std::uint8_t> Bytes() const;

private:
    struct Entry {
        std::string name;
        std::string type;
        std::string sceneName;
        std::string contents;
        bool listed = true;
        bool inZip = true;
    };

    std::string m_label;
    std::string m_manifestLabel;
    std::string m_manifestText;
    bool m_stored = false;
    std::vector<Entry> m_entries;
};

// The catalogue record of a pack's bytes.
CatalogPack CatalogRecord(const std::string& label, const std::string& file,
                          const std::vector<std::uint8_t>& bytes);
std::string CatalogJson(const std::vector<CatalogPack>& packs);
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

} // namespace engine::testkit
