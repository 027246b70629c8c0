/*
 * Turns a byte count into short text by dividing by 1024 until the number is below 1000 or the
 * units run out. Decimals are worked out in integers from seven significant digits, then joined
 * with the locale's separators.
 */
#include "framework/utils/ConversionUtil.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <locale>
#include <string_view>

namespace Kavri {
namespace {

struct NumberFormat {
    char decimalPoint = '.';
    char groupSeparator = ',';
};

// Reads the global C++ locale at each call, so a change of locale shows in the next text.
NumberFormat CurrentNumberFormat() {
    const auto& punctuation = std::use_facet<std::numpunct<char>>(std::locale());
    return {punctuation.decimal_point(), punctuation.thousands_sep()};
}

// Hundredths of `value`, rounded the way single-precision numbers are shown: first to seven
// significant digits, then half away from zero.
std::uint64_t Hundredths(float value, bool& negative) {
    const std::string scientific = fmt::format("{:.6e}", static_cast<double>(value));
    std::string_view text = scientific;
    negative = text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    std::uint64_t digits = 0;
    for (const char c : text.substr(0, text.find('e'))) {
        if (c != '.') {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    const int exponent = std::atoi(std::string(text.substr(text.find('e') + 1)).c_str());
    // The seven digits are the value times 10^(6 - exponent), and hundredths need two more places.
    // For 1.5 the digits are 1500000 and the shift is -4, which gives 150.
    int shift = exponent - 6 + 2;
    if (shift >= 0) {
        for (; shift > 0; --shift) {
            digits *= 10;
        }
        return digits;
    }
    std::uint64_t divisor = 1;
    // Stops once the divisor exceeds the digits, which also keeps it from overflowing. If places
    // are still left, the value is under half a hundredth and rounds to 0.
    for (; shift < 0 && divisor <= digits; ++shift) {
        divisor *= 10;
    }
    if (shift < 0) {
        return 0;
    }
    const std::uint64_t quotient = digits / divisor;
    return 2 * (digits % divisor) >= divisor ? quotient + 1 : quotient;
}

std::string Grouped(std::uint64_t whole, char separator) {
    std::string digits = std::to_string(whole);
    // Inserts from the right, so earlier positions stay valid: 1234567 becomes 1234,567 and then
    // 1,234,567. Stopping at 0 avoids a leading separator.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), 1, separator);
    }
    return digits;
}

std::string TwoDecimals(float value, bool grouped) {
    const NumberFormat format = CurrentNumberFormat();
    bool negative = false;
    const std::uint64_t hundredths = Hundredths(value, negative);
    const std::uint64_t whole = hundredths / 100;
    const std::string wholeText =
        grouped ? Grouped(whole, format.groupSeparator) : std::to_string(whole);
    // The sign is dropped when the value rounds to zero, so -0.001 shows as 0.00.
    return fmt::format("{}{}{}{:02}", negative && hundredths != 0 ? "-" : "", wholeText,
                       format.decimalPoint, hundredths % 100);
}

} // namespace

std::string ConversionUtil::ToKB(std::int64_t bytes) {
    static constexpr std::array<std::string_view, 5> kUnits = {"B", "KB", "MB", "GB", "TB"};
    auto number = static_cast<float>(bytes);
    for (std::size_t unit = 0; unit < kUnits.size(); ++unit) {
        if (number < 1000.0f) {
            if (unit == 0) {
                return fmt::format("{} {}", static_cast<std::int64_t>(number), kUnits[unit]);
            }
            return fmt::format("{} {}", TwoDecimals(number, false), kUnits[unit]);
        }
        // The last unit is not divided again; what is still 1000 or more there leaves the loop and
        // is printed in TB with grouping.
        if (unit + 1 < kUnits.size()) {
            number /= 1024.0f;
        }
    }
    return fmt::format("{} {}", TwoDecimals(number, true), kUnits.back());
}

} // namespace Kavri
