/*
 * Collects entries and writes them as a zip pack with a JSON manifest, for tests to serve. The
 * chained calls only record what is wanted; Write creates the archive, and Bytes does so through a
 * temporary file. Manifest and archive are filled from separate flags on an entry, so a pack can
 * be built in which the two disagree. The free functions derive catalogue records and JSON from
 * finished packs and move whole files to and from memory.
 */
#include "engine/content/PackBuilder.h"

#include "engine/content/Sha256.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace engine::testkit {

PackBuilder& PackBuilder::Add(std::string address, std::string type, std::string contents,
                              std::string sceneName) {
    // The last two values say that the entry is listed in the manifest and that it is stored in
    // the zip.
    m_entries.push_back(Entry{std::move(address), std::move(type), std::move(sceneName),
                              std::move(contents), true, true});
    return *this;
}

PackBuilder& PackBuilder::AddUnlisted(std::string name, std::string contents) {
    // Stored in the zip but left out of the manifest.
    m_entries.push_back(Entry{std::move(name), {}, {}, std::move(contents), false, true});
    return *this;
}

PackBuilder& PackBuilder::ListOnly(std::string address, std::string type) {
    // The reverse case: the manifest promises an address for which the zip has no data.
    m_entries.push_back(Entry{std::move(address), std::move(type), {}, {}, true, false});
    return *this;
}

PackBuilder& PackBuilder::ManifestText(std::string text) {
    m_manifestText = std::move(text);
    return *this;
}

PackBuilder& PackBuilder::ManifestLabel(std::string label) {
    m_manifestLabel = std::move(label);
    return *this;
}

PackBuilder& PackBuilder::Stored() {
    m_stored = true;
    return *this;
}

std::string PackBuilder::ManifestJson() const {
    // A text set by ManifestText replaces the whole manifest, and ManifestLabel then has no
    // effect. An empty text counts as not set.
    if (!m_manifestText.empty()) {
        return m_manifestText;
    }
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& entry : m_entries) {
        if (!entry.listed) {
            continue;
        }
        nlohmann::json record = {{"address", entry.name}, {"type", entry.type}};
        // The "name" key appears only for entries given a scene name.
        if (!entry.sceneName.empty()) {
            record["name"] = entry.sceneName;
        }
        entries.push_back(record);
    }
    nlohmann::json manifest = {{"format", 1},
                               {"label", m_manifestLabel.empty() ? m_label : m_manifestLabel},
                               {"entries", entries}};
    return manifest.dump(2);
}

std::vector<std::uint8_t> PackBuilder::Write(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    // ZIP_EXCL makes zip_open fail on an existing file, so an old one has to go first.
    std::filesystem::remove(file);
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive) {
        throw std::runtime_error("cannot create " + file.string());
    }
    // libzip reads the buffers at zip_close, so they must live until then.
    std::vector<std::string> buffers;
    // One place for each entry and one for the manifest, so 3 entries reserve 4. If the vector
    // grew, its strings would move, and a short string can keep its characters inside the object,
    // leaving libzip with a dangling pointer.
    buffers.reserve(m_entries.size() + 1);
    auto add = [&](const std::string& name, const std::string& contents) {
        buffers.push_back(contents);
        // The final 0 tells libzip not to free the data, which stays owned by the vector.
        zip_source_t* source =
            zip_source_buffer(archive, buffers.back().data(), buffers.back().size(), 0);
        // The overwrite flag makes a repeated name replace the earlier entry, so an entry called
        // "manifest.json" takes the place of the generated manifest.
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            zip_source_free(source);
            throw std::runtime_error("cannot add " + name);
        }
        if (m_stored) {
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    };
    add("manifest.json", ManifestJson());
    for (const auto& entry : m_entries) {
        if (entry.inZip) {
            add(entry.name, entry.contents);
        }
    }
    // The archive is written out here. If that fails it stays open, and zip_discard frees it
    // without saving.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + file.string());
    }
    return ReadFileBytes(file);
}

std::vector<std::uint8_t> PackBuilder::Bytes() const {
    std::random_device random;
    const auto file =
        std::filesystem::temp_directory_path() /
        ("pemlo-pack-" + std::to_string(random()) + std::to_string(random()) + ".zip");
    auto bytes = Write(file);
    std::filesystem::remove(file);
    return bytes;
}

CatalogPack CatalogRecord(const std::string& label, const std::string& file,
                          const std::vector<std::uint8_t>& bytes) {
    // Size and hash cover the whole zip file, not the contents of its entries.
    return CatalogPack{label, file, static_cast<std::int64_t>(bytes.size()), Sha256::Of(bytes)};
}

std::string CatalogJson(const std::vector<CatalogPack>& packs) {
    nlohmann::json records = nlohmann::json::array();
    for (const auto& pack : packs) {
        records.push_back({{"label", pack.label},
                           {"file", pack.file},
                           {"size", pack.size},
                           {"sha256", pack.sha256}});
    }
    return nlohmann::json{{"format", 1}, {"packs", records}}.dump(2);
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The stream buffer iterator keeps whitespace bytes as they are. A file that cannot be opened
    // gives an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Truncation drops the old contents, so a shorter write leaves no tail behind.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace engine::testkit
