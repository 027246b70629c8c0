/*
 * Parses a binary object-graph stream into a graph of class, array and string nodes in one forward
 * pass. Run checks the header, then calls ReadRecord until the end record; class and array records
 * call ReadRecord again for their members and elements, so nesting in the stream becomes recursion
 * here. The methods share one read position, the node table, and the tables of declared libraries
 * and class metadata, which must be filled before a later record names them. References are only
 * collected on the way and are checked by Finish, because they may point forward. Every failure
 * goes through Fail and ends the parse.
 */
#include "framework/storage/NrbfReader.h"

#include <fmt/format.h>

#include <string_view>
#include <unordered_set>
#include <utility>

namespace Kavri {
namespace {

// The platform's own limit on array dimensions; it also bounds the loops over lengths and lower
// bounds.
constexpr std::int32_t kMaxRank = 32;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t Utf8SequenceLength(std::span<const std::uint8_t> bytes, std::uint32_t& codePoint) {
    // Returns the number of bytes used, or 0 for empty, cut-off or malformed input. `codePoint`
    // may already have been written when 0 is returned, so it counts only with a non-zero result.
    if (bytes.empty()) {
        return 0;
    }
    const std::uint8_t lead = bytes[0];
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    // The lead byte alone can't rule these out: C0 80 decodes to 0, below the two-byte minimum of
    // 0x80, and ED A0 80 decodes to the surrogate 0xD800.
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsValidUtf8(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8SequenceLength(bytes, codePoint);
        if (length == 0) {
            return false;
        }
        // A valid sequence is at least one byte long, so the loop always moves on.
        bytes = bytes.subspan(length);
    }
    return true;
}

bool IsOffsetShape(NrbfArrayShape shape) {
    return shape == NrbfArrayShape::SingleOffset || shape == NrbfArrayShape::JaggedOffset ||
           shape == NrbfArrayShape::RectangularOffset;
}

} // namespace

// On failure the partly built graph is dropped and `error` gets the message; on success `error` is
// left alone. The graph keeps the caller's span, not a copy of the bytes.
std::optional<NrbfGraph> NrbfReader::Parse(std::span<const std::uint8_t> bytes,
                                           std::string& error) {
    NrbfReader reader(bytes);
    if (!reader.Run()) {
        error = std::move(reader.m_error);
        return std::nullopt;
    }
    return std::move(reader.m_graph);
}

NrbfReader::NrbfReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {
    m_graph.bytes = bytes;
}

// Keeps only the first message, which is the one closest to the cause, with the read position at
// that moment. It returns false so that callers can fail in a single return statement.
bool NrbfReader::Fail(std::string_view what) {
    if (m_error.empty()) {
        m_error = fmt::format("{} (at byte {})", what, m_pos);
    }
    return false;
}

bool NrbfReader::ReadByte(std::uint8_t& value) {
    if (Left() < 1) {
        return Fail("the stream ends early");
    }
    value = m_bytes[m_pos++];
    return true;
}

// Takes at most 8 bytes, the width of the result. The bytes 2C 01 give 0x2C + 0x100 = 300. The
// position moves only when all the bytes are there.
bool NrbfReader::ReadLittleEndian(std::size_t byteCount, std::uint64_t& value) {
    if (Left() < byteCount) {
        return Fail("the stream ends early");
    }
    value = 0;
    for (std::size_t i = 0; i < byteCount; ++i) {
        value |= static_cast<std::uint64_t>(m_bytes[m_pos + i]) << (8 * i);
    }
    m_pos += byteCount;
    return true;
}

bool NrbfReader::ReadInt32(std::int32_t& value) {
    std::uint64_t bits = 0;
    if (!ReadLittleEndian(4, bits)) {
        return false;
    }
    // Going through the unsigned 32-bit type keeps the sign: FF FF FF FF becomes -1, not
    // 4294967295.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
}

// `minBytesEach` is the least space one item can take, so a huge count fails before anything is
// allocated for it. Array lengths pass 0, which turns the bound off: a run of nulls can stand for
// many elements in a few bytes.
bool NrbfReader::ReadCount(std::size_t minBytesEach, std::int32_t& count) {
    if (!ReadInt32(count)) {
        return false;
    }
    if (count < 0) {
        return Fail(fmt::format("negative count {}", count));
    }
    if (static_cast<std::uint64_t>(count) * minBytesEach > Left()) {
        return Fail(
            fmt::format("a count of {} is more than the {} bytes left can hold", count, Left()));
    }
    return true;
}

// The length comes in groups of seven bits, lowest first, with the high bit of each byte saying
// that another follows: AC 02 is 0x2C + (2 << 7) = 300.
bool NrbfReader::ReadLengthPrefixed(std::string& value) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t part = 0;
        if (!ReadByte(part)) {
            return false;
        }
        // The fifth byte can supply only bits 28 to 30, so the length stays within 0x7FFFFFFF. A
        // set continuation bit fails here too, which ends the loop at five bytes.
        if (i == 4 && part > 0x07) {
            return Fail("a string length is badly encoded");
        }
        length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
        if ((part & 0x80) == 0) {
            break;
        }
    }
    if (length > Left()) {
        return Fail(
            fmt::format("a string of {} bytes is longer than the {} bytes left", length, Left()));
    }
    const auto text = m_bytes.subspan(m_pos, length);
    if (!IsValidUtf8(text)) {
        return Fail("a string is not valid UTF-8");
    }
    value.assign(reinterpret_cast<const char*>(text.data()), text.size());
    m_pos += length;
    return true;
}

// A character has no length prefix; its own lead byte tells how many bytes to take.
bool NrbfReader::ReadChar(std::uint64_t& codePoint) {
    std::uint32_t decoded = 0;
    const std::size_t length = Utf8SequenceLength(m_bytes.subspan(m_pos), decoded);
    if (length == 0) {
        return Fail("a character is not valid UTF-8");
    }
    m_pos += length;
    codePoint = decoded;
    return true;
}

bool NrbfReader::ReadPrimitive(NrbfPrimitive type, NrbfPrimitiveValue& value) {
    value.type = type;
    value.raw = 0;
    if (type == NrbfPrimitive::Char) {
        return ReadChar(value.raw);
    }
    // A decimal is stored as text. It is read to check it and to step past it, and `raw` stays 0.
    if (type == NrbfPrimitive::Decimal) {
        std::string text;
        return ReadLengthPrefixed(text);
    }
    const std::size_t size = NrbfPrimitiveSize(type);
    // Char and Decimal also have size 0, but they have returned by now; what is left here are
    // codes with no value.
    if (size == 0) {
        return Fail(fmt::format("primitive type {} has no value form", static_cast<int>(type)));
    }
    if (!ReadLittleEndian(size, value.raw)) {
        return false;
    }
    if (type == NrbfPrimitive::Boolean && value.raw > 1) {
        return Fail(fmt::format("a boolean holds {}", value.raw));
    }
    return true;
}

bool NrbfReader::ReadValuePrimitiveCode(NrbfPrimitive& type) {
    std::uint8_t code = 0;
    if (!ReadByte(code)) {
        return false;
    }
    // Checked before the cast, so that ReadPrimitive and ReadRawElements receive only codes that
    // have a value form.
    if (!NrbfIsValuePrimitive(code)) {
        return Fail(fmt::format("unknown primitive type {}", code));
    }
    type = static_cast<NrbfPrimitive>(code);
    return true;
}

// The stream names a library by id; the text comes from an earlier library record, so an id that
// is declared only later fails.
bool NrbfReader::ReadLibraryName(std::string& library) {
    std::int32_t id = 0;
    if (!ReadInt32(id)) {
        return false;
    }
    const auto found = m_libraries.find(id);
    if (found == m_libraries.end()) {
        return Fail(fmt::format("library {} was not declared", id));
    }
    library = found->second;
    return true;
}

bool NrbfReader::ReadBinaryType(NrbfBinaryType& type) {
    std::uint8_t code = 0;
    if (!ReadByte(code)) {
        return false;
    }
    // The codes run from 0 to PrimitiveArray without gaps, so one comparison covers them.
    if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
        return Fail(fmt::format("unknown member type {}", code));
    }
    type = static_cast<NrbfBinaryType>(code);
    return true;
}

// Reads only what the type code calls for. String, Object and the object and string array types
// carry nothing more, and reading a byte for them would put every later read out of step.
bool NrbfReader::ReadTypeInfo(NrbfBinaryType type, NrbfMemberType& info) {
    info.binaryType = type;
    switch (type) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
        return ReadValuePrimitiveCode(info.primitive);
    case NrbfBinaryType::SystemClass:
        return ReadLengthPrefixed(info.className);
    case NrbfBinaryType::Class:
        return ReadLengthPrefixed(info.className) && ReadLibraryName(info.library);
    default:
        return true;
    }
}

bool NrbfReader::Run() {
    if (m_bytes.empty()) {
        return Fail("the file is empty");
    }
    std::uint8_t code = 0;
    if (!ReadByte(code)) {
        return false;
    }
    if (code != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
        return Fail("the stream does not start with a header");
    }
    // These four fields must be read in this order. `headerId` is read only to step past it.
    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!ReadInt32(rootId) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor)) {
        return false;
    }
    if (major != 1 || minor != 0) {
        return Fail(fmt::format("unsupported stream version {}.{}", major, minor));
    }
    // The depth starts at 0 for each top-level record. The value is dropped because the record has
    // already entered itself in the graph's tables.
    for (bool ended = false; !ended;) {
        NrbfValue ignored;
        if (!ReadRecord(Place::TopLevel, 0, ignored, ended)) {
            return false;
        }
    }
    return Finish(rootId);
}

// Runs after the end record, when every object id is known; an earlier check would reject valid
// forward references.
bool NrbfReader::Finish(std::int32_t rootId) {
    const auto root = m_graph.objects.find(rootId);
    if (root == m_graph.objects.end()) {
        return Fail(fmt::format("the root object {} is missing", rootId));
    }
    // The id may also belong to an array or a string, so the node's kind is checked before it
    // becomes the root.
    if (!std::holds_alternative<NrbfClassNode>(m_graph.nodes[root->second])) {
        return Fail(fmt::format("the root object {} is not a class record", rootId));
    }
    m_graph.root = root->second;
    for (const std::int32_t id : m_references) {
        if (!m_graph.objects.contains(id)) {
            return Fail(
                fmt::format("a reference names object {}, which the stream does not hold", id));
        }
    }
    return true;
}

// ReadRecord, the class readers and the array readers call one another, so without this limit
// deeply nested input could exhaust the call stack. A depth equal to the limit still passes.
bool NrbfReader::CheckDepth(int depth) {
    if (depth > kMaxNesting) {
        return Fail(fmt::format("records nest deeper than {} levels", kMaxNesting));
    }
    return true;
}

// The push may move the whole node table, so a reference to a node must not be held across a call
// that can add one. Callers keep the index and look the node up again.
bool NrbfReader::AddNode(std::int32_t id, NrbfNode node, std::uint32_t& index) {
    if (id > 0 && m_graph.objects.contains(id)) {
        return Fail(fmt::format("object id {} is used twice", id));
    }
    index = static_cast<std::uint32_t>(m_graph.nodes.size());
    m_graph.nodes.push_back(std::move(node));
    // Ids of zero or below belong to value objects written in place; nothing refers to them.
    if (id > 0) {
        m_graph.objects.emplace(id, index);
    }
    return true;
}

// Reads one record and puts its result in `value`. `place` decides what is allowed: references,
// nulls and typed primitives only inside a value, null runs only as array elements, and the end
// record only at the top level, where it sets `ended`.
bool NrbfReader::ReadRecord(Place place, int depth, NrbfValue& value, bool& ended) {
    for (;;) {
        const std::size_t start = m_pos;
        if (Left() == 0) {
            return Fail("the stream ends before its end record");
        }
        std::uint8_t code = 0;
        // Cannot fail, since at least one byte is left.
        ReadByte(code);
        const auto type = static_cast<NrbfRecordType>(code);
        const bool inValue = place != Place::TopLevel;
        switch (type) {
        case NrbfRecordType::BinaryLibrary:
            if (!ReadLibrary()) {
                return false;
            }
            // A library record may come just before the record that needs it, even in the middle
            // of a class or array. It yields no value, so the loop goes on to the next record.
            continue;
        case NrbfRecordType::ClassWithId:
            return ReadClassWithId(depth, value);
        case NrbfRecordType::SystemClassWithMembers:
            return ReadClass(depth, false, true, value);
        case NrbfRecordType::ClassWithMembers:
            return ReadClass(depth, false, false, value);
        case NrbfRecordType::SystemClassWithMembersAndTypes:
            return ReadClass(depth, true, true, value);
        case NrbfRecordType::ClassWithMembersAndTypes:
            return ReadClass(depth, true, false, value);
        case NrbfRecordType::BinaryObjectString:
            return ReadStringRecord(value);
        case NrbfRecordType::BinaryArray:
            return ReadBinaryArray(depth, value);
        case NrbfRecordType::ArraySinglePrimitive:
            return ReadArraySinglePrimitive(value);
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString:
            return ReadArraySingle(depth, value);
        case NrbfRecordType::MemberPrimitiveTyped:
            if (inValue) {
                NrbfPrimitive primitive = NrbfPrimitive::None;
                NrbfPrimitiveValue primitiveValue;
                if (!ReadValuePrimitiveCode(primitive) ||
                    !ReadPrimitive(primitive, primitiveValue)) {
                    return false;
                }
                value = primitiveValue;
                return true;
            }
            break;
        case NrbfRecordType::MemberReference:
            if (inValue) {
                std::int32_t id = 0;
                if (!ReadInt32(id)) {
                    return false;
                }
                // Kept for Finish; the object may not have been read yet.
                m_references.push_back(id);
                value = NrbfReference{id};
                return true;
            }
            break;
        case NrbfRecordType::ObjectNull:
            if (inValue) {
                value = NrbfNull{};
                return true;
            }
            break;
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple:
            if (place == Place::Element) {
                std::int32_t count = 0;
                if (type == NrbfRecordType::ObjectNullMultiple256) {
                    std::uint8_t small = 0;
                    if (!ReadByte(small)) {
                        return false;
                    }
                    count = small;
                } else if (!ReadInt32(count)) {
                    return false;
                }
                // An empty run would fill no element, so ReadElementRecords would make no progress
                // on it.
                if (count < 1) {
                    return Fail(fmt::format("a run of {} nulls", count));
                }
                value = NrbfNullRun{static_cast<std::uint32_t>(count)};
                return true;
            }
            break;
        case NrbfRecordType::MessageEnd:
            if (!inValue) {
                ended = true;
                return true;
            }
            break;
        default:
            break;
        }
        // Reached by unknown codes and by known ones in the wrong place. Moving back makes the
        // message give the position of the record's code byte, not the byte after it.
        m_pos = start;
        return Fail(fmt::format("unexpected record type {}", code));
    }
}

bool NrbfReader::ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!ReadInt32(id) || !ReadLengthPrefixed(name)) {
        return false;
    }
    if (!m_libraries.emplace(id, std::move(name)).second) {
        return Fail(fmt::format("library id {} is declared twice", id));
    }
    return true;
}

// `typed` says that member types follow the names, and `system` that no library id follows. The
// order is fixed: id, name, member names, all type codes, then the extra information for each
// type, the library id and last the values.
bool NrbfReader::ReadClass(int depth, bool typed, bool system, NrbfValue& value) {
    if (!CheckDepth(depth)) {
        return false;
    }
    NrbfClassMeta meta;
    std::int32_t id = 0;
    std::int32_t memberCount = 0;
    // Each member name takes at least its one length byte, hence the minimum of 1.
    if (!ReadInt32(id) || !ReadLengthPrefixed(meta.name) || !ReadCount(1, memberCount)) {
        return false;
    }
    meta.memberNames.resize(static_cast<std::size_t>(memberCount));
    for (std::string& name : meta.memberNames) {
        if (!ReadLengthPrefixed(name)) {
            return false;
        }
    }
    // The set holds views into `memberNames`, which must not change while it is in use.
    std::unordered_set<std::string_view> seen;
    for (const std::string& name : meta.memberNames) {
        if (!seen.insert(name).second) {
            return Fail(fmt::format("class {} names member {} twice", meta.name, name));
        }
    }
    if (typed) {
        // Each type code is one byte, so this is checked before the vector is sized.
        if (static_cast<std::size_t>(memberCount) > Left()) {
            return Fail("member types run past the end of the stream");
        }
        // The codes of all members come first and their extra information after them, so the codes
        // are held until the second loop.
        std::vector<NrbfBinaryType> types(static_cast<std::size_t>(memberCount));
        for (NrbfBinaryType& type : types) {
            if (!ReadBinaryType(type)) {
                return false;
            }
        }
        meta.memberTypes.resize(types.size());
        for (std::size_t i = 0; i < types.size(); ++i) {
            if (!ReadTypeInfo(types[i], meta.memberTypes[i])) {
                return false;
            }
        }
    }
    if (!system && !ReadLibraryName(meta.library)) {
        return false;
    }
    const auto metaIndex = static_cast<std::uint32_t>(m_graph.metas.size());
    m_graph.metas.push_back(std::move(meta));
    // Registered before the values are read, so that a nested object of the same class can already
    // name this metadata. Ids of zero or below may repeat, and then the latest declaration counts.
    m_metaIds.insert_or_assign(id, metaIndex);
    return ReadClassValues(depth, metaIndex, id, value);
}

// Reuses the names and types of an earlier class record. `metadataId` must be the id of a record
// that spelled them out: objects read here are not entered in `m_metaIds` themselves.
bool NrbfReader::ReadClassWithId(int depth, NrbfValue& value) {
    if (!CheckDepth(depth)) {
        return false;
    }
    std::int32_t id = 0;
    std::int32_t metadataId = 0;
    if (!ReadInt32(id) || !ReadInt32(metadataId)) {
        return false;
    }
    const auto found = m_metaIds.find(metadataId);
    if (found == m_metaIds.end()) {
        return Fail(fmt::format("class metadata {} was not declared", metadataId));
    }
    return ReadClassValues(depth, found->second, id, value);
}

// Reads one value per member, in the order of the metadata's names. The node is added first, still
// without values, so its id is taken before any nested record is read.
bool NrbfReader::ReadClassValues(int depth, std::uint32_t meta, std::int32_t id, NrbfValue& value) {
    std::uint32_t index = 0;
    if (!AddNode(id, NrbfClassNode{meta, {}}, index)) {
        return false;
    }
    const std::size_t count = m_graph.metas[meta].memberNames.size();
    // Collected locally because nested records can move the node table; the node is looked up by
    // index once all the values are in.
    std::vector<NrbfValue> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up afresh each time: nested records may grow the metadata table.
        const std::vector<NrbfMemberType>& types = m_graph.metas[meta].memberTypes;
        // A member declared as primitive is written as bare bytes with no record code. Everything
        // else, and every member of a class without types, is a full record.
        if (!types.empty() && types[i].binaryType == NrbfBinaryType::Primitive) {
            NrbfPrimitiveValue primitive;
            if (!ReadPrimitive(types[i].primitive, primitive)) {
                return false;
            }
            values[i] = primitive;
            continue;
        }
        bool ended = false;
        if (!ReadRecord(Place::Member, depth + 1, values[i], ended)) {
            return false;
        }
    }
    std::get<NrbfClassNode>(m_graph.nodes[index]).values = std::move(values);
    value = NrbfNodeIndex{index};
    return true;
}

// Strings get a node and an id of their own, so later references can share them.
bool NrbfReader::ReadStringRecord(NrbfValue& value) {
    std::int32_t id = 0;
    NrbfStringNode node;
    if (!ReadInt32(id) || !ReadLengthPrefixed(node.value)) {
        return false;
    }
    std::uint32_t index = 0;
    if (!AddNode(id, std::move(node), index)) {
        return false;
    }
    value = NrbfNodeIndex{index};
    return true;
}

// Leaves the elements in the stream and notes only where they start. Fixed-size values are skipped
// in one step: three Int32 values move the position by 12.
bool NrbfReader::ReadRawElements(NrbfPrimitive type, std::uint32_t length, NrbfArrayNode& array) {
    array.rawPrimitive = type;
    array.rawOffset = m_pos;
    const std::size_t size = NrbfPrimitiveSize(type);
    if (size != 0) {
        // Multiplied in 64 bits: a length near 2^31 times 8 would not fit in 32.
        if (static_cast<std::uint64_t>(length) * size > Left()) {
            return Fail(fmt::format("an array of {} values is longer than the {} bytes left",
                                    length, Left()));
        }
        m_pos += static_cast<std::size_t>(length) * size;
        return true;
    }
    // Characters and decimals have no fixed size: each takes one byte at least.
    if (length > Left()) {
        return Fail(
            fmt::format("an array of {} values is longer than the {} bytes left", length, Left()));
    }
    // The end of the array can be found only by reading each value, which also checks it.
    for (std::uint32_t i = 0; i < length; ++i) {
        NrbfPrimitiveValue ignored;
        if (!ReadPrimitive(type, ignored)) {
            return false;
        }
    }
    return true;
}

// `filled` counts elements while `values` counts records. For a length of 5, a reference, a run of
// 3 nulls and a string make 3 entries. The vector grows as records arrive, because the declared
// length isn't bounded by the bytes left.
bool NrbfReader::ReadElementRecords(int depth, std::uint32_t length,
                                    std::vector<NrbfValue>& values) {
    for (std::uint32_t filled = 0; filled < length;) {
        NrbfValue element;
        bool ended = false;
        if (!ReadRecord(Place::Element, depth + 1, element, ended)) {
            return false;
        }
        if (const auto* run = std::get_if<NrbfNullRun>(&element)) {
            // `filled` is below `length` here, so the subtraction can't wrap.
            if (run->count > length - filled) {
                return Fail("a run of nulls overruns its array");
            }
            filled += run->count;
        } else {
            ++filled;
        }
        values.push_back(element);
    }
    return true;
}

bool NrbfReader::ReadArraySinglePrimitive(NrbfValue& value) {
    std::int32_t id = 0;
    std::int32_t length = 0;
    NrbfPrimitive type = NrbfPrimitive::None;
    if (!ReadInt32(id) || !ReadCount(0, length) || !ReadValuePrimitiveCode(type)) {
        return false;
    }
    NrbfArrayNode array;
    array.length = static_cast<std::uint32_t>(length);
    std::uint32_t index = 0;
    if (!AddNode(id, std::move(array), index)) {
        return false;
    }
    value = NrbfNodeIndex{index};
    // This reference stays valid because ReadRawElements adds no nodes.
    auto& added = std::get<NrbfArrayNode>(m_graph.nodes[index]);
    return ReadRawElements(type, added.length, added);
}

// Serves both object and string arrays, whose records have the same layout: id, length, then the
// elements.
bool NrbfReader::ReadArraySingle(int depth, NrbfValue& value) {
    if (!CheckDepth(depth)) {
        return false;
    }
    std::int32_t id = 0;
    std::int32_t length = 0;
    if (!ReadInt32(id) || !ReadCount(0, length)) {
        return false;
    }
    std::uint32_t index = 0;
    NrbfArrayNode array;
    array.length = static_cast<std::uint32_t>(length);
    if (!AddNode(id, std::move(array), index)) {
        return false;
    }
    // As with class values, the elements are gathered outside the node, since reading them can add
    // nodes and move the table.
    std::vector<NrbfValue> values;
    if (!ReadElementRecords(depth, static_cast<std::uint32_t>(length), values)) {
        return false;
    }
    std::get<NrbfArrayNode>(m_graph.nodes[index]).values = std::move(values);
    value = NrbfNodeIndex{index};
    return true;
}

// The general array form, with its own shape, rank and element type. Lengths for all dimensions
// come first, then lower bounds if the shape has them, then the element type and the elements.
bool NrbfReader::ReadBinaryArray(int depth, NrbfValue& value) {
    if (!CheckDepth(depth)) {
        return false;
    }
    std::int32_t id = 0;
    std::uint8_t shapeCode = 0;
    std::int32_t rank = 0;
    if (!ReadInt32(id) || !ReadByte(shapeCode) || !ReadInt32(rank)) {
        return false;
    }
    if (shapeCode > static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset)) {
        return Fail(fmt::format("unknown array shape {}", shapeCode));
    }
    const auto shape = static_cast<NrbfArrayShape>(shapeCode);
    const bool rectangular =
        shape == NrbfArrayShape::Rectangular || shape == NrbfArrayShape::RectangularOffset;
    // Only the rectangular shapes may have more than one dimension. Each dimension needs a 4-byte
    // length, so the rank is also held against the bytes left.
    if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1) ||
        static_cast<std::size_t>(rank) * 4 > Left()) {
        return Fail(fmt::format("an array of rank {}", rank));
    }
    NrbfArrayNode array;
    array.rank = rank;
    std::uint64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        std::int32_t length = 0;
        if (!ReadCount(0, length)) {
            return false;
        }
        total *= static_cast<std::uint64_t>(length);
        // Checked after each factor, so the next product of two values below 2^31 fits in 64 bits.
        // Lengths 3 and 4 give 12 elements; a length of 0 makes the array empty.
        if (total > 0x7FFFFFFF) {
            return Fail("an array holds more than 2^31 elements");
        }
    }
    if (IsOffsetShape(shape)) {
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t lowerBound = 0;
            if (!ReadInt32(lowerBound)) {
                return false;
            }
            // The bounds themselves are not kept, only whether all of them are 0.
            array.zeroBased = array.zeroBased && lowerBound == 0;
        }
    }
    NrbfBinaryType elementType = NrbfBinaryType::Object;
    NrbfMemberType elementInfo;
    // For class elements this also steps past the class name and library id; only the primitive
    // code is used below.
    if (!ReadBinaryType(elementType) || !ReadTypeInfo(elementType, elementInfo)) {
        return false;
    }
    array.length = static_cast<std::uint32_t>(total);
    std::uint32_t index = 0;
    if (!AddNode(id, std::move(array), index)) {
        return false;
    }
    value = NrbfNodeIndex{index};
    auto& added = std::get<NrbfArrayNode>(m_graph.nodes[index]);
    // Only bare primitives are stored raw. An array whose elements are primitive arrays holds a
    // record for each of them and takes the path below.
    if (elementType == NrbfBinaryType::Primitive) {
        return ReadRawElements(elementInfo.primitive, added.length, added);
    }
    std::vector<NrbfValue> values;
    if (!ReadElementRecords(depth, added.length, values)) {
        return false;
    }
    // Looked up again by index: `added` may no longer be valid once the element records have added
    // nodes.
    std::get<NrbfArrayNode>(m_graph.nodes[index]).values = std::move(values);
    return true;
}

} // namespace Kavri
