// The exact bytes the writer lays out for each collection form, stated record by record.
#include "framework/storage/NrbfSerializer.h"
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

const std::string kApp(Kavri::kNrbfAppLibrary);
const std::string kCore(Kavri::kNrbfSystemCoreLibrary);
const std::string kInt32 = "System.Int32, " + std::string(Kavri::kNrbfSystemLibrary);
const std::string kInt64 = "System.Int64, " + std::string(Kavri::kNrbfSystemLibrary);
// Uses kApp, so it must stay below it: constants in one source file are initialised from top to
// bottom.
const std::string kEKind = "Pemlo.EKind, " + kApp;

// One member of each simple kind: a number, a string, a property and an optional left empty.
struct Plain {
    std::int32_t a = 5;
    std::string s = "hi";
    bool flag = true;
    std::optional<std::string> none;
    // A function-local static, so the table is built once, on first use. The order of the entries
    // is the order in which the members are written.
    static const Kavri::StoredClass<Plain>& Stored() {
        static const Kavri::StoredClass<Plain> stored(
            "Pemlo.Plain",
            {Kavri::Member("a", &Plain::a), Kavri::Member("s", &Plain::s),
             Kavri::Property("flag", &Plain::flag), Kavri::Member("none", &Plain::none)});
        return stored;
    }
};

// A single element, so that the unused slots of the list's backing array show up in the bytes.
struct WithList {
    std::vector<std::int32_t> values = {7};
    static const Kavri::StoredClass<WithList>& Stored() {
        static const Kavri::StoredClass<WithList> stored(
            "Pemlo.WithList", {Kavri::Member("values", &WithList::values)});
        return stored;
    }
};

// An enum key with a 64-bit value: the key has to be written as an object of its own class, while
// the value stays a bare number.
struct WithDictionary {
    std::map<EKind, std::int64_t> sizes = {{EKind::FIRST, 9}};
    static const Kavri::StoredClass<WithDictionary>& Stored() {
        static const Kavri::StoredClass<WithDictionary> stored(
            "Pemlo.WithDictionary", {Kavri::Member("sizes", &WithDictionary::sizes)});
        return stored;
    }
};

// Its collection type comes from a second library, which shifts the ids of all objects after it.
struct WithSet {
    std::set<std::int32_t> indexes = {4};
    static const Kavri::StoredClass<WithSet>& Stored() {
        static const Kavri::StoredClass<WithSet> stored(
            "Pemlo.WithSet", {Kavri::Member("indexes", &WithSet::indexes)});
        return stored;
    }
};

// Two empty collections that need the same comparer class, which shows both the shortened layouts
// and the reuse of a class description.
struct WithEmptyCollections {
    std::map<std::int32_t, std::int32_t> table;
    std::set<std::int32_t> set;
    static const Kavri::StoredClass<WithEmptyCollections>& Stored() {
        static const Kavri::StoredClass<WithEmptyCollections> stored(
            "Pemlo.WithEmptyCollections", {Kavri::Member("table", &WithEmptyCollections::table),
                                           Kavri::Member("set", &WithEmptyCollections::set)});
        return stored;
    }
};

// write and expected are functions, so nothing is serialised while the table is being initialised;
// the work is done inside the running test, where the case name identifies a failure.
struct LayoutCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> write;
    std::function<std::vector<std::uint8_t>()> expected;
};

// Generic type names hold their argument's full name, library included, within double brackets.
// The text must match the writer's to the character, since it is part of the compared bytes.
const std::string kListInt = "System.Collections.Generic.List`1[[" + kInt32 + "]]";
const std::string kDictionary =
    "System.Collections.Generic.Dictionary`2[[" + kEKind + "],[" + kInt64 + "]]";
const std::string kPair =
    "System.Collections.Generic.KeyValuePair`2[[" + kEKind + "],[" + kInt64 + "]]";
// Enum keys take this comparer and plain integers the generic one below; the class name in the
// stream depends on the key type.
const std::string kEnumComparer =
    "System.Collections.Generic.ObjectEqualityComparer`1[[" + kEKind + "]]";
const std::string kIntComparer =
    "System.Collections.Generic.GenericEqualityComparer`1[[" + kInt32 + "]]";
const std::string kSet = "System.Collections.Generic.HashSet`1[[" + kInt32 + "]]";
const std::string kIntDictionary =
    "System.Collections.Generic.Dictionary`2[[" + kInt32 + "],[" + kInt32 + "]]";

// Objects and libraries draw on one run of ids: the root is 1 and the application library 2, so
// the first further object gets 3, or 4 if a second library is named.
const LayoutCase kLayoutCases[] = {
    {"PrimitivesStringsAndNullInline", [] { return NrbfSerializer::Write(Plain{}); },
     [] {
         // Values follow the description in member order: 5, the string as object 3 on the spot,
         // one byte for true, and a null record for the empty optional. The property appears under
         // its backing field name, not as "flag".
         return B()
             .Header(1)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(
                 1, "Pemlo.Plain",
                 {B::Primitive("a", NrbfPrimitive::Int32), B::String("s"),
                  B::Primitive("<flag>k__BackingField", NrbfPrimitive::Boolean), B::String("none")},
                 2)
             .Int32(5)
             .ObjectString(3, "hi")
             .Byte(1)
             .Null()
             .End()
             .Get();
     }},
    {"ListWithBackingArrayOfFourAndSizeAndVersion",
     [] { return NrbfSerializer::Write(WithList{}); },
     [] {
         // The root holds only a reference; the list follows as object 3 and its array as object
         // 4. One element gives _size 1 and _version 1, but the array has four slots, so 7 is
         // followed by three zeros.
         return B()
             .Header(1)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(1, "Pemlo.WithList", {B::SystemClass("values", kListInt)}, 2)
             .Reference(3)
             .SystemClassWithMembersAndTypes(3, kListInt,
                                             {B::PrimitiveArray("_items", NrbfPrimitive::Int32),
                                              B::Primitive("_size", NrbfPrimitive::Int32),
                                              B::Primitive("_version", NrbfPrimitive::Int32)})
             .Reference(4)
             .Int32(1)
             .Int32(1)
             .ArraySinglePrimitive(4, 4, NrbfPrimitive::Int32)
             .Int32(7)
             .Int32(0)
             .Int32(0)
             .Int32(0)
             .End()
             .Get();
     }},
    {"DictionaryWithComparerAndPairsOfBoxedEnumKeys",
     [] { return NrbfSerializer::Write(WithDictionary{}); },
     [] {
         // One entry gives Version 1 and HashSize 3. The comparer is object 4 and has no members,
         // and the pairs are array 5. The pair and its enum key are values written in place, so
         // they take the next ids with a minus sign, -6 and -7. The key's 1 belongs to the enum
         // record and the 9 to the pair around it.
         return B()
             .Header(1)
             .Library(2, kApp)
             .ClassWithMembersAndTypes(1, "Pemlo.WithDictionary",
                                       {B::SystemClass("sizes", kDictionary)}, 2)
             .Reference(3)
             .SystemClassWithMembersAndTypes(3, kDictionary,
                                             {B::Primitive("Version", NrbfPrimitive::Int32),
                                              B::SystemClass("Comparer", kEnumComparer),
                                              B::Primitive("HashSize", NrbfPrimitive::Int32),
                                              B::SystemClass("KeyValuePairs", kPair + "[]")})
             .Int32(1)
             .Reference(4)
             .Int32(3)
             .Reference(5)
             .SystemClassWithMembersAndTypes(4, kEnumComparer, {})
             .BinaryArray(5, 1, B::SystemClass("", kPair))
             .SystemClassWithMembersAndTypes(
                 -6, kPair,
                 {B::Class("key", "Pemlo.EKind", 2), B::Primitive("value", NrbfPrimitive::Int64)})
             .ClassWithMembersAndTypes(-7, "Pemlo.EKind",
                                       {B::Primitive("value__", NrbfPrimitive::Int32)}, 2)
             .Int32(1)
             .Int64(9)
             .End()
             .Get();
     }},
    {"HashSetFromTheCoreLibrary", [] { return NrbfSerializer::Write(WithSet{}); },
     [] {
         // The core library takes id 3, so the set is object 4, its comparer 5 and its elements 6.
         // The set is described with a library id, whereas its comparer is a system class without
         // one. One element gives Capacity 3, yet the element array has length 1: unlike the
         // list's, it is not padded.
         return B()
             .Header(1)
             .Library(2, kApp)
             .Library(3, kCore)
             .ClassWithMembersAndTypes(1, "Pemlo.WithSet", {B::Class("indexes", kSet, 3)}, 2)
             .Reference(4)
             .ClassWithMembersAndTypes(4, kSet,
                                       {B::Primitive("Version", NrbfPrimitive::Int32),
                                        B::SystemClass("Comparer", kIntComparer),
                                        B::Primitive("Capacity", NrbfPrimitive::Int32),
                                        B::PrimitiveArray("Elements", NrbfPrimitive::Int32)},
                                       3)
             .Int32(1)
             .Reference(5)
             .Int32(3)
             .Reference(6)
             .SystemClassWithMembersAndTypes(5, kIntComparer, {})
             .ArraySinglePrimitive(6, 1, NrbfPrimitive::Int32)
             .Int32(4)
             .End()
             .Get();
     }},
    {"EmptyCollectionsHaveNoBucketsAndNoElements",
     [] { return NrbfSerializer::Write(WithEmptyCollections{}); },
     [] {
         // With nothing stored, Version and the bucket count are 0 and the KeyValuePairs and
         // Elements members are missing from the descriptions altogether. The table (4) and the
         // set (5) come first and their comparers (6 and 7) after them, so objects are written in
         // the order they were referred to. Comparer 7 has the same class as 6 and only points
         // back to its description.
         return B()
             .Header(1)
             .Library(2, kApp)
             .Library(3, kCore)
             .ClassWithMembersAndTypes(
                 1, "Pemlo.WithEmptyCollections",
                 {B::SystemClass("table", kIntDictionary), B::Class("set", kSet, 3)}, 2)
             .Reference(4)
             .Reference(5)
             .SystemClassWithMembersAndTypes(4, kIntDictionary,
                                             {B::Primitive("Version", NrbfPrimitive::Int32),
                                              B::SystemClass("Comparer", kIntComparer),
                                              B::Primitive("HashSize", NrbfPrimitive::Int32)})
             .Int32(0)
             .Reference(6)
             .Int32(0)
             .ClassWithMembersAndTypes(5, kSet,
                                       {B::Primitive("Version", NrbfPrimitive::Int32),
                                        B::SystemClass("Comparer", kIntComparer),
                                        B::Primitive("Capacity", NrbfPrimitive::Int32)},
                                       3)
             .Int32(0)
             .Reference(7)
             .Int32(0)
             .SystemClassWithMembersAndTypes(6, kIntComparer, {})
             .ClassWithId(7, 6)
             .End()
             .Get();
     }},
};

class NrbfLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Compares whole streams byte for byte, so a changed id, order or type name fails as surely as a
// changed value.
TEST_P(NrbfLayoutTest, WritesTheSerialisersRecords) {
    EXPECT_EQ(GetParam().write(), GetParam().expected());
}

// gtest accepts only letters, digits and underscores in these names, and each must be unique in
// the suite.
INSTANTIATE_TEST_SUITE_P(Forms, NrbfLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Collections of records: one metadata record per class, then references to it.
TEST(NrbfLayout, RepeatedClassesReuseTheirMetadata) {
    // Reads the bytes back with the parser instead of stating them, since here only the
    // descriptions and their order matter.
    const std::vector<std::uint8_t> bytes = NrbfSerializer::Write(FullRecord());
    std::string error;
    const auto graph = Kavri::NrbfReader::Parse(bytes, error);
    ASSERT_TRUE(graph) << error;
    // A repeated description would show up as a second entry of the same name in the parsed graph.
    int stickerMetas = 0;
    for (const auto& meta : graph->metas) {
        stickerMetas += meta.name == "Pemlo.ColoringGame.ColoringStickersData" ? 1 : 0;
    }
    EXPECT_EQ(stickerMetas, 1);

    // The root is an index into the nodes, and its node holds an index into the metas. std::get
    // throws if the root is not a class node.
    const auto& root = graph->metas[std::get<Kavri::NrbfClassNode>(graph->nodes[graph->root]).meta];
    // Must be an ASSERT: the loop below uses one index for both lists, and a shorter table would
    // be read past its end.
    ASSERT_EQ(root.memberNames.size(), AllKinds::Stored().Members().size());
    for (std::size_t i = 0; i < root.memberNames.size(); ++i) {
        EXPECT_EQ(root.memberNames[i], AllKinds::Stored().Members()[i].name);
    }
    // Position 9 ties this check to the member order of AllKinds; inserting a member before the
    // volume property moves it.
    EXPECT_EQ(root.memberNames[9], "<volume>k__BackingField");
    // The end marker is a single byte, and nothing may follow it.
    EXPECT_EQ(bytes.back(), static_cast<std::uint8_t>(Kavri::NrbfRecordType::MessageEnd));
}

TEST(NrbfLayout, LibraryNameOfARecordIsItsOwn) {
    // Passes a library name as the last argument of its table; the other records in this file
    // leave it out and get the application library.
    struct Elsewhere {
        std::int32_t a = 1;
        static const Kavri::StoredClass<Elsewhere>& Stored() {
            static const Kavri::StoredClass<Elsewhere> stored(
                "Other.Elsewhere", {Kavri::Member("a", &Elsewhere::a)}, Kavri::StoredForm::Class,
                "OtherLib, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
            return stored;
        }
    };
    // The record's own library takes id 2, the place the application library has elsewhere, and
    // the application library is not written at all.
    const auto expected =
        B().Header(1)
            .Library(2, "OtherLib, Version=1.2.3.4, Culture=neutral, "
                        "PublicKeyToken=null")
            .ClassWithMembersAndTypes(1, "Other.Elsewhere",
                                      {B::Primitive("a", NrbfPrimitive::Int32)}, 2)
            .Int32(1)
            .End()
            .Get();
    EXPECT_EQ(NrbfSerializer::Write(Elsewhere{}), expected);
}

} // namespace
} // namespace StorageTests
