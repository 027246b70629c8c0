/*
 * Appends records to one growing byte buffer, with ids from a single counter. Finish drives the
 * work: it writes the header, lets the caller write the root, then runs the scheduled writers
 * until none is left. The library and class tables remember what the stream already holds, so
 * later records refer back by id. Records cannot be nested by accident: a library record has to be
 * complete before the record that needs it begins.
 */
#include "framework/storage/NrbfWriter.h"

namespace Kavri {

NrbfWriter::NrbfWriter() {
    m_bytes.reserve(1024);
}

// Low byte first: 0x0102 with a byteCount of 2 gives 02 01. Bits above byteCount are dropped.
void NrbfWriter::WriteLittleEndian(std::uint64_t bits, std::size_t byteCount) {
    for (std::size_t i = 0; i < byteCount; ++i) {
        m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

void NrbfWriter::WriteLengthPrefixed(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // Seven bits go into each byte, lowest first, and the top bit says that more follow. A length
    // of 300 gives 0xAC (0x2C with the top bit set), then 0x02.
    while (length >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

// May write a whole library record, so call it before the type byte of the record that uses the
// id. Real ids start at 1, which leaves 0 free to mean that no library is named.
std::int32_t NrbfWriter::LibraryId(std::string_view library) {
    if (library.empty() || library == kNrbfSystemLibrary) {
        return 0;
    }
    if (auto found = m_libraries.find(library); found != m_libraries.end()) {
        return found->second;
    }
    const std::int32_t id = NewId();
    m_libraries.emplace(std::string(library), id);
    WriteRecordType(NrbfRecordType::BinaryLibrary);
    WriteInt32(id);
    WriteLengthPrefixed(library);
    return id;
}

// Two passes, because the stream holds the type bytes of the members together and their extra
// details after them.
void NrbfWriter::WriteMemberTypes(const std::vector<NrbfMemberInfo>& members) {
    for (const NrbfMemberInfo& member : members) {
        WriteByte(static_cast<std::uint8_t>(member.type.binaryType));
    }
    for (const NrbfMemberInfo& member : members) {
        const NrbfMemberType& type = member.type;
        switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            WriteByte(static_cast<std::uint8_t>(type.primitive));
            break;
        case NrbfBinaryType::SystemClass:
            WriteLengthPrefixed(type.className);
            break;
        case NrbfBinaryType::Class:
            WriteLengthPrefixed(type.className);
            // Relies on the caller having passed this library through LibraryId already.
            WriteInt32(m_libraries.find(type.library)->second);
            break;
        default:
            break;
        }
    }
}

void NrbfWriter::BeginClass(std::int32_t id, std::string_view className, std::string_view library,
                            const std::vector<NrbfMemberInfo>& members) {
    // A name alone is not enough: an empty and a filled dictionary share a class name but have
    // different members, so each change of layout writes full metadata again.
    if (auto found = m_classes.find(className);
        found != m_classes.end() && found->second.members == members) {
        WriteRecordType(NrbfRecordType::ClassWithId);
        WriteInt32(id);
        WriteInt32(found->second.id);
        return;
    }
    // Library records come before the first record that names them.
    const std::int32_t libraryId = LibraryId(library);
    for (const NrbfMemberInfo& member : members) {
        if (member.type.binaryType == NrbfBinaryType::Class) {
            LibraryId(member.type.library);
        }
    }
    WriteRecordType(libraryId == 0 ? NrbfRecordType::SystemClassWithMembersAndTypes
                                   : NrbfRecordType::ClassWithMembersAndTypes);
    WriteInt32(id);
    WriteLengthPrefixed(className);
    WriteInt32(static_cast<std::int32_t>(members.size()));
    for (const NrbfMemberInfo& member : members) {
        WriteLengthPrefixed(member.name);
    }
    WriteMemberTypes(members);
    if (libraryId != 0) {
        WriteInt32(libraryId);
    }
    // The newest layout replaces an older one of the same name, and its object id is what later
    // ClassWithId records cite.
    m_classes.insert_or_assign(std::string(className), WrittenClass{id, members});
}

void NrbfWriter::BeginArraySinglePrimitive(std::int32_t id, NrbfPrimitive primitive,
                                           std::int32_t length) {
    WriteRecordType(NrbfRecordType::ArraySinglePrimitive);
    WriteInt32(id);
    WriteInt32(length);
    WriteByte(static_cast<std::uint8_t>(primitive));
}

void NrbfWriter::BeginArraySingleString(std::int32_t id, std::int32_t length) {
    WriteRecordType(NrbfRecordType::ArraySingleString);
    WriteInt32(id);
    WriteInt32(length);
}

void NrbfWriter::BeginBinaryArray(std::int32_t id, std::int32_t length,
                                  const NrbfMemberType& elementType) {
    if (elementType.binaryType == NrbfBinaryType::Class) {
        LibraryId(elementType.library);
    }
    WriteRecordType(NrbfRecordType::BinaryArray);
    WriteInt32(id);
    WriteByte(static_cast<std::uint8_t>(NrbfArrayShape::Single));
    WriteInt32(1);
    WriteInt32(length);
    WriteMemberTypes({NrbfMemberInfo{"", elementType}});
}

void NrbfWriter::WriteString(std::string_view value) {
    WriteRecordType(NrbfRecordType::BinaryObjectString);
    WriteInt32(NewId());
    WriteLengthPrefixed(value);
}

void NrbfWriter::WriteNull() {
    WriteRecordType(NrbfRecordType::ObjectNull);
}

void NrbfWriter::WriteNulls(std::int64_t count) {
    if (count <= 0) {
        return;
    }
    // One null takes the plain record, 2 to 255 fit the one-byte count, and from 256 on the count
    // takes four bytes.
    if (count == 1) {
        WriteNull();
    } else if (count < 256) {
        WriteRecordType(NrbfRecordType::ObjectNullMultiple256);
        WriteByte(static_cast<std::uint8_t>(count));
    } else {
        WriteRecordType(NrbfRecordType::ObjectNullMultiple);
        WriteInt32(static_cast<std::int32_t>(count));
    }
}

void NrbfWriter::Schedule(RecordWriter writer) {
    const std::int32_t id = NewId();
    WriteRecordType(NrbfRecordType::MemberReference);
    WriteInt32(id);
    m_scheduled.emplace_back(id, std::move(writer));
}

std::vector<std::uint8_t> NrbfWriter::Finish(const RecordWriter& root) {
    const std::int32_t rootId = NewId();
    WriteRecordType(NrbfRecordType::SerializedStreamHeader);
    WriteInt32(rootId);
    WriteInt32(-1);
    WriteInt32(1);
    WriteInt32(0);
    root(*this, rootId);
    // A writer may schedule more objects, so the loop tests the queue afresh and takes each entry
    // out before running it.
    while (!m_scheduled.empty()) {
        auto [id, writer] = std::move(m_scheduled.front());
        m_scheduled.pop_front();
        writer(*this, id);
    }
    WriteRecordType(NrbfRecordType::MessageEnd);
    // The buffer is moved out, so one writer serves one stream.
    return std::move(m_bytes);
}

} // namespace Kavri
