/*
 * Builds one stream by hand in record forms the project's writer does not use, together with the
 * record type it should load into. Handmade gives the member table, the strings and helper
 * functions give class names and member lists, and HandmadeStream joins them through the stream
 * builder. Object ids tie the parts together: a reference may come before the record it names, so
 * the numbers must agree across the whole chain.
 */
#pragma once

#include "framework/storage/NrbfSerializer.h"
#include "tests/framework/storage/NrbfStreamBuilder.h"
#include "tests/framework/storage/StorageTestRecords.h"

#include <string>
#include <vector>

namespace StorageTests {

// Inline variables, so every source file including this header shares one object.
inline const std::string kApp(Kavri::kNrbfAppLibrary);
inline const std::string kSys(Kavri::kNrbfSystemLibrary);
inline const std::string kStickerName = "Pemlo.ColoringGame.ColoringStickersData";

// A stream in forms the writer does not use, as other writers of the format may lay it out.

struct Handmade {
    std::int32_t count = 0;
    EKind kind = EKind::NONE;
    std::vector<std::string> names;
    std::vector<Sticker> stickers;
    Kavri::StoredArray<std::int32_t> boxed;
    std::string title;

    // The table is built once, on the first call. Its names must match the member names written in
    // HandmadeStream.
    static const Kavri::StoredClass<Handmade>& Stored() {
        using Kavri::Member;
        static const Kavri::StoredClass<Handmade> stored(
            "Pemlo.Tests.Handmade",
            {Member("count", &Handmade::count), Member("kind", &Handmade::kind),
             Member("names", &Handmade::names), Member("stickers", &Handmade::stickers),
             Member("boxed", &Handmade::boxed), Member("title", &Handmade::title)});
        return stored;
    }
};

inline const std::string kListString =
    "System.Collections.Generic.List`1[[System.String, " + kSys + "]]";
inline const std::string kListSticker =
    "System.Collections.Generic.List`1[[" + kStickerName + ", " + kApp + "]]";

inline NrbfStreamBuilder::Member Int32Member(std::string name) {
    return NrbfStreamBuilder::Primitive(std::move(name), Kavri::NrbfPrimitive::Int32);
}

// The order is binding: the stream carries bare values after this description, so each sticker
// must supply an index, two array references and an angle in just this order.
inline std::vector<NrbfStreamBuilder::Member> StickerMembers() {
    using B = NrbfStreamBuilder;
    return {Int32Member("stickerIndex"),
            B::PrimitiveArray("positions", Kavri::NrbfPrimitive::Single),
            B::PrimitiveArray("scales", Kavri::NrbfPrimitive::Single),
            B::Primitive("rotationAngle", Kavri::NrbfPrimitive::Single)};
}

// The expected content is count 42, kind 2 and title "Hello". Object 20 has six slots: "a", a
// reference to "Hello", one null, a run of two nulls and a last string. The list's _size is 4, so
// that last string lies outside it.
inline std::vector<std::uint8_t> HandmadeStream() {
    using B = NrbfStreamBuilder;
    // Object 30 has 302 slots: two stickers and a run of 300 nulls, with _size 2. The second
    // sticker reuses the class description of 31 by its id, and its two array members both refer
    // to object 41. When changing an array length, change the records that fill it too, or the
    // reader takes the following records for elements.
    return B()
        .Header(1)
        .Library(2, kApp)
        // Members without types: every value is a record of its own.
        .ClassWithMembers(1, "Pemlo.Tests.Handmade",
                          {B::Object("count"), B::Object("kind"), B::Object("names"),
                           B::Object("stickers"), B::Object("boxed"), B::Object("title")},
                          2)
        .PrimitiveTypedInt32(42)
        .PrimitiveTypedInt32(2) // an enum as its bare integer
        .Reference(10)
        .Reference(11)
        .Reference(12)
        .Reference(13) // forward: the string comes last
        .SystemClassWithMembers(10, kListString,
                                {B::Object("_items"), B::Object("_size"), B::Object("_version")})
        .Reference(20)
        .PrimitiveTypedInt32(4)
        .PrimitiveTypedInt32(9)
        .ArraySingleString(20, 6)
        .ObjectString(21, "a")
        .Reference(13)
        .Null()
        .NullMultiple256(2)
        .ObjectString(22, "beyond the size")
        .Library(3, "Unused, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
        .SystemClassWithMembersAndTypes(11, kListSticker,
                                        {B::Class("_items", kStickerName + "[]", 2),
                                         Int32Member("_size"), Int32Member("_version")})
        .Reference(30)
        .Int32(2)
        .Int32(2)
        .BinaryArray(30, 302, B::Class("", kStickerName, 2))
        .ClassWithMembersAndTypes(31, kStickerName, StickerMembers(), 2)
        .Int32(7)
        .Reference(40)
        .Reference(42) // an empty array (a null one would not fit this member)
        .Float(15.0f)
        .ClassWithId(32, 31)
        .Int32(8)
        .Reference(41)
        .Reference(41)
        .Float(0.0f)
        .NullMultiple(300)
        .ArraySingleObject(12, 3)
        .PrimitiveTypedInt32(5)
        .PrimitiveTypedInt32(-6)
        .PrimitiveTypedInt32(7)
        .ArraySinglePrimitive(40, 3, Kavri::NrbfPrimitive::Single)
        .Float(1.0f)
        .Float(2.0f)
        .Float(3.0f)
        .ArraySinglePrimitive(41, 2, Kavri::NrbfPrimitive::Single)
        .Float(4.0f)
        .Float(5.0f)
        .ArraySinglePrimitive(42, 0, Kavri::NrbfPrimitive::Single)
        .ObjectString(13, "Hello")
        .End()
        .Get();
}

} // namespace StorageTests
