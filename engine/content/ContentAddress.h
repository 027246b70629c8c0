#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Address helpers of the content system.
namespace content_address {

// The build's content folder, as a file:// address.
std::string Default();
// `base` and a file name inside it, with exactly one slash between.
std::string Join(std::string base, std::string_view file);
// The parts with `separator` between them (error lists, label lists).
std::string List(const std::vector<std::string>& parts, std::string_view separator);

} // namespace content_address
} // namespace engine
