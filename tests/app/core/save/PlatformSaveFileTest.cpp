/*
 * Builds a save file by hand, record by record, and uses it as an independent reference for the
 * serialiser. The first test reads it into SaveData_v01 and checks the values member by member.
 * The second writes that record back, parses both streams into graphs and compares their class
 * tables, then checks that a further read and write gives identical bytes. The type names, library
 * ids and object ids are shared between the parts of the builder function, so a change to one has
 * to be carried through to the places that refer to it.
 */
#include "app/core/save/SaveData_v01.h"
#include "framework/storage/NrbfReader.h"
#include "framework/storage/NrbfSerializer.h"
#include "tests/framework/storage/NrbfStreamBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Pemlo::test {
namespace {

using B = StorageTests::NrbfStreamBuilder;
using Kavri::NrbfPrimitive;

const std::string kApp = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kCore =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kCorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// A type used as a generic argument carries its assembly after a comma, and the generic names
// below put each such argument in brackets of its own.
const std::string kMiniGame = "Pemlo.EMiniGame, " + kApp;
const std::string kVideo = "Pemlo.EVideoName, " + kApp;
const std::string kInt32 = "System.Int32, " + kCorlib;
const std::string kInt64 = "System.Int64, " + kCorlib;
const std::string kGeneric = "System.Collections.Generic.";
// The number after the backquote is the count of type arguments: two for the pair and the
// dictionary, one for the sets and comparers.
const std::string kPair = kGeneric + "KeyValuePair`2[[" + kMiniGame + "],[" + kInt64 + "]]";
const std::string kDictionary = kGeneric + "Dictionary`2[[" + kMiniGame + "],[" + kInt64 + "]]";
const std::string kGameSet = kGeneric + "HashSet`1[[" + kMiniGame + "]]";
const std::string kVideoSet = kGeneric + "HashSet`1[[" + kVideo + "]]";
const std::string kIntSet = kGeneric + "HashSet`1[[" + kInt32 + "]]";
// Enum keys compare through the object comparer (the enum comparer serialises as it).
const std::string kGameComparer = kGeneric + "ObjectEqualityComparer`1[[" + kMiniGame + "]]";
const std::string kVideoComparer = kGeneric + "ObjectEqualityComparer`1[[" + kVideo + "]]";
const std::string kIntComparer = kGeneric + "GenericEqualityComparer`1[[" + kInt32 + "]]";

// Ids do not overlap in this stream: 1 is the root, 2 and 3 are the libraries, and 4 to 19 are the
// objects and strings. Negative ids mark values written in place.
constexpr std::int32_t kAppLib = 2;
constexpr std::int32_t kCoreLib = 3;

B::Member Int32(std::string name) {
    return B::Primitive(std::move(name), NrbfPrimitive::Int32);
}

// Builds a set's member table in the order in which its values must follow: Version, Comparer,
// Capacity and then Elements. Passing nullopt leaves Elements out, so an empty set has a table of
// three members instead of four.
std::vector<B::Member> SetMembers(const std::string& comparer, std::optional<B::Member> elements) {
    std::vector<B::Member> members = {Int32("Version"), B::SystemClass("Comparer", comparer),
                                      Int32("Capacity")};
    if (elements) {
        members.push_back(*elements);
    }
    return members;
}

// The save record as the platform's binary serialiser lays it out, record by record from the
// published format ([MS-NRBF] 2.6 header, 2.6.2 library, 2.3.2.1 class with members and types,
// 2.5.7 object string, 2.5.3 reference, 2.5.4 null, 2.4.3.1 binary array, 2.4.3.3 primitive
// array, 2.3.2.5 class with id, 2.6.3 end), not from our writer: the libraries before the first
// class that names them, the members in declaration order with their runtime types, the
// collections' own members as that runtime's classes write them, one comparer object shared by
// every collection of one key type, empty sets without an Elements member, structs and boxed
// enums in place under negative ids, metadata reused by id.
std::vector<std::uint8_t> PlatformSaveFile() {
    B b;
    b.Header(1).Library(kAppLib, kApp).Library(kCoreLib, kCore);
    // Declares eighteen members. The values that follow carry no names, so their order and types
    // have to match this list exactly; a member added here needs its value at the same position
    // below.
    b.ClassWithMembersAndTypes(
        1, "Pemlo.SaveData_v01",
        {B::SystemClass("m_miniGameMasterlistDict", kDictionary),
         B::Class("m_downloadedMiniGameSet_Offline", kGameSet, kCoreLib),
         B::Class("m_downloadedVideoSet_Offline", kVideoSet, kCoreLib),
         B::Class("m_newMiniGameClickedSet", kGameSet, kCoreLib),
         B::Class("m_newVideoClickedSet", kVideoSet, kCoreLib),
         B::Class("m_newColoringSheetsClickedSet", kIntSet, kCoreLib),
         B::Primitive("<bgmVolume>k__BackingField", NrbfPrimitive::Single),
         B::Primitive("<sfxVolume>k__BackingField", NrbfPrimitive::Single),
         B::Primitive("<videoVolume>k__BackingField", NrbfPrimitive::Single),
         B::Primitive("<voiceoverVolume>k__BackingField", NrbfPrimitive::Single),
         Int32("<lastPlayedMiniGameIndex>k__BackingField"),
         B::Primitive("<dataCollectionAgree>k__BackingField", NrbfPrimitive::Boolean),
         B::String("<appleIDCredential>k__BackingField"),
         B::String("<androidIDCredential>k__BackingField"),
         B::Primitive("<downloadOverWiFi>k__BackingField", NrbfPrimitive::Boolean),
         B::Primitive("<firstTimeInstall>k__BackingField", NrbfPrimitive::Boolean),
         B::String("<gameLanguage>k__BackingField"),
         B::PrimitiveArray("<highScore>k__BackingField", NrbfPrimitive::Int32)},
        kAppLib);
    // One reference for each of the six collections, in member order. The objects themselves come
    // later, so these point forward to ids not yet written.
    b.Reference(4).Reference(5).Reference(6).Reference(7).Reference(8).Reference(9);
    // The four volumes differ from each other, so a reader that swapped two of them would fail the
    // test. They are also exact in binary.
    b.Float(0.25f).Float(0.5f).Float(0.75f).Float(0.125f);
    // The carousel index 2, then one byte for the consent flag, which is false.
    b.Int32(2).Byte(0);
    // The first credential is null and the second is a string in place with id 10. The record must
    // keep null apart from an empty string.
    b.Null().ObjectString(10, "android-7");
    // Download over WiFi is false and the first-install flag is true.
    b.Byte(0).Byte(1);
    b.ObjectString(11, "Spanish");
    // The high scores are an array object of their own, written further down under id 12.
    b.Reference(12);

    // The objects, in the order they were referred to.
    b.SystemClassWithMembersAndTypes(4, kDictionary,
                                     {Int32("Version"), B::SystemClass("Comparer", kGameComparer),
                                      Int32("HashSize"),
                                      B::SystemClass("KeyValuePairs", kPair + "[]")})
        .Int32(2)
        .Reference(13)
        .Int32(3)
        .Reference(14);
    // The values follow SetMembers: Version 2, the comparer with id 13, Capacity 3 and the
    // elements in array 15. The capacity may exceed the number of elements, which is two here.
    b.ClassWithMembersAndTypes(
         5, kGameSet, SetMembers(kGameComparer, B::Class("Elements", "Pemlo.EMiniGame[]", kAppLib)),
         kCoreLib)
        .Int32(2)
        .Reference(13)
        .Int32(3)
        .Reference(15);
    b.ClassWithMembersAndTypes(
         6, kVideoSet,
         SetMembers(kVideoComparer, B::Class("Elements", "Pemlo.EVideoName[]", kAppLib)), kCoreLib)
        .Int32(1)
        .Reference(16)
        .Int32(3)
        .Reference(17);
    // Never filled: no buckets, so no Elements.
    b.ClassWithMembersAndTypes(7, kGameSet, SetMembers(kGameComparer, std::nullopt), kCoreLib)
        .Int32(0)
        .Reference(13)
        .Int32(0);
    // Refers to the same comparer 16 as the filled video set, though that object is written later
    // still.
    b.ClassWithMembersAndTypes(8, kVideoSet, SetMembers(kVideoComparer, std::nullopt), kCoreLib)
        .Int32(0)
        .Reference(16)
        .Int32(0);
    // Integers are primitives, so Elements is a primitive array and array 19 holds bare numbers,
    // without the in-place enum records that the other two filled sets need.
    b.ClassWithMembersAndTypes(
         9, kIntSet, SetMembers(kIntComparer, B::PrimitiveArray("Elements", NrbfPrimitive::Int32)),
         kCoreLib)
        .Int32(2)
        .Reference(18)
        .Int32(3)
        .Reference(19);
    b.ArraySinglePrimitive(12, 3, NrbfPrimitive::Int32).Int32(10).Int32(20).Int32(30);
    b.SystemClassWithMembersAndTypes(13, kGameComparer, {});
    // Two pairs in place: PUZZLE -> 123456, then MEMORY_GAME -> 0.
    b.BinaryArray(14, 2, B::SystemClass("", kPair));
    // The first pair carries the full class description of the pair (-1) and of the enum key (-2).
    // Its key is stored as a small class with the single member value__, here 4 for PUZZLE,
    // followed by the 64-bit value 123456.
    b.SystemClassWithMembersAndTypes(
         -1, kPair,
         {B::Class("key", "Pemlo.EMiniGame", kAppLib), B::Primitive("value", NrbfPrimitive::Int64)})
        .ClassWithMembersAndTypes(-2, "Pemlo.EMiniGame", {Int32("value__")}, kAppLib)
        .Int32(4)
        .Int64(123456);
    // The second pair names only the earlier ids: object -3 has the layout of -1, and its key -4
    // the layout of -2. What remains are the bare values, 2 for MEMORY_GAME and 0.
    b.ClassWithId(-3, -1).ClassWithId(-4, -2).Int32(2).Int64(0);
    // The set's elements reuse the enum layout first given inside the dictionary's pairs, so this
    // array has to come after array 14. Its values 16 and 4 read back as OCEAN_CLEANUP and PUZZLE.
    b.BinaryArray(15, 2, B::Class("", "Pemlo.EMiniGame", kAppLib))
        .ClassWithId(-5, -2)
        .Int32(16)
        .ClassWithId(-6, -2)
        .Int32(4);
    b.SystemClassWithMembersAndTypes(16, kVideoComparer, {});
    // The video enum appears here for the first time, so its element brings its own description
    // instead of referring to an earlier id.
    b.BinaryArray(17, 1, B::Class("", "Pemlo.EVideoName", kAppLib))
        .ClassWithMembersAndTypes(-7, "Pemlo.EVideoName", {Int32("value__")}, kAppLib)
        .Int32(200);
    b.SystemClassWithMembersAndTypes(18, kIntComparer, {});
    b.ArraySinglePrimitive(19, 2, NrbfPrimitive::Int32).Int32(42).Int32(7);
    return b.End().Get();
}

TEST(PlatformSaveFile, AFileThePlatformWroteReads) {
    const std::vector<std::uint8_t> bytes = PlatformSaveFile();
    // The header as the format fixes it: record 0, root 1, header -1, version 1.0.
    ASSERT_GE(bytes.size(), 17u);
    // One byte for the record type and four little-endian 32-bit integers make 17 bytes; the four
    // 0xFF bytes are the header id -1. The size is asserted first because taking begin() + 17 of a
    // shorter vector would be undefined.
    EXPECT_EQ(
        std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 17),
        (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}));
    std::string error;
    std::optional<SaveData_v01> read = Kavri::NrbfSerializer::Read<SaveData_v01>(bytes, error);
    ASSERT_TRUE(read) << error;
    SaveData_v01& save = *read;
    EXPECT_THAT(save.GetMiniGameMasterlistDict(),
                ::testing::UnorderedElementsAre(::testing::Pair(EMiniGame::PUZZLE, 123456),
                                                ::testing::Pair(EMiniGame::MEMORY_GAME, 0)));
    EXPECT_TRUE(save.ContainsDownloadedMiniGameSetOffline(EMiniGame::OCEAN_CLEANUP));
    EXPECT_TRUE(save.ContainsDownloadedMiniGameSetOffline(EMiniGame::PUZZLE));
    EXPECT_TRUE(save.ContainsDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_KIWI_POR));
    // PUZZLE and this video are in the downloaded sets but not in the clicked ones. The members
    // share their types, so a reader that confused two of them would show up here.
    EXPECT_FALSE(save.GetContainClickedMiniGame(EMiniGame::PUZZLE));
    EXPECT_FALSE(save.GetContainClickedVideo(EVideoName::VIDEO_PQT_KIWI_POR));
    EXPECT_TRUE(save.GetContainClickedColoringSheet(42));
    EXPECT_TRUE(save.GetContainClickedColoringSheet(7));
    EXPECT_FLOAT_EQ(save.bgmVolume(), 0.25f);
    EXPECT_FLOAT_EQ(save.sfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(save.videoVolume(), 0.75f);
    EXPECT_FLOAT_EQ(save.voiceoverVolume(), 0.125f);
    EXPECT_EQ(save.lastPlayedMiniGameIndex(), 2);
    EXPECT_FALSE(save.dataCollectionAgree());
    EXPECT_EQ(save.appleIDCredential(), std::nullopt);
    EXPECT_EQ(save.androidIDCredential(), "android-7");
    EXPECT_FALSE(save.downloadOverWiFi());
    EXPECT_TRUE(save.firstTimeInstall());
    EXPECT_EQ(save.gameLanguage(), "Spanish");
    EXPECT_THAT(save.highScore(), ::testing::Optional(::testing::ElementsAre(10, 20, 30)));
}

// What we write describes the record and its collections exactly as the platform's file does,
// so the platform's reader finds every member under its name and type.
TEST(PlatformSaveFile, WhatWeWriteHasThePlatformsMemberTables) {
    // Starts from the record read out of the reference file, not a new one, because the tables
    // compared below depend on which collections are filled.
    std::string error;
    const std::vector<std::uint8_t> theirs = PlatformSaveFile();
    const std::optional<SaveData_v01> record =
        Kavri::NrbfSerializer::Read<SaveData_v01>(theirs, error);
    ASSERT_TRUE(record) << error;
    const std::vector<std::uint8_t> ours = Kavri::NrbfSerializer::Write(*record);

    const auto theirGraph = Kavri::NrbfReader::Parse(theirs, error);
    const auto ourGraph = Kavri::NrbfReader::Parse(ours, error);
    ASSERT_TRUE(theirGraph && ourGraph) << error;
    // Looks a class up by name and member count together, since a set's name occurs with two
    // layouts: four members when filled and three when empty. The pointer leads into the graph
    // passed in, so the graph has to outlive it.
    auto find = [](const Kavri::NrbfGraph& graph, const std::string& name,
                   std::size_t members) -> const Kavri::NrbfClassMeta* {
        for (const Kavri::NrbfClassMeta& meta : graph.metas) {
            if (meta.name == name && meta.memberNames.size() == members) {
                return &meta;
            }
        }
        return nullptr;
    };
    struct Table {
        std::string name;
        std::size_t members;
    };
    // Both layouts are listed for the game and video sets. The integer set has only the filled
    // one, because the reference file holds no empty integer set. The comparers have no members at
    // all.
    for (const Table& table :
         {Table{"Pemlo.SaveData_v01", 18}, Table{kDictionary, 4}, Table{kGameSet, 4},
          Table{kGameSet, 3}, Table{kVideoSet, 4}, Table{kVideoSet, 3}, Table{kIntSet, 4},
          Table{kPair, 2}, Table{"Pemlo.EMiniGame", 1}, Table{"Pemlo.EVideoName", 1},
          Table{kGameComparer, 0}, Table{kVideoComparer, 0}, Table{kIntComparer, 0}}) {
        SCOPED_TRACE(table.name);
        const Kavri::NrbfClassMeta* their = find(*theirGraph, table.name, table.members);
        const Kavri::NrbfClassMeta* our = find(*ourGraph, table.name, table.members);
        // Fails when this list and the hand-built file disagree, which is a mistake in the test
        // data and not in the serialiser. Both pointers are asserted before they are dereferenced.
        ASSERT_NE(their, nullptr);
        ASSERT_NE(our, nullptr) << "we do not write this class";
        EXPECT_EQ(our->library, their->library);
        EXPECT_EQ(our->memberNames, their->memberNames);
        EXPECT_EQ(our->memberTypes, their->memberTypes);
    }
    // And it reads back to the same record.
    const std::optional<SaveData_v01> again =
        Kavri::NrbfSerializer::Read<SaveData_v01>(ours, error);
    ASSERT_TRUE(again) << error;
    // Comparing bytes instead of fields covers the whole record at once, and it also requires that
    // equal records are written in the same order.
    EXPECT_EQ(Kavri::NrbfSerializer::Write(*again), ours);
}

} // namespace
} // namespace Pemlo::test
