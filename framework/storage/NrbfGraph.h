#pragma once

#include "framework/storage/NrbfFormat.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Kavri {

struct NrbfNull {};
// Consecutive null elements of an array, kept as one entry.
struct NrbfNullRun {
    std::uint32_t count = 0;
};
// A primitive value; `raw` holds its little-endian bits zero-extended (a Char holds its code
// point; a Decimal keeps no value and binds to nothing).
struct NrbfPrimitiveValue {
    NrbfPrimitive type = NrbfPrimitive::None;
    std::uint64_t raw = 0;
};
// A member reference, by object id.
struct NrbfReference {
    std::int32_t id = 0;
};
// A record held in the graph's node table.
struct NrbfNodeIndex {
    std::uint32_t index = 0;
};

using NrbfValue =
    std::variant<NrbfNull, NrbfNullRun, NrbfPrimitiveValue, NrbfReference, NrbfNodeIndex>;

struct NrbfClassMeta {
    std::string name;
    // Empty for classes of the system library.
    std::string library;
    std::vector<std::string> memberNames;
    // Empty when the record carries no member types (its values are all records).
    std::vector<NrbfMemberType> memberTypes;
};

struct NrbfClassNode {
    std::uint32_t meta = 0;
    std::vector<NrbfValue> values;
};

struct NrbfArrayNode {
    // Elements over all dimensions.
    std::uint32_t length = 0;
    std::int32_t rank = 1;
    bool zeroBased = true;
    // Set when the elements are raw primitives stored in the stream at `rawOffset`.
    NrbfPrimitive rawPrimitive = NrbfPrimitive::None;
    std::size_t rawOffset = 0;
    // Otherwise one entry per element record; null runs stay runs.
    std::vector<NrbfValue> values;
};

struct NrbfStringNode {
    std::string value;
};

using NrbfNode = std::variant<NrbfClassNode, NrbfArrayNode, NrbfStringNode>;

// Every record of one stream. It refers to the stream's bytes (raw primitive arrays), which
// must outlive it.
struct NrbfGraph {
    std::span<const std::uint8_t> bytes;
    std::vector<NrbfNode> nodes;
    std::vector<NrbfClassMeta> metas;
    // Object id to node, for the records that can be referred to (positive ids).
    std::unordered_map<std::int32_t, std::uint32_t> objects;
    std::uint32_t root = 0;
};

} // namespace Kavri
