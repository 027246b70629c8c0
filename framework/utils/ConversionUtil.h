#pragma once

#include <cstdint>
#include <string>

namespace Kavri {

class ConversionUtil {
public:
    // A byte count as display text: "512 B", "0.98 KB", "1.50 MB"; the unit steps at 1000 and
    // divides by 1024. Separators follow the current locale's number format.
    static std::string ToKB(std::int64_t bytes);
};

} // namespace Kavri
