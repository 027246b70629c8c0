/*
 * Turns the text of a catalogue into a list of CatalogPack records and answers questions about it
 * by label. Parse gets the checked document from ParseVersionedObject, passes each element of its
 * packs array through ReadPack, and then refuses a file name or hash it has already seen. The
 * first problem ends the parse with a message built from the origin and the JSON path, so no
 * partly read catalogue is handed out. The queries are linear scans in catalogue order, and
 * PacksOf and Labels return copies.
 */
#include "engine/content/ContentCatalog.h"

#include "engine/content/Sha256.h"
#include "engine/content/VersionedJson.h"
#include "engine/core/JsonGuard.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace engine {
namespace {

constexpr std::size_t kMaxNameLength = 128;

using Json = nlohmann::json;

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, and a plain char may be negative.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads one record; answers the problem, or empty.
std::string ReadPack(const Json& record, CatalogPack& pack) {
    if (!record.is_object()) {
        return "is not an object";
    }
    auto label = record.find("label");
    if (label == record.end() || !label->is_string() ||
        !ContentCatalog::IsPlainName(label->get_ref<const std::string&>())) {
        return "/label must be a plain name (letters, digits, '_', '-', '.')";
    }
    auto file = record.find("file");
    if (file == record.end() || !file->is_string() ||
        !ContentCatalog::IsPlainName(file->get_ref<const std::string&>())) {
        return "/file must be a plain file name next to the catalogue";
    }
    auto size = record.find("size");
    // is_number_integer accepts signed and unsigned integers but no floating-point value, so 5.0
    // is refused just like 1.5. Both 0 and exactly 8 GiB (8589934592) pass.
    if (size == record.end() || !size->is_number_integer() ||
        (!size->is_number_unsigned() && size->get<std::int64_t>() < 0) ||
        size->get<std::uint64_t>() > static_cast<std::uint64_t>(ContentCatalog::kMaxPackBytes)) {
        return "/size must be a whole number of bytes from 0 to 8 GiB";
    }
    auto sha = record.find("sha256");
    if (sha == record.end() || !sha->is_string() ||
        !Sha256::IsHexDigest(sha->get_ref<const std::string&>())) {
        return "/sha256 must be 64 hex digits";
    }
    // Filled only after all four fields have passed, so a refused record leaves the pack
    // untouched. The bound above makes the size fit a std::int64_t. Lowering the hash lets Parse
    // see two spellings of one digest as the same.
    pack.label = label->get<std::string>();
    pack.file = file->get<std::string>();
    pack.size = size->get<std::int64_t>();
    pack.sha256 = Lower(sha->get<std::string>());
    return {};
}

} // namespace

bool ContentCatalog::IsPlainName(std::string_view name) {
    // No path separator is allowed and no leading dot, so a name can be neither a path nor '..',
    // while 'a..b' still passes.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

std::optional<ContentCatalog> ContentCatalog::Parse(std::string_view text, std::string_view origin,
                                                    std::string& error) {
    return GuardJson(
        [&]() -> std::optional<ContentCatalog> {
            auto parsed = ParseVersionedObject(text, origin, "catalogue", kFormat, error);
            if (!parsed) {
                return std::nullopt;
            }
            const Json& document = *parsed;
            auto packs = document.find("packs");
            if (packs == document.end() || !packs->is_array()) {
                error = fmt::format("{}/packs: expected an array", origin);
                return std::nullopt;
            }
            // Tested before the loop, so an oversized list is refused without reading its records.
            if (packs->size() > kMaxPacks) {
                error = fmt::format("{}/packs: more than {} packs", origin, kMaxPacks);
                return std::nullopt;
            }
            ContentCatalog catalog;
            std::set<std::string> files;
            std::set<std::string> hashes;
            for (std::size_t i = 0; i < packs->size(); ++i) {
                CatalogPack pack;
                // A problem that starts with '/' continues the JSON path, any other gets a space:
                // record 3 gives 'origin/packs/3/label must be...' or 'origin/packs/3 is not an
                // object'. The index counts from 0.
                if (std::string problem = ReadPack((*packs)[i], pack); !problem.empty()) {
                    error = fmt::format("{}/packs/{}{}{}", origin, i,
                                        problem.front() == '/' ? "" : " ", problem);
                    return std::nullopt;
                }
                // Compared exactly, so 'A.zip' and 'a.zip' count as two files.
                if (!files.insert(pack.file).second) {
                    error =
                        fmt::format("{}/packs/{}/file: '{}' is listed twice", origin, i, pack.file);
                    return std::nullopt;
                }
                // The cache names packs by hash, so two records with one hash would share one file.
                if (!hashes.insert(pack.sha256).second) {
                    error =
                        fmt::format("{}/packs/{}/sha256: the same hash is listed twice", origin, i);
                    return std::nullopt;
                }
                catalog.m_packs.push_back(std::move(pack));
            }
            return catalog;
        },
        [&](const std::string& what) {
            error = fmt::format("{}: unreadable document: {}", origin, what);
            return std::optional<ContentCatalog>();
        });
}

std::vector<CatalogPack> ContentCatalog::PacksOf(std::string_view label) const {
    std::vector<CatalogPack> packs;
    for (const auto& pack : m_packs) {
        if (pack.label == label) {
            packs.push_back(pack);
        }
    }
    return packs;
}

bool ContentCatalog::HasLabel(std::string_view label) const {
    return std::any_of(m_packs.begin(), m_packs.end(),
                       [&](const CatalogPack& pack) { return pack.label == label; });
}

std::vector<std::string> ContentCatalog::Labels() const {
    std::vector<std::string> labels;
    for (const auto& pack : m_packs) {
        // Keeps the first appearance of each label, so packs labelled b, a, b answer b, a. A
        // sorted set would lose that order.
        if (std::find(labels.begin(), labels.end(), pack.label) == labels.end()) {
            labels.push_back(pack.label);
        }
    }
    return labels;
}

} // namespace engine
