/*
 * Turns type ids into readable class names, either whole or without the enclosing scopes.
 */
#include "framework/runtime/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kavri {

std::string FullClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free; on failure the
    // raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleClassName(const std::type_info& type) {
    std::string full = FullClassName(type);
    // Template arguments may hold "::" too; cut at the last one outside angle brackets.
    int depth = 0;
    // For Kavri::Singleton<Kavri::SceneChangeHandler> the cut is 7, giving
    // Singleton<Kavri::SceneChangeHandler>; without a scope it stays 0 and the whole name is
    // returned.
    std::size_t cut = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') {
            cut = i + 2;
        }
    }
    return full.substr(cut);
}

} // namespace Kavri
