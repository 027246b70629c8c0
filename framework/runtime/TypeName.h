#pragma once

#include <string>
#include <typeinfo>

namespace Kavri {

// "Pemlo::AudioHandler" for a class's type id; and the part after the last "::".
std::string FullClassName(const std::type_info& type);
std::string SimpleClassName(const std::type_info& type);

} // namespace Kavri
