#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The start shared by the catalogue and the manifest: a JSON object whose "format" is `format`.
// Empty with `error` naming `origin` otherwise.
std::optional<nlohmann::json> ParseVersionedObject(std::string_view text, std::string_view origin,
                                                   std::string_view kind, int format,
                                                   std::string& error);

} // namespace engine
