/*
 * Feeds the reader streams that are newer, older, hand-built, damaged or cut short, and checks
 * both the values and the refusal messages. The first part writes one version of a class and reads
 * it through another with the same stored name. The second part uses small helpers that start a
 * stream for a known root and let each case append its own member values, which have to follow in
 * the order the members were declared. A table pairs each such stream with the type to read it as
 * and a piece of the expected message, and one parameterised test runs the table. The last tests
 * sweep over whole streams, cutting them at many lengths and damaging them byte by byte.
 */
#include "framework/storage/NrbfSerializer.h"
#include "tests/framework/storage/HandmadeStream.h"
#include "tests/framework/storage/NrbfStreamBuilder.h"
#include "tests/framework/storage/StorageTestRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace StorageTests {
namespace {

using Kavri::NrbfPrimitive;
using Kavri::NrbfSerializer;
using B = NrbfStreamBuilder;

// ---------------------------------------------------------------------------------------------
// Members a reader does not know are skipped, whatever their kind.

struct Known {
    std::int32_t before = 0;
    std::string after;

    bool operator==(const Known&) const = default;
    static const Kavri::StoredClass<Known>& Stored() {
        // Shares its stored name with Later, which is what lets a stream written from either type
        // be read as the other.
        static const Kavri::StoredClass<Known> stored(
            "Pemlo.Tests.Versioned",
            {Kavri::Member("before", &Known::before), Kavri::Member("after", &Known::after)});
        return stored;
    }
};

// The same class in a later version, with one more member between the known ones.
template <typename Extra>
struct Later {
    // The defaults 11 and "kept" differ from those in Known, 0 and an empty string, so a member
    // that was silently not read cannot pass for one that was.
    std::int32_t before = 11;
    // Sits between the known members on purpose. If the reader skipped too few or too many bytes
    // here, it would misread what comes after.
    Extra extra{};
    std::string after = "kept";

    static const Kavri::StoredClass<Later>& Stored() {
        static const Kavri::StoredClass<Later> stored("Pemlo.Tests.Versioned",
                                                      {Kavri::Member("before", &Later::before),
                                                       Kavri::Member("extra", &Later::extra),
                                                       Kavri::Member("after", &Later::after)});
        return stored;
    }
};

// An empty fixture, instantiated once for each type in ExtraKinds so that each kind of member is
// skipped in a test of its own.
template <typename Extra>
class NrbfUnknownMember : public ::testing::Test {};

using ExtraKinds =
    ::testing::Types<Sticker, SPoint, Kavri::StoredArray<std::int32_t>, Kavri::StoredArray<Sticker>,
                     std::vector<Sticker>, std::vector<std::vector<std::int32_t>>,
                     std::map<std::int32_t, std::string>, std::set<EKind>, std::string, EKind,
                     double, AllKinds>;
TYPED_TEST_SUITE(NrbfUnknownMember, ExtraKinds);

// Supplies a value with content for the skipped member, since a default value might hide a skip
// that goes wrong. The branches are chosen at compile time, so each return statement only has to
// suit its own type. A type added to ExtraKinds needs a branch here too, or it falls through to
// the last one.
template <typename T>
T Filled() {
    if constexpr (std::is_same_v<T, Sticker>) {
        return MakeSticker(3);
    } else if constexpr (std::is_same_v<T, SPoint>) {
        return {1.0f, 2.0f};
    } else if constexpr (std::is_same_v<T, Kavri::StoredArray<std::int32_t>>) {
        return {1, 2, 3};
    } else if constexpr (std::is_same_v<T, Kavri::StoredArray<Sticker>> ||
                         std::is_same_v<T, std::vector<Sticker>>) {
        return {MakeSticker(1), MakeSticker(2)};
    } else if constexpr (std::is_same_v<T, std::vector<std::vector<std::int32_t>>>) {
        // The empty list in the middle makes the reader skip a list without items between two that
        // have some.
        return {{1}, {}, {2, 3}};
    } else if constexpr (std::is_same_v<T, std::map<std::int32_t, std::string>>) {
        return {{1, "one"}, {2, "two"}};
    } else if constexpr (std::is_same_v<T, std::set<EKind>>) {
        return {EKind::FIRST};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "extra";
    } else if constexpr (std::is_same_v<T, EKind>) {
        return EKind::SECOND;
    } else if constexpr (std::is_same_v<T, double>) {
        return 2.5;
    } else {
        // Reached only by the one type in ExtraKinds that has no branch above, AllKinds.
        return FullRecord();
    }
}

TYPED_TEST(NrbfUnknownMember, IsSkippedAndTheKnownMembersRead) {
    Later<TypeParam> later;
    later.extra = Filled<TypeParam>();
    std::string error;
    // Writes three members and reads two, so the extra one has no place to go and must be passed
    // over.
    const auto known = NrbfSerializer::Read<Known>(NrbfSerializer::Write(later), error);
    ASSERT_TRUE(known) << error;
    EXPECT_EQ(*known, (Known{11, "kept"}));
}

TEST(NrbfUnknownMember, AMemberMissingFromTheFileKeepsItsDefault) {
    std::string error;
    // The opposite direction: two members are written and three are expected. The absent one is
    // not an error and stays an empty string, while 5 and "old" are read around it.
    const auto later =
        NrbfSerializer::Read<Later<std::string>>(NrbfSerializer::Write(Known{5, "old"}), error);
    ASSERT_TRUE(later) << error;
    EXPECT_EQ(later->before, 5);
    EXPECT_EQ(later->extra, "");
    EXPECT_EQ(later->after, "old");
}

TEST(NrbfReader, ReadsEveryRecordFormOfTheFormat) {
    std::string error;
    const auto record = NrbfSerializer::Read<Handmade>(HandmadeStream(), error);
    ASSERT_TRUE(record) << error;
    // The values below mirror what HandmadeStream encodes by hand, so a change to that stream has
    // to be matched here.
    EXPECT_EQ(record->count, 42);
    EXPECT_EQ(record->kind, EKind::SECOND);
    EXPECT_EQ(record->names, (std::vector<std::string>{"a", "Hello", "", ""}));
    ASSERT_EQ(record->stickers.size(), 2U);
    EXPECT_EQ(record->stickers[0], (Sticker{7, {1.0f, 2.0f, 3.0f}, {}, 15.0f}));
    EXPECT_EQ(record->stickers[1], (Sticker{8, {4.0f, 5.0f}, {4.0f, 5.0f}, 0.0f}));
    EXPECT_EQ(record->boxed, (Kavri::StoredArray<std::int32_t>{5, -6, 7}));
    EXPECT_EQ(record->title, "Hello");
}

TEST(NrbfReader, StopsAtTheEndRecordAndIgnoresAnOldTail) {
    std::vector<std::uint8_t> bytes = NrbfSerializer::Write(MakeSticker(2));
    const std::vector<std::uint8_t> tail = NrbfSerializer::Write(FullRecord());
    // Appends another stream from its byte 40 on, so the tail begins in the middle of a record
    // stream without a header. Reading on past the end record would run into it, and the sticker
    // must come out unaffected.
    bytes.insert(bytes.end(), tail.begin() + 40, tail.end());
    std::string error;
    const auto sticker = NrbfSerializer::Read<Sticker>(bytes, error);
    ASSERT_TRUE(sticker) << error;
    EXPECT_EQ(*sticker, MakeSticker(2));
}

// ---------------------------------------------------------------------------------------------
// Damaged, oversized and hostile streams are refused with a reason, never a crash.

struct Tiny {
    // The order a, s, flag is also the order in which the refusal cases append values: four bytes,
    // then a string or null record, then one byte.
    std::int32_t a = 0;
    std::string s;
    bool flag = false;
    static const Kavri::StoredClass<Tiny>& Stored() {
        static const Kavri::StoredClass<Tiny> stored(
            "Pemlo.Tiny", {Kavri::Member("a", &Tiny::a), Kavri::Member("s", &Tiny::s),
                           Kavri::Member("flag", &Tiny::flag)});
        return stored;
    }
};

// Members the streams below leave null are optional.
struct Scores {
    // The length of 3 is part of the type. The case that stores two values depends on it to be
    // refused.
    std::optional<std::array<std::int32_t, 3>> highScore;
    std::optional<std::map<std::int32_t, std::int32_t>> table;
    std::optional<std::vector<std::vector<std::int32_t>>> lists;
    static const Kavri::StoredClass<Scores>& Stored() {
        static const Kavri::StoredClass<Scores> stored(
            "Pemlo.Scores",
            {Kavri::Member("highScore", &Scores::highScore), Kavri::Member("table", &Scores::table),
             Kavri::Member("lists", &Scores::lists)});
        return stored;
    }
};

std::vector<B::Member> TinyMembers() {
    // Must list the members as Tiny does. A case that appends values in another order would be
    // refused for the wrong reason.
    return {Int32Member("a"), B::String("s"), B::Primitive("flag", NrbfPrimitive::Boolean)};
}

// Header, library and the start of a Tiny root, ready for its member values.
B TinyStart() {
    B builder;
    // The library is declared before the class record that names it by id 2, and the header's root
    // id 1 matches the id of the class record.
    builder.Header(1).Library(2, kApp).ClassWithMembersAndTypes(1, "Pemlo.Tiny", TinyMembers(), 2);
    return builder;
}

// Each generic argument carries the library it comes from, so the nested list repeats it at both
// levels. These strings are initialised from top to bottom, so one that is built from another has
// to stay below it.
const std::string kListInt = "System.Collections.Generic.List`1[[System.Int32, " + kSys + "]]";
const std::string kListListInt =
    "System.Collections.Generic.List`1[[" + kListInt + ", " + kSys + "]]";
const std::string kIntDictionary = "System.Collections.Generic.Dictionary`2[[System.Int32, " +
                                   kSys + "],[System.Int32, " + kSys + "]]";
const std::string kIntPair = "System.Collections.Generic.KeyValuePair`2[[System.Int32, " + kSys +
                             "],[System.Int32, " + kSys + "]]";

std::vector<B::Member> ScoresMembers() {
    // Sets the order for the cases built on ScoresStart: first the array, then the dictionary,
    // then the lists, each given as a reference or a null.
    return {B::PrimitiveArray("highScore", NrbfPrimitive::Int32),
            B::SystemClass("table", kIntDictionary), B::SystemClass("lists", kListListInt)};
}

B ScoresStart() {
    B builder;
    builder.Header(1).Library(2, kApp).ClassWithMembersAndTypes(1, "Pemlo.Scores", ScoresMembers(),
                                                                2);
    return builder;
}

std::vector<B::Member> ListMembers(const std::string& itemsClass) {
    // A stored list is a record over a separate array: a reference to the array, the number of
    // items in use, and a version. The array may be longer than the size, so the two are written
    // separately.
    return {B::SystemClass("_items", itemsClass), Int32Member("_size"), Int32Member("_version")};
}

// Scores whose `highScore` is an integer array of `length`; the values follow.
B HighScoresOf(std::int32_t length) {
    B builder = ScoresStart();
    // The reference and the two nulls fill the three members and complete the root. The array it
    // points to comes after it as object 3.
    builder.Reference(3).Null().Null().ArraySinglePrimitive(3, length, NrbfPrimitive::Int32);
    return builder;
}

// Scores whose `lists` is an object array of `length`; the elements follow.
B ObjectArrayAsLists(std::int32_t length) {
    B builder = ScoresStart();
    // Serves the null-run cases. Over 3 elements, a run of 1000 passes the end of the array, and a
    // run of 0 would fill nothing.
    builder.Null().Null().Reference(3).ArraySingleObject(3, length);
    return builder;
}

// Scores whose `lists` counts `count` lists over an array of `length`; the elements follow.
B ListsOverAnArray(std::int32_t count, std::int32_t length) {
    // Count and length are separate so that they can disagree: 10 over 2 is a list that claims
    // more items than its array holds. The list is object 3 and its array object 4, so an element
    // that refers to 3 makes the list contain itself.
    B builder = ScoresStart();
    builder.Null()
        .Null()
        .Reference(3)
        .SystemClassWithMembersAndTypes(3, kListListInt, ListMembers(kListInt + "[]"))
        .Reference(4)
        .Int32(count)
        .Int32(0)
        .BinaryArray(4, length, B::SystemClass("", kListInt));
    return builder;
}

// A list of `outer` references to one list of `inner` integers.
std::vector<std::uint8_t> SharedListBlowUp(int outer, int inner) {
    // A small stream that grows when read. With 3000 and 3000 it holds 3000 references and 3000
    // integers, yet copying the shared list for each reference would produce 9,000,000 integers.
    // The limit therefore has to count what is read, not the size of the file.
    B builder = ListsOverAnArray(outer, outer);
    for (int i = 0; i < outer; ++i) {
        builder.Reference(5);
    }
    // The shared list is written once, as object 5, after the array whose elements all refer to
    // it.
    builder
        .SystemClassWithMembersAndTypes(5, kListInt,
                                        {B::PrimitiveArray("_items", NrbfPrimitive::Int32),
                                         Int32Member("_size"), Int32Member("_version")})
        .Reference(6)
        .Int32(inner)
        .Int32(0)
        .ArraySinglePrimitive(6, inner, NrbfPrimitive::Int32);
    for (int i = 0; i < inner; ++i) {
        builder.Int32(i);
    }
    return builder.End().Get();
}

// Struct records nested in place, each holding the next.
std::vector<std::uint8_t> DeepInlineNesting(int depth) {
    B builder;
    builder.Header(1).Library(2, kApp);
    for (int i = 0; i < depth; ++i) {
        // Each record is the value of the `inner` member of the one before and follows it
        // directly, without a reference. The root takes id 1 and the nested ones -1, -2 and so on,
        // so a depth of 100 ends at -99 with no id used twice.
        builder.ClassWithMembersAndTypes(i == 0 ? 1 : -i, "Pemlo.Nest",
                                         {B::Class("inner", "Pemlo.Nest", 2)}, 2);
    }
    // Fills the innermost `inner`, which completes all the records around it at once.
    builder.Null();
    return builder.End().Get();
}

// The type to read is a template argument, which a table cannot hold, so each case names it here
// and the test switches on it.
enum class ReadAs { Tiny, Scores, Chain };

struct RefusalCase {
    // Becomes part of the test's name, so it has to be unique and made only of letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    // A function rather than the bytes themselves, so a stream is built when its test runs and not
    // while the table is initialised.
    std::function<std::vector<std::uint8_t>()> stream;
    ReadAs readAs;
    // A part of the expected message, not the whole of it. Some end early because the rest depends
    // on the stream, such as the number of bytes left.
    const char* reason;
};

const std::string kListChain =
    "System.Collections.Generic.List`1[[Pemlo.Tests.Chain, " + kApp + "]]";

// A chain whose one link is the root itself.
std::vector<std::uint8_t> ChainBackToTheRoot() {
    // The loop runs through three objects: the root refers to list 3, the list to array 4, and the
    // array's one element back to root 1. Each reference is valid on its own, so only following
    // them shows that they never end.
    return B()
        .Header(1)
        .Library(2, kApp)
        .ClassWithMembersAndTypes(1, "Pemlo.Tests.Chain",
                                  {Int32Member("value"), B::SystemClass("next", kListChain)}, 2)
        .Int32(0)
        .Reference(3)
        .SystemClassWithMembersAndTypes(3, kListChain, ListMembers("Pemlo.Tests.Chain[]"))
        .Reference(4)
        .Int32(1)
        .Int32(0)
        .BinaryArray(4, 1, B::Class("", "Pemlo.Tests.Chain", 2))
        .Reference(1)
        .End()
        .Get();
}

// The first cases break the format itself and are refused whatever the root type; those after the
// inner remark parse and fail only when bound to the record. Many streams stop right after the
// damaged part, because the reader has to refuse there instead of going on to an end record.
const RefusalCase kRefusals[] = {
    {"Empty", [] { return std::vector<std::uint8_t>{}; }, ReadAs::Tiny, "the file is empty"},
    {"NoHeader", [] { return B().Library(2, kApp).End().Get(); }, ReadAs::Tiny,
     "does not start with a header"},
    {"OtherVersion",
     [] {
         // The header is written field by field to set its version: root id 1, header id -1, then
         // major 2 and minor 0, which the message shows as 2.0.
         return B()
             .Record(Kavri::NrbfRecordType::SerializedStreamHeader)
             .Int32(1)
             .Int32(-1)
             .Int32(2)
             .Int32(0)
             .End()
             .Get();
     },
     ReadAs::Tiny, "unsupported stream version 2.0"},
    {"NoEndRecord", [] { return TinyStart().Int32(1).Null().Byte(0).Get(); }, ReadAs::Tiny,
     "before its end record"},
    {"StringLongerThanTheFile",
     [] {
         // The string's length is stored seven bits at a time, lowest first, with the top bit
         // marking that more follows. 0xE8 gives 104 and 0x07 gives 7 times 128, or 896, together
         // 1000, while only the two letters remain.
         return TinyStart()
             .Int32(1)
             .Record(Kavri::NrbfRecordType::BinaryObjectString)
             .Int32(3)
             .Byte(0xE8)
             .Byte(0x07)
             .Bytes({'h', 'i'})
             .Get();
     },
     ReadAs::Tiny, "a string of 1000 bytes is longer than the 2 bytes left"},
    {"StringLengthBadlyEncoded",
     [] {
         // Four bytes with the top bit set carry 28 bits, and the fifth adds seven more, which is
         // beyond what a 32-bit length can hold.
         return TinyStart()
             .Int32(1)
             .Record(Kavri::NrbfRecordType::BinaryObjectString)
             .Int32(3)
             .Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})
             .Get();
     },
     ReadAs::Tiny, "badly encoded"},
    {"MemberCountBeyondTheFile",
     [] {
         // Claims 2147483647 members with nothing behind them. The count is measured against the
         // bytes that remain, so it cannot set the size of an allocation.
         return B()
             .Header(1)
             .Library(2, kApp)
             .Record(Kavri::NrbfRecordType::ClassWithMembersAndTypes)
             .Int32(1)
             .Text("Pemlo.Tiny")
             .Int32(0x7FFFFFFF)
             .Get();
     },
     ReadAs::Tiny, "a count of 2147483647 is more than the"},
    {"NegativeCount",
     [] {
         // The integer, the string and the flag complete the root, so the array that follows
         // stands on its own, and its length of -1 is the only fault.
         return TinyStart()
             .Int32(1)
             .ObjectString(3, "x")
             .Byte(0)
             .Record(Kavri::NrbfRecordType::ArraySingleObject)
             .Int32(4)
             .Int32(-1)
             .Get();
     },
     ReadAs::Tiny, "negative count -1"},
    {"PrimitiveArrayLongerThanTheFile",
     [] { return HighScoresOf(1000000000).Int32(1).End().Get(); }, ReadAs::Scores,
     "an array of 1000000000 values is longer than"},
    {"ArrayOfMoreThanTwoBillionElements",
     [] {
         // Two dimensions of 65536 make 2^32 elements. In 32-bit arithmetic that product wraps to
         // 0 and would look like an empty array, so the size has to be worked out in a wider type.
         return ScoresStart()
             .Reference(3)
             .Null()
             .Null()
             .Record(Kavri::NrbfRecordType::BinaryArray)
             .Int32(3)
             .Byte(static_cast<std::uint8_t>(Kavri::NrbfArrayShape::Rectangular))
             .Int32(2)
             .Int32(65536)
             .Int32(65536)
             .Byte(0)
             .Byte(8)
             .End()
             .Get();
     },
     ReadAs::Scores, "more than 2^31 elements"},
    {"NullRunOverrunsItsArray", [] { return ObjectArrayAsLists(3).NullMultiple(1000).End().Get(); },
     ReadAs::Scores, "a run of nulls overruns its array"},
    {"EmptyNullRun", [] { return ObjectArrayAsLists(3).NullMultiple256(0).End().Get(); },
     ReadAs::Scores, "a run of 0 nulls"},
    {"NullRunOutsideAnArray", [] { return TinyStart().Int32(1).NullMultiple256(2).Get(); },
     ReadAs::Tiny, "unexpected record type 13"},
    {"UnknownRecordType", [] { return TinyStart().Int32(1).Byte(0x7F).Get(); }, ReadAs::Tiny,
     "unexpected record type 127"},
    {"UndeclaredLibrary",
     [] { return B().Header(1).ClassWithMembersAndTypes(1, "Pemlo.Tiny", TinyMembers(), 9).Get(); },
     ReadAs::Tiny, "library 9 was not declared"},
    {"LibraryDeclaredTwice", [] { return B().Header(1).Library(2, "a").Library(2, "b").Get(); },
     ReadAs::Tiny, "library id 2 is declared twice"},
    {"UndeclaredMetadata", [] { return B().Header(1).ClassWithId(1, 99).Get(); }, ReadAs::Tiny,
     "class metadata 99 was not declared"},
    {"ObjectIdUsedTwice",
     [] { return TinyStart().Int32(1).ObjectString(1, "same id as the root").Byte(0).End().Get(); },
     ReadAs::Tiny, "object id 1 is used twice"},
    {"DanglingReference", [] { return TinyStart().Int32(1).Reference(77).Byte(0).End().Get(); },
     ReadAs::Tiny, "names object 77, which the stream does not hold"},
    {"RootMissing",
     [] {
         // The header names object 5 as the root, but the only object in the stream is 1. The
         // class has no members, so no values follow it.
         return B()
             .Header(5)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(1, "Pemlo.Tiny", {}, 2)
             .End()
             .Get();
     },
     ReadAs::Tiny, "the root object 5 is missing"},
    {"RootIsAString", [] { return B().Header(1).ObjectString(1, "text").End().Get(); },
     ReadAs::Tiny, "the root object 1 is not a class record"},
    {"MemberNamedTwice",
     [] {
         // Both members have a value, so the stream is complete and only the repeated name is
         // wrong.
         return B()
             .Header(1)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(1, "Pemlo.Tiny", {Int32Member("a"), Int32Member("a")}, 2)
             .Int32(1)
             .Int32(2)
             .End()
             .Get();
     },
     ReadAs::Tiny, "names member a twice"},
    {"InvalidUtf8", [] { return TinyStart().Int32(1).ObjectString(3, "\xC3\x28").Byte(0).Get(); },
     ReadAs::Tiny, "not valid UTF-8"},
    {"BooleanOutOfRange", [] { return TinyStart().Int32(1).Null().Byte(2).End().Get(); },
     ReadAs::Tiny, "a boolean holds 2"},
    {"UnknownMemberType",
     [] {
         // Written piece by piece up to the type byte of the one member, where 9 stands in place
         // of a known member type.
         return B()
             .Header(1)
             .Library(2, kApp)
             .Record(Kavri::NrbfRecordType::ClassWithMembersAndTypes)
             .Int32(1)
             .Text("Pemlo.Tiny")
             .Int32(1)
             .Text("a")
             .Byte(9)
             .Get();
     },
     ReadAs::Tiny, "unknown member type 9"},
    {"UnknownPrimitiveType",
     [] {
         // A string is a member type of its own, as B::String declares it. Given as the primitive
         // type of a member, its number 18 is not accepted.
         return B()
             .Header(1)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(1, "Pemlo.Tiny", {B::Primitive("a", NrbfPrimitive::String)},
                                       2)
             .Get();
     },
     ReadAs::Tiny, "unknown primitive type 18"},
    {"InlineNestingTooDeep", [] { return DeepInlineNesting(100); }, ReadAs::Tiny,
     "records nest deeper than 64 levels"},
    // Streams that parse but do not fit the record.
    {"AnotherClass",
     [] {
         // Has the same members as Tiny and valid values for them, so the class name is all that
         // differs.
         return B()
             .Header(1)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(1, "Pemlo.Other", TinyMembers(), 2)
             .Int32(1)
             .Null()
             .Byte(0)
             .End()
             .Get();
     },
     ReadAs::Tiny, "expected class Pemlo.Tiny, found class Pemlo.Other"},
    {"MemberOfAnotherType",
     [] {
         // The text "5" could be parsed as a number, but no conversion is attempted between a
         // string and an integer member.
         return B()
             .Header(1)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(1, "Pemlo.Tiny", {B::String("a")}, 2)
             .ObjectString(3, "5")
             .End()
             .Get();
     },
     ReadAs::Tiny, "a: expected an integer, found a string"},
    {"IntegerTooLargeForTheMember",
     [] {
         // The largest value the 32-bit member can hold is 2147483647. Cutting 5000000000 down to
         // fit would give 705032704, so it is refused instead.
         return B()
             .Header(1)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(1, "Pemlo.Tiny", {B::Primitive("a", NrbfPrimitive::Int64)},
                                       2)
             .Int64(5000000000LL)
             .End()
             .Get();
     },
     ReadAs::Tiny, "a: the stored value does not fit"},
    {"FixedArrayOfAnotherLength", [] { return HighScoresOf(2).Int32(1).Int32(2).End().Get(); },
     ReadAs::Scores, "highScore: an array has another length than this member's"},
    {"ListCountsMoreThanItsArray",
     [] { return ListsOverAnArray(10, 2).NullMultiple256(2).End().Get(); }, ReadAs::Scores,
     "lists: a collection counts more items than its array holds"},
    {"ListHoldingItself", [] { return ListsOverAnArray(1, 1).Reference(3).End().Get(); },
     ReadAs::Scores, "a record refers back to itself"},
    {"ChainLeadingBackToTheRoot", ChainBackToTheRoot, ReadAs::Chain,
     "next: a record refers back to itself"},
    {"DictionaryWithTheSameKeyTwice",
     [] {
         // The dictionary is object 3 and its pairs sit in array 4, written in place under the ids
         // -5 and -6. The second pair reuses the class layout of the first by naming -5. Both have
         // key 1, with values 10 and 20, and the reader refuses them rather than choosing one.
         B builder = ScoresStart();
         builder.Null()
             .Reference(3)
             .Null()
             .SystemClassWithMembersAndTypes(3, kIntDictionary,
                                             {Int32Member("Version"), B::Object("Comparer"),
                                              Int32Member("HashSize"),
                                              B::SystemClass("KeyValuePairs", kIntPair + "[]")})
             .Int32(0)
             .Null()
             .Int32(3)
             .Reference(4)
             .BinaryArray(4, 2, B::SystemClass("", kIntPair))
             .SystemClassWithMembersAndTypes(-5, kIntPair,
                                             {Int32Member("key"), Int32Member("value")})
             .Int32(1)
             .Int32(10)
             .ClassWithId(-6, -5)
             .Int32(1)
             .Int32(20);
         return builder.End().Get();
     },
     ReadAs::Scores, "table: a dictionary holds the same key twice"},
    {"SharedDataReadTooManyTimes", [] { return SharedListBlowUp(3000, 3000); }, ReadAs::Scores,
     "the stream refers to the same data too many times"},
};

// Carries no state of its own; the case comes from the table through GetParam.
class NrbfRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(NrbfRefusal, IsRefusedWithItsReason) {
    const std::vector<std::uint8_t> bytes = GetParam().stream();
    std::string error;
    bool read = false;
    // Only whether a value came back is kept, because the three types have nothing else in common.
    switch (GetParam().readAs) {
    case ReadAs::Tiny:
        read = NrbfSerializer::Read<Tiny>(bytes, error).has_value();
        break;
    case ReadAs::Scores:
        read = NrbfSerializer::Read<Scores>(bytes, error).has_value();
        break;
    case ReadAs::Chain:
        read = NrbfSerializer::Read<Chain>(bytes, error).has_value();
        break;
    }
    EXPECT_FALSE(read);
    // A failed read is not enough. A stream refused for another reason than its case intends fails
    // here, and the actual message is printed.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Names each test after its case, so a failure shows for example DanglingReference instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Streams, NrbfRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfRefusal, SharingWithinTheBudgetIsRead) {
    std::string error;
    // The counterpart to the refused 3000 by 3000 stream: 3 references to a list of 4 integers
    // give 12 values, so sharing as such is allowed. Each reference yields an equal list of its
    // own.
    const auto scores = NrbfSerializer::Read<Scores>(SharedListBlowUp(3, 4), error);
    ASSERT_TRUE(scores) << error;
    EXPECT_EQ(scores->lists, (std::vector<std::vector<std::int32_t>>(3, {0, 1, 2, 3})));
}

TEST(NrbfRefusal, EveryTruncationIsRefused) {
    for (const std::vector<std::uint8_t>& whole :
         {HandmadeStream(), NrbfSerializer::Write(FullRecord())}) {
        const bool handmade = whole == HandmadeStream();
        // The length stays below the full size, so the complete stream is never among the parts,
        // while the empty one is. The handmade stream is cut at each byte and the other at every
        // third, which keeps the number of reads down.
        for (std::size_t length = 0; length < whole.size(); length += handmade ? 1 : 3) {
            const std::span<const std::uint8_t> part(whole.data(), length);
            std::string error;
            const bool read = handmade ? NrbfSerializer::Read<Handmade>(part, error).has_value()
                                       : NrbfSerializer::Read<AllKinds>(part, error).has_value();
            EXPECT_FALSE(read) << "a stream cut at byte " << length << " was read";
            // A refusal without a message would leave the caller with nothing to report, so both
            // are required.
            EXPECT_FALSE(error.empty());
        }
    }
}

// Any single damaged byte either still reads or is refused; it never crashes or hangs.
TEST(NrbfRefusal, DamagedBytesNeverCrash) {
    const std::vector<std::uint8_t> whole = HandmadeStream();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        for (const std::uint8_t damage :
             {std::uint8_t{0xFF}, std::uint8_t{0x80}, std::uint8_t{0}}) {
            // Starts from a fresh copy each time, so exactly one position is overwritten and
            // damage does not add up. Where the byte already has that value, the stream is
            // unchanged and simply reads.
            std::vector<std::uint8_t> bytes = whole;
            bytes[i] = damage;
            std::string error;
            const auto record = NrbfSerializer::Read<Handmade>(bytes, error);
            // Some damage only alters a value and cannot be noticed, so a successful read is
            // accepted. What is ruled out is a failure without a reason.
            EXPECT_TRUE(record || !error.empty());
        }
    }
}

} // namespace
} // namespace StorageTests
