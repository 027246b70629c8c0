/*
 * Parses JSON text and hands the document back only if it is an object with the expected format
 * number, so callers can go straight to their own fields.
 */
#include "engine/content/VersionedJson.h"

#include <fmt/format.h>

namespace engine {

std::optional<nlohmann::json> ParseVersionedObject(std::string_view text, std::string_view origin,
                                                   std::string_view kind, int format,
                                                   std::string& error) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("{}: not valid JSON: {}", origin, e.what());
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = fmt::format("{}: the {} must be a JSON object", origin, kind);
        return std::nullopt;
    }
    auto found = document.find("format");
    // The integer test must come before get, which throws on a string and stands outside the try.
    // A format of 1.0 is refused too, since it parses as a float.
    if (found == document.end() || !found->is_number_integer() ||
        found->get<std::int64_t>() != format) {
        error = fmt::format("{}/format: expected {}", origin, format);
        return std::nullopt;
    }
    return document;
}

} // namespace engine
