/*
 * Turns a pack's manifest text into a PackManifest, or into an empty result with an error that
 * names the place. Parse checks the versioned outer object, the label and the entry array, then
 * has ReadEntry check each record before testing it for duplicates. The first problem ends the
 * parse, so no partly filled manifest comes back. Find and FindScene then search the entries in
 * manifest order.
 */
#include "engine/content/PackManifest.h"

#include "engine/content/ContentCatalog.h"
#include "engine/content/VersionedJson.h"
#include "engine/core/AssetSource.h"
#include "engine/core/JsonGuard.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace engine {
namespace {

using Json = nlohmann::json;

// ReadEntry's type message spells this list out, and PackLimits.cpp has a size limit per type. A
// type added only here would be missing from that message and get the "binary" limit.
constexpr std::array<std::string_view, 12> kTypes = {"scene",      "template", "data",  "texture",
                                                     "sprite",     "audio",    "video", "font",
                                                     "controller", "clip",     "text",  "binary"};

constexpr std::string_view kManifestName = "manifest.json";

// A scene name is looked up by the scene manager next to built-in scene names.
bool IsSceneName(std::string_view name) {
    // Compares plain ASCII ranges, so the result does not depend on the locale, and bytes of
    // non-ASCII letters are refused. The length limit counts bytes.
    return !name.empty() && name.size() <= 128 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == ' ';
    });
}

// Returns the tail of an error message, or empty when the entry is good. Parse puts it straight
// after the entry's index, hence the leading "/" or space: with origin "pack" and index 2, a bad
// type reads "pack/entries/2/type must be one of ...". On failure the entry may be half filled,
// and Parse discards it.
std::string ReadEntry(const Json& record, ManifestEntry& entry) {
    if (!record.is_object()) {
        return " is not an object";
    }
    auto address = record.find("address");
    if (address == record.end() || !address->is_string()) {
        return "/address must be a string";
    }
    entry.address = address->get<std::string>();
    if (!IsSafeAssetName(entry.address) || entry.address == kManifestName) {
        // Quotes at most 200 bytes of the address, so an overlong one cannot swell the message.
        return fmt::format("/address '{}' is not a safe name inside the pack (relative, "
                           "'/'-separated, no '..', '\\' or empty parts)",
                           entry.address.substr(0, 200));
    }
    auto type = record.find("type");
    // The order matters: is_string has to hold before get_ref, which throws on a value of another
    // type.
    if (type == record.end() || !type->is_string() ||
        !PackManifest::IsKnownType(type->get_ref<const std::string&>())) {
        return "/type must be one of scene, template, data, texture, sprite, audio, video, font, "
               "controller, clip, text, binary";
    }
    entry.type = type->get<std::string>();
    auto name = record.find("name");
    // A scene must have a name because FindScene looks it up by that. For other types it is
    // optional, and a missing one leaves entry.name empty.
    if (entry.type == "scene") {
        if (name == record.end() || !name->is_string() ||
            !IsSceneName(name->get_ref<const std::string&>())) {
            return "/name: a scene entry needs its scene name (letters, digits, '_', '-', '.', "
                   "space)";
        }
        entry.name = name->get<std::string>();
    } else if (name != record.end()) {
        if (!name->is_string() || name->get_ref<const std::string&>().size() > 256) {
            return "/name must be a string of at most 256 bytes";
        }
        entry.name = name->get<std::string>();
    }
    return {};
}

} // namespace

bool PackManifest::IsKnownType(std::string_view type) {
    return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

std::optional<PackManifest> PackManifest::Parse(std::string_view text, std::string_view origin,
                                                std::string& error) {
    return GuardJson(
        [&]() -> std::optional<PackManifest> {
            // On failure the error is passed on as this call left it.
            auto parsed = ParseVersionedObject(text, origin, "manifest", kFormat, error);
            if (!parsed) {
                return std::nullopt;
            }
            const Json& document = *parsed;
            auto label = document.find("label");
            if (label == document.end() || !label->is_string() ||
                !ContentCatalog::IsPlainName(label->get_ref<const std::string&>())) {
                error = fmt::format("{}/label: expected the pack's label", origin);
                return std::nullopt;
            }
            // The count is checked before the loop, so an oversized array is refused without
            // reading its records.
            auto entries = document.find("entries");
            if (entries == document.end() || !entries->is_array() ||
                entries->size() > kMaxEntries) {
                error = fmt::format("{}/entries: expected an array of at most {} entries", origin,
                                    kMaxEntries);
                return std::nullopt;
            }
            PackManifest manifest;
            manifest.m_label = label->get<std::string>();
            std::set<std::string, std::less<>> addresses;
            std::set<std::string, std::less<>> scenes;
            for (std::size_t i = 0; i < entries->size(); ++i) {
                ManifestEntry entry;
                if (std::string problem = ReadEntry((*entries)[i], entry); !problem.empty()) {
                    error = fmt::format("{}/entries/{}{}", origin, i, problem);
                    return std::nullopt;
                }
                // insert answers false in second for an address already seen. Find returns the
                // first match, so a repeated address would leave the later entry unreachable.
                if (!addresses.insert(entry.address).second) {
                    error = fmt::format("{}/entries/{}/address: '{}' is listed twice", origin, i,
                                        entry.address);
                    return std::nullopt;
                }
                // The type test comes first, so only scene names enter the set: two textures may
                // share a name, two scenes may not.
                if (entry.type == "scene" && !scenes.insert(entry.name).second) {
                    error = fmt::format("{}/entries/{}/name: scene '{}' is listed twice", origin, i,
                                        entry.name);
                    return std::nullopt;
                }
                manifest.m_entries.push_back(std::move(entry));
            }
            return manifest;
        },
        [&](const std::string& what) {
            error = fmt::format("{}: unreadable document: {}", origin, what);
            return std::optional<PackManifest>();
        });
}

// The pointer leads into m_entries, so it must not outlive this manifest; null means the address
// is not listed.
const ManifestEntry* PackManifest::Find(std::string_view address) const {
    for (const auto& entry : m_entries) {
        if (entry.address == address) {
            return &entry;
        }
    }
    return nullptr;
}

const ManifestEntry* PackManifest::FindScene(std::string_view sceneName) const {
    for (const auto& entry : m_entries) {
        // The type is compared too, because another kind of entry may carry the same name as a
        // scene.
        if (entry.type == "scene" && entry.name == sceneName) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace engine
