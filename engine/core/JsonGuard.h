#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace engine {

// Runs a document reader, turning any exception of the JSON library (a number too large for a
// double, a lookup the reader's checks missed) into `fail(message)`, so a bad document gives its
// clear error instead of ending the app.
template <typename Read, typename Fail>
auto GuardJson(Read&& read, Fail&& fail) -> decltype(read()) {
    try {
        return std::forward<Read>(read)();
    } catch (const nlohmann::json::exception& e) {
        return std::forward<Fail>(fail)(std::string(e.what()));
    }
}

} // namespace engine
