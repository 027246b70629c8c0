#pragma once

#include "framework/storage/NrbfGraph.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kavri {

// Reads one stream into its records, up to the end record (whatever follows it is ignored).
// Outside input: every length, count and nesting level is checked against what is left, every
// reference must name an object of the stream, and anything unexpected refuses the stream.
class NrbfReader {
public:
    static constexpr int kMaxNesting = 64;

    // On failure answers nothing and describes the fault in `error`.
    static std::optional<NrbfGraph> Parse(std::span<const std::uint8_t> bytes, std::string& error);

private:
    enum class Place { TopLevel, Member, Element };

    explicit NrbfReader(std::span<const std::uint8_t> bytes);

    bool Run();
    bool Fail(std::string_view what);
    std::size_t Left() const { return m_bytes.size() - m_pos; }

    bool ReadByte(std::uint8_t& value);
    bool ReadLittleEndian(std::size_t byteCount, std::uint64_t& value);
    bool ReadInt32(std::int32_t& value);
    // A count of items that take at least `minBytesEach` bytes each.
    bool ReadCount(std::size_t minBytesEach, std::int32_t& count);
    bool ReadLengthPrefixed(std::string& value);
    bool ReadChar(std::uint64_t& codePoint);
    bool ReadPrimitive(NrbfPrimitive type, NrbfPrimitiveValue& value);
    bool ReadValuePrimitiveCode(NrbfPrimitive& type);
    bool ReadLibraryName(std::string& library);
    bool ReadTypeInfo(NrbfBinaryType type, NrbfMemberType& info);
    bool ReadBinaryType(NrbfBinaryType& type);

    bool ReadRecord(Place place, int depth, NrbfValue& value, bool& ended);
    bool ReadLibrary();
    bool ReadClass(int depth, bool typed, bool system, NrbfValue& value);
    bool ReadClassWithId(int depth, NrbfValue& value);
    bool ReadClassValues(int depth, std::uint32_t meta, std::int32_t id, NrbfValue& value);
    bool ReadStringRecord(NrbfValue& value);
    bool ReadArraySinglePrimitive(NrbfValue& value);
    bool ReadArraySingle(int depth, NrbfValue& value);
    bool ReadBinaryArray(int depth, NrbfValue& value);
    bool ReadRawElements(NrbfPrimitive type, std::uint32_t length, NrbfArrayNode& array);
    bool ReadElementRecords(int depth, std::uint32_t length, std::vector<NrbfValue>& values);
    bool AddNode(std::int32_t id, NrbfNode node, std::uint32_t& index);
    bool CheckDepth(int depth);
    bool Finish(std::int32_t rootId);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    NrbfGraph m_graph;
    std::string m_error;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    std::unordered_map<std::int32_t, std::uint32_t> m_metaIds;
    std::vector<std::int32_t> m_references;
};

} // namespace Kavri
