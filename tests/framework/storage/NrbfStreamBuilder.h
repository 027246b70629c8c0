/*
 * Appends NRBF records and raw values to one byte vector, in the order of the calls, and each call
 * returns the builder so that a stream reads as a chain. Class and array calls write only the
 * description; the caller must append the member values or elements right after it. Ids, counts
 * and order are not checked, so a malformed stream is built as readily as a valid one. A stream
 * normally opens with Header, closes with End and is then taken with Get.
 */
#pragma once

#include "framework/storage/NrbfFormat.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StorageTests {

// Assembles streams record by record, independently of the storage's own writer, so tests can
// state exact bytes and build streams the writer never makes.
class NrbfStreamBuilder {
public:
    // Describes a class member or, for BinaryArray, the element type. MemberTypes decides from
    // `type` which other fields reach the stream: `primitive` for Primitive and PrimitiveArray,
    // `className` for SystemClass and Class, `libraryId` for Class alone. The rest are ignored.
    struct Member {
        std::string name;
        Kavri::NrbfBinaryType type = Kavri::NrbfBinaryType::Object;
        Kavri::NrbfPrimitive primitive = Kavri::NrbfPrimitive::None;
        std::string className;
        std::int32_t libraryId = 0;
    };

    static Member Primitive(std::string name, Kavri::NrbfPrimitive primitive) {
        return {std::move(name), Kavri::NrbfBinaryType::Primitive, primitive, {}, 0};
    }
    static Member String(std::string name) {
        return {std::move(name), Kavri::NrbfBinaryType::String, {}, {}, 0};
    }
    static Member Object(std::string name) {
        return {std::move(name), Kavri::NrbfBinaryType::Object, {}, {}, 0};
    }
    static Member SystemClass(std::string name, std::string className) {
        return {std::move(name), Kavri::NrbfBinaryType::SystemClass, {}, std::move(className), 0};
    }
    static Member Class(std::string name, std::string className, std::int32_t libraryId) {
        return {std::move(name), Kavri::NrbfBinaryType::Class, {}, std::move(className), libraryId};
    }
    static Member PrimitiveArray(std::string name, Kavri::NrbfPrimitive primitive) {
        return {std::move(name), Kavri::NrbfBinaryType::PrimitiveArray, primitive, {}, 0};
    }
    static Member StringArray(std::string name) {
        return {std::move(name), Kavri::NrbfBinaryType::StringArray, {}, {}, 0};
    }

    NrbfStreamBuilder& Byte(std::uint8_t value) {
        m_bytes.push_back(value);
        return *this;
    }
    NrbfStreamBuilder& Bytes(std::vector<std::uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Writes the lowest byte first: Little(0x0102, 4) gives 02 01 00 00. `count` must not exceed
    // 8, since shifting a 64-bit value by 64 or more is undefined.
    NrbfStreamBuilder& Little(std::uint64_t bits, int count) {
        for (int i = 0; i < count; ++i) {
            Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    // The cast to unsigned keeps the two's complement bits, so -1 becomes FF FF FF FF.
    NrbfStreamBuilder& Int32(std::int32_t value) {
        return Little(static_cast<std::uint32_t>(value), 4);
    }
    NrbfStreamBuilder& Int64(std::int64_t value) {
        return Little(static_cast<std::uint64_t>(value), 8);
    }
    // Copies the bit pattern instead of converting the number: 1.0f is written as 00 00 80 3F.
    NrbfStreamBuilder& Float(float value) { return Little(std::bit_cast<std::uint32_t>(value), 4); }
    // The prefix counts bytes, not characters, and holds seven bits per byte with the top bit set
    // while more follow. A length of 300 gives AC 02: the low bits 0x2C with 0x80 added, then 300
    // >> 7 = 2. The loop tests at its end so that an empty text still gets its single zero byte.
    NrbfStreamBuilder& Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto part = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(part | 0x80) : part);
        } while (length != 0);
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    NrbfStreamBuilder& Record(Kavri::NrbfRecordType type) {
        return Byte(static_cast<std::uint8_t>(type));
    }

    // `rootId` has to equal the id of the record meant as the root object, so with the default
    // that record must take id 1.
    NrbfStreamBuilder& Header(std::int32_t rootId = 1) {
        return Record(Kavri::NrbfRecordType::SerializedStreamHeader)
            .Int32(rootId)
            .Int32(-1)
            .Int32(1)
            .Int32(0);
    }
    // Class records, and members of type Class, point to the library through this id.
    NrbfStreamBuilder& Library(std::int32_t id, std::string_view name) {
        return Record(Kavri::NrbfRecordType::BinaryLibrary).Int32(id).Text(name);
    }
    // The library id comes after the member types. The values must follow in the order of
    // `members`: primitives as bare bytes, other kinds as records of their own.
    NrbfStreamBuilder& ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                                const std::vector<Member>& members,
                                                std::int32_t libraryId) {
        Record(Kavri::NrbfRecordType::ClassWithMembersAndTypes);
        return ClassInfo(id, name, members).MemberTypes(members).Int32(libraryId);
    }
    NrbfStreamBuilder& SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                                      const std::vector<Member>& members) {
        Record(Kavri::NrbfRecordType::SystemClassWithMembersAndTypes);
        return ClassInfo(id, name, members).MemberTypes(members);
    }
    // Carries member names but no types, so everything in `members` except the names is ignored.
    NrbfStreamBuilder& ClassWithMembers(std::int32_t id, std::string_view name,
                                        const std::vector<Member>& members,
                                        std::int32_t libraryId) {
        Record(Kavri::NrbfRecordType::ClassWithMembers);
        return ClassInfo(id, name, members).Int32(libraryId);
    }
    NrbfStreamBuilder& SystemClassWithMembers(std::int32_t id, std::string_view name,
                                              const std::vector<Member>& members) {
        Record(Kavri::NrbfRecordType::SystemClassWithMembers);
        return ClassInfo(id, name, members);
    }
    // Takes its names and types from an earlier class record, the one whose object id is
    // `metadataId`, so only the values follow.
    NrbfStreamBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) {
        return Record(Kavri::NrbfRecordType::ClassWithId).Int32(id).Int32(metadataId);
    }
    NrbfStreamBuilder& ObjectString(std::int32_t id, std::string_view text) {
        return Record(Kavri::NrbfRecordType::BinaryObjectString).Int32(id).Text(text);
    }
    NrbfStreamBuilder& Reference(std::int32_t id) {
        return Record(Kavri::NrbfRecordType::MemberReference).Int32(id);
    }
    NrbfStreamBuilder& Null() { return Record(Kavri::NrbfRecordType::ObjectNull); }
    // The count is a single byte and so ends at 255; longer runs need NullMultiple.
    NrbfStreamBuilder& NullMultiple256(std::uint8_t count) {
        return Record(Kavri::NrbfRecordType::ObjectNullMultiple256).Byte(count);
    }
    NrbfStreamBuilder& NullMultiple(std::int32_t count) {
        return Record(Kavri::NrbfRecordType::ObjectNullMultiple).Int32(count);
    }
    // For a place declared as Object, where the value has to bring its own type byte because the
    // declaration gives none.
    NrbfStreamBuilder& PrimitiveTypedInt32(std::int32_t value) {
        return Record(Kavri::NrbfRecordType::MemberPrimitiveTyped)
            .Byte(static_cast<std::uint8_t>(Kavri::NrbfPrimitive::Int32))
            .Int32(value);
    }
    NrbfStreamBuilder& PrimitiveTypedFloat(float value) {
        return Record(Kavri::NrbfRecordType::MemberPrimitiveTyped)
            .Byte(static_cast<std::uint8_t>(Kavri::NrbfPrimitive::Single))
            .Float(value);
    }
    // The elements follow as bare values without record bytes, so the caller must append exactly
    // `length` of them for the stream to stay in step.
    NrbfStreamBuilder& ArraySinglePrimitive(std::int32_t id, std::int32_t length,
                                            Kavri::NrbfPrimitive primitive) {
        return Record(Kavri::NrbfRecordType::ArraySinglePrimitive)
            .Int32(id)
            .Int32(length)
            .Byte(static_cast<std::uint8_t>(primitive));
    }
    // Here the elements are records, and one NullMultiple record stands for several of them, so
    // there may be fewer records than `length`.
    NrbfStreamBuilder& ArraySingleObject(std::int32_t id, std::int32_t length) {
        return Record(Kavri::NrbfRecordType::ArraySingleObject).Int32(id).Int32(length);
    }
    NrbfStreamBuilder& ArraySingleString(std::int32_t id, std::int32_t length) {
        return Record(Kavri::NrbfRecordType::ArraySingleString).Int32(id).Int32(length);
    }
    // A one-dimensional, zero-based array of elements of `elementType` (member name unused).
    NrbfStreamBuilder& BinaryArray(std::int32_t id, std::int32_t length,
                                   const Member& elementType) {
        // The 1 is the number of dimensions, which is why a single length follows. This shape has
        // no lower bounds to write.
        Record(Kavri::NrbfRecordType::BinaryArray)
            .Int32(id)
            .Byte(static_cast<std::uint8_t>(Kavri::NrbfArrayShape::Single))
            .Int32(1)
            .Int32(length);
        // A list of one gives one type byte and then its extra data. The name is dropped because
        // only ClassInfo writes names.
        return MemberTypes({elementType});
    }
    NrbfStreamBuilder& End() { return Record(Kavri::NrbfRecordType::MessageEnd); }

    // Refers to the builder's own vector: later calls change it, and it ends with the builder, so
    // copy the bytes when the builder is a temporary.
    const std::vector<std::uint8_t>& Get() const { return m_bytes; }

private:
    NrbfStreamBuilder& ClassInfo(std::int32_t id, std::string_view name,
                                 const std::vector<Member>& members) {
        Int32(id).Text(name).Int32(static_cast<std::int32_t>(members.size()));
        for (const Member& member : members) {
            Text(member.name);
        }
        return *this;
    }
    // Two passes are needed because the type bytes of all members come first and the extra data
    // after them. For an Int32 primitive, a string and a Class member that is three type bytes,
    // then the primitive byte, then the class name and library id; the string adds nothing.
    NrbfStreamBuilder& MemberTypes(const std::vector<Member>& members) {
        for (const Member& member : members) {
            Byte(static_cast<std::uint8_t>(member.type));
        }
        for (const Member& member : members) {
            switch (member.type) {
            case Kavri::NrbfBinaryType::Primitive:
            case Kavri::NrbfBinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(member.primitive));
                break;
            case Kavri::NrbfBinaryType::SystemClass:
                Text(member.className);
                break;
            case Kavri::NrbfBinaryType::Class:
                Text(member.className).Int32(member.libraryId);
                break;
            default:
                break;
            }
        }
        return *this;
    }

    std::vector<std::uint8_t> m_bytes;
};

} // namespace StorageTests
