#pragma once

#include "framework/storage/NrbfFormat.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Kavri {

struct NrbfMemberInfo {
    std::string name;
    NrbfMemberType type;

    bool operator==(const NrbfMemberInfo&) const = default;
};

// Builds one stream the way the platform's serialiser lays it out: objects of reference kind
// are written as a member reference and follow later in the order they were met; value kinds
// (structs, boxed enums) and strings are written in place; a class whose metadata was written
// before is written again as a reference to that metadata.
class NrbfWriter {
public:
    using RecordWriter = std::function<void(NrbfWriter&, std::int32_t id)>;

    NrbfWriter();

    // Ids of objects that can be referred to.
    std::int32_t NewId() { return m_nextId++; }
    // Ids of value-kind objects written in place; they are never referred to.
    std::int32_t NewValueTypeId() { return -(m_nextId++); }

    void WriteByte(std::uint8_t value) { m_bytes.push_back(value); }
    void WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
    void WriteLittleEndian(std::uint64_t bits, std::size_t byteCount);
    void WriteLengthPrefixed(std::string_view text);

    // A class record with its metadata, or a reference to equal metadata written before. The
    // member values follow, written by the caller in the same order.
    void BeginClass(std::int32_t id, std::string_view className, std::string_view library,
                    const std::vector<NrbfMemberInfo>& members);
    void BeginArraySinglePrimitive(std::int32_t id, NrbfPrimitive primitive, std::int32_t length);
    void BeginArraySingleString(std::int32_t id, std::int32_t length);
    // A one-dimensional array of class-valued elements; each element follows as a record.
    void BeginBinaryArray(std::int32_t id, std::int32_t length, const NrbfMemberType& elementType);

    void WriteString(std::string_view value);
    void WriteNull();
    // Runs of nulls inside arrays, in the shortest form.
    void WriteNulls(std::int64_t count);
    // Writes a reference now and the object itself after the objects scheduled before it.
    void Schedule(RecordWriter writer);

    // Writes the header, the root, everything scheduled and the end record.
    std::vector<std::uint8_t> Finish(const RecordWriter& root);

private:
    struct WrittenClass {
        std::int32_t id;
        std::vector<NrbfMemberInfo> members;
    };

    std::int32_t LibraryId(std::string_view library);
    void WriteRecordType(NrbfRecordType type) { WriteByte(static_cast<std::uint8_t>(type)); }
    void WriteMemberTypes(const std::vector<NrbfMemberInfo>& members);

    std::vector<std::uint8_t> m_bytes;
    std::int32_t m_nextId = 1;
    std::map<std::string, std::int32_t, std::less<>> m_libraries;
    std::map<std::string, WrittenClass, std::less<>> m_classes;
    std::deque<std::pair<std::int32_t, RecordWriter>> m_scheduled;
};

} // namespace Kavri
