/*
 * Supplies the size and type rules for the binary object-graph stream. List capacities and hash
 * bucket counts are computed by replaying growth from empty, so they depend only on the item
 * count. The remaining functions classify member types and primitive codes; the reader relies on
 * them to decide how many bytes a value takes.
 */
#include "framework/storage/NrbfFormat.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Kavri {
namespace {

// The platform's table of bucket counts; a collection grows to the first entry at least twice
// its old size.
constexpr std::array<std::int32_t, 72> kHashPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(std::int64_t candidate) {
    if (candidate < 2 || candidate % 2 == 0) {
        return candidate == 2;
    }
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

std::int32_t PrimeAtLeast(std::int64_t minimum) {
    for (const std::int32_t prime : kHashPrimes) {
        if (prime >= minimum) {
            return prime;
        }
    }
    // Past the table, only odd candidates are tried; `minimum | 1` turns 14398738 into 14398739.
    // Primes one above a multiple of 101 are passed over.
    for (std::int64_t candidate = minimum | 1; candidate < 0x7FFFFFFF; candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % 101 != 0) {
            return static_cast<std::int32_t>(candidate);
        }
    }
    return 0x7FFFFFFF;
}

} // namespace

std::int32_t NrbfListCapacity(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // Doubling from a first capacity of 4 gives the next power of two: 3 items give 4, 5 items
    // give 8.
    return static_cast<std::int32_t>(std::bit_ceil(std::max<std::size_t>(count, 4)));
}

std::int32_t NrbfHashSize(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    std::int64_t size = kHashPrimes.front();
    // Replays each growth step, since the result depends on the path: 10 items go 3, 7, 17,
    // although 11 would have been enough.
    while (static_cast<std::int64_t>(count) > size) {
        size = PrimeAtLeast(2 * size);
    }
    return static_cast<std::int32_t>(size);
}

NrbfMemberType NrbfClassMemberType(std::string_view className, std::string_view library) {
    NrbfMemberType type;
    type.className = std::string(className);
    // The library stays empty for a system class, so an empty name and the system library's full
    // name give equal descriptions.
    if (library.empty() || library == kNrbfSystemLibrary) {
        type.binaryType = NrbfBinaryType::SystemClass;
    } else {
        type.binaryType = NrbfBinaryType::Class;
        type.library = std::string(library);
    }
    return type;
}

std::size_t NrbfPrimitiveSize(NrbfPrimitive primitive) {
    switch (primitive) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte:
        return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16:
        return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single:
        return 4;
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::Double:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime:
        return 8;
    default:
        return 0;
    }
}

// Must pass before a raw byte is cast to NrbfPrimitive.
bool NrbfIsValuePrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

} // namespace Kavri
