#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type (`engine::MissingReferenceError`), for log lines; the
// compiler's own name when it cannot be demangled.
std::string Demangle(const char* mangled);
inline std::string DemangledName(const std::type_info& type) {
    return Demangle(type.name());
}

} // namespace engine
