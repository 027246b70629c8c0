#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kavri {

// Record, type and primitive codes of the binary object-graph stream that the save files use.
enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class NrbfPrimitive : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class NrbfArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Library names as the platform's serialiser writes them. The system library gets no library
// record: its classes are written as system classes.
inline constexpr std::string_view kNrbfSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kNrbfSystemCoreLibrary =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Where the app's own record classes live unless their declaration names another library.
inline constexpr std::string_view kNrbfAppLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// How a class record describes one member: its binary type and the extra information that
// type carries (a primitive code, or a class name with its library).
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::string className;
    std::string library;

    bool operator==(const NrbfMemberType&) const = default;
};

// A class-valued member: a system class when it lives in the system library.
NrbfMemberType NrbfClassMemberType(std::string_view className, std::string_view library);

// Bytes of one value of a fixed-size primitive; 0 for Char, Decimal (variable) and invalid codes.
std::size_t NrbfPrimitiveSize(NrbfPrimitive primitive);
// Codes that may stand for a member value (everything but None, Null, String and the gap at 4).
bool NrbfIsValuePrimitive(std::uint8_t code);

// The backing-array length a list reaches when filled one item at a time.
std::int32_t NrbfListCapacity(std::size_t count);
// The bucket count a hashed collection reaches when filled one item at a time (0 when empty).
std::int32_t NrbfHashSize(std::size_t count);

} // namespace Kavri
