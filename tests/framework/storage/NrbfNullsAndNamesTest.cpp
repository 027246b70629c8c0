/*
 * Checks how a stored object graph is read back when references are null and when generic class
 * names differ. Nullable and Strict describe one stored class with two C++ shapes, so bytes
 * written from the first can be read into the second and only the handling of null decides the
 * outcome. Ids does the same for collections by changing just the element type. The name tests
 * call the binder's WithoutLibraries directly, then read a hand-built stream whose list carries
 * library details in its type name.
 */
#include "framework/storage/NrbfSerializer.h"
#include "tests/framework/storage/NrbfStreamBuilder.h"
#include "tests/framework/storage/StorageTestRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace StorageTests {
namespace {

using Kavri::NrbfSerializer;

// Every member may be null: what the platform writes for members it never set.
struct Nullable {
    std::optional<Sticker> record;
    std::optional<std::vector<std::int32_t>> list;
    std::optional<Kavri::StoredArray<std::int32_t>> array;
    std::optional<std::map<std::int32_t, std::int32_t>> dictionary;
    std::optional<std::set<std::int32_t>> set;
    // The vector itself is not optional, only its elements are, so this member covers a null
    // inside a list rather than a null list.
    std::vector<std::optional<Sticker>> items;

    static const Kavri::StoredClass<Nullable>& Stored() {
        using Kavri::Member;
        // Built once, on the first call. The stored name and the member names must stay equal to
        // those in Strict, because the refusal test writes this type and reads the other.
        static const Kavri::StoredClass<Nullable> stored(
            "Pemlo.Tests.Holder",
            {Member("record", &Nullable::record), Member("list", &Nullable::list),
             Member("array", &Nullable::array), Member("dictionary", &Nullable::dictionary),
             Member("set", &Nullable::set), Member("items", &Nullable::items)});
        return stored;
    }
};

// The same class with members that cannot hold a null.
struct Strict {
    Sticker record;
    std::vector<std::int32_t> list;
    Kavri::StoredArray<std::int32_t> array;
    std::map<std::int32_t, std::int32_t> dictionary;
    std::set<std::int32_t> set;
    std::vector<Sticker> items;

    static const Kavri::StoredClass<Strict>& Stored() {
        using Kavri::Member;
        // Uses the same class and member names as Nullable. With another name the read would fail
        // on the class before it reached a null, and the test would no longer check nulls.
        static const Kavri::StoredClass<Strict> stored(
            "Pemlo.Tests.Holder",
            {Member("record", &Strict::record), Member("list", &Strict::list),
             Member("array", &Strict::array), Member("dictionary", &Strict::dictionary),
             Member("set", &Strict::set), Member("items", &Strict::items)});
        return stored;
    }
};

// Gives each member a value, so a case that clears one member produces a stream with exactly one
// null in it.
Nullable AllSet() {
    Nullable full;
    full.record = MakeSticker(1);
    full.list = std::vector<std::int32_t>{1, 2};
    full.array = Kavri::StoredArray<std::int32_t>{3};
    full.dictionary = std::map<std::int32_t, std::int32_t>{{4, 5}};
    full.set = std::set<std::int32_t>{6};
    full.items = {MakeSticker(2)};
    return full;
}

TEST(NrbfNulls, StayNullAndAreWrittenBackAsNull) {
    // The five optional members are left empty by default construction. The list puts its null
    // between two stickers, so a dropped element would show up both in the size and in the
    // position of sticker 4.
    Nullable nulls;
    nulls.items = {MakeSticker(3), std::nullopt, MakeSticker(4)};
    const std::vector<std::uint8_t> bytes = NrbfSerializer::Write(nulls);
    std::string error;
    const std::optional<Nullable> back = NrbfSerializer::Read<Nullable>(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->record);
    EXPECT_FALSE(back->list);
    EXPECT_FALSE(back->array);
    EXPECT_FALSE(back->dictionary);
    EXPECT_FALSE(back->set);
    ASSERT_EQ(back->items.size(), 3u);
    EXPECT_FALSE(back->items[1]) << "a null inside a list stays null";
    EXPECT_EQ(back->items[2], MakeSticker(4));
    // Comparing the bytes catches what the checks above cannot: an empty collection put in place
    // of a null would change the second stream.
    EXPECT_EQ(NrbfSerializer::Write(*back), bytes) << "nothing that was not there is written";
}

// A null read into a member that cannot hold one is refused, never made up as a default.
TEST(NrbfNulls, AreRefusedWhereTheMemberCannotHoldOne) {
    struct Case {
        const char* member;
        // Makes one member null. The items case appends an empty element instead of resetting, so
        // its list becomes sticker 2 followed by a null, and the reason names a record, not a
        // list.
        std::function<void(Nullable&)> clear;
        const char* reason;
    };
    const Case cases[] = {
        {"record", [](Nullable& n) { n.record.reset(); }, "a null record"},
        {"list", [](Nullable& n) { n.list.reset(); }, "a null list"},
        {"array", [](Nullable& n) { n.array.reset(); }, "a null array"},
        {"dictionary", [](Nullable& n) { n.dictionary.reset(); }, "a null dictionary"},
        {"set", [](Nullable& n) { n.set.reset(); }, "a null set"},
        {"items", [](Nullable& n) { n.items.emplace_back(); }, "a null record"},
    };
    std::string error;
    // The full record must read as Strict first. This shows that the refusals below come from the
    // null and not from some other mismatch between the two types.
    ASSERT_TRUE(NrbfSerializer::Read<Strict>(NrbfSerializer::Write(AllSet()), error)) << error;
    for (const Case& c : cases) {
        Nullable record = AllSet();
        c.clear(record);
        // Emptied for each case so that a message left by the previous one cannot satisfy the
        // search below.
        error.clear();
        EXPECT_FALSE(NrbfSerializer::Read<Strict>(NrbfSerializer::Write(record), error))
            << c.member;
        // The message has to name the member as well as the cause, for instance "list: a null
        // list". It is searched for as a part, so the reader may put a longer path before it.
        EXPECT_NE(error.find(std::string(c.member) + ": " + c.reason), std::string::npos) << error;
    }
}

template <typename T>
struct Ids {
    // Listed first in Stored as well, which is why the mismatch test expects its message to speak
    // of HashSet.
    std::set<T> ids;
    std::vector<T> list;
    std::map<T, std::int32_t> table;
    static const Kavri::StoredClass<Ids>& Stored() {
        static const Kavri::StoredClass<Ids> stored(
            "Pemlo.Tests.Ids", {Kavri::Member("ids", &Ids::ids), Kavri::Member("list", &Ids::list),
                                Kavri::Member("table", &Ids::table)});
        return stored;
    }
};

// A collection of another element type does not bind, even when its values would fit.
TEST(NrbfGenericNames, AreComparedWholeWithTheirElementTypes) {
    Ids<std::int64_t> wide;
    // The values 1 to 5 would all fit in 32 bits, so a refusal can only come from the element type
    // in the class name.
    wide.ids = {1, 2};
    wide.list = {3};
    wide.table = {{4, 5}};
    std::string error;
    EXPECT_FALSE(NrbfSerializer::Read<Ids<std::int32_t>>(NrbfSerializer::Write(wide), error));
    EXPECT_NE(error.find("expected class System.Collections.Generic.HashSet`1[[System.Int32"),
              std::string::npos)
        << error;
    for (const char* member : {"list", "table"}) {
        Ids<std::int64_t> one;
        if (std::string(member) == "list") {
            one.list = {3};
        } else {
            one.table = {{4, 5}};
        }
        std::vector<std::uint8_t> bytes = NrbfSerializer::Write(one);
        error.clear();
        EXPECT_FALSE(NrbfSerializer::Read<Ids<std::int32_t>>(bytes, error)) << member;
    }
}

TEST(NrbfGenericNames, IgnoreTheArgumentsLibraryVersions) {
    using Kavri::NrbfBinder;
    // Each type argument keeps its name and loses everything from its first comma on, so
    // "[Pemlo.EMiniGame, Assembly-CSharp, ...]" becomes "[Pemlo.EMiniGame]". The comma between the
    // two arguments has to survive.
    EXPECT_EQ(NrbfBinder::WithoutLibraries(
                  "System.Collections.Generic.Dictionary`2[[Pemlo.EMiniGame, Assembly-CSharp, "
                  "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null],[System.Int64, "
                  "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]"),
              "System.Collections.Generic.Dictionary`2[[Pemlo.EMiniGame],[System.Int64]]");
    // With nesting, both the inner and the outer argument lose their library, and the brackets
    // must still pair up: two lists leave four closing brackets.
    EXPECT_EQ(NrbfBinder::WithoutLibraries(
                  "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System."
                  "Int32, mscorlib]], mscorlib]]"),
              "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System."
              "Int32]]]]");
    // An array suffix after the arguments belongs to the type and is kept.
    EXPECT_EQ(NrbfBinder::WithoutLibraries("System.Collections.Generic.KeyValuePair`2[[A, x],[B, "
                                           "y]][]"),
              "System.Collections.Generic.KeyValuePair`2[[A],[B]][]");
    EXPECT_EQ(NrbfBinder::WithoutLibraries("Pemlo.EMiniGame[]"), "Pemlo.EMiniGame[]");
    // These names give no result rather than a half-cut one: a closing bracket too few, one too
    // many, a bracket inside the library part, and a name that ends within its argument.
    for (const char* bad : {"List`1[[A, x]", "List`1[[A, x]]]", "List`1[[A, [x]]]", "List`1[[A"}) {
        EXPECT_EQ(NrbfBinder::WithoutLibraries(bad), std::nullopt) << bad;
    }

    // A list that another runtime version wrote reads.
    using B = NrbfStreamBuilder;
    const std::string oldInt =
        "System.Int32, mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    // The root holds only a list, so the sets and maps of Ids are absent from the stream. The root
    // refers ahead to object 3, the list, which refers ahead to object 4, its array. The list
    // states a size of 1 over an array of 4 values, 9, 0, 0 and 0.
    const std::vector<std::uint8_t> bytes =
        B().Header(1)
            .Library(2, Kavri::kNrbfAppLibrary)
            .ClassWithMembersAndTypes(
                1, "Pemlo.Tests.Ids",
                {B::SystemClass("list", "System.Collections.Generic.List`1[[" + oldInt + "]]")}, 2)
            .Reference(3)
            .SystemClassWithMembersAndTypes(
                3, "System.Collections.Generic.List`1[[" + oldInt + "]]",
                {B::PrimitiveArray("_items", Kavri::NrbfPrimitive::Int32),
                 B::Primitive("_size", Kavri::NrbfPrimitive::Int32),
                 B::Primitive("_version", Kavri::NrbfPrimitive::Int32)})
            .Reference(4)
            .Int32(1)
            .Int32(1)
            .ArraySinglePrimitive(4, 4, Kavri::NrbfPrimitive::Int32)
            .Int32(9)
            .Int32(0)
            .Int32(0)
            .Int32(0)
            .End()
            .Get();
    std::string error;
    const auto read = NrbfSerializer::Read<Ids<std::int32_t>>(bytes, error);
    ASSERT_TRUE(read) << error;
    // Only the first value counts: the three zeros after it are spare room in the array beyond the
    // list's size.
    EXPECT_EQ(read->list, (std::vector<std::int32_t>{9}));
}

} // namespace
} // namespace StorageTests
