/*
 * Checks the rules by which content files are accepted, with no server involved: asset names,
 * SHA-256 digests, the catalogue, pack manifests and zip packs. The text formats are tested with
 * tables that pair a bad input with a fragment its error must contain, such as the JSON path
 * /packs/0/size, so a renamed field or a reordered check shows up here. The pack tests write real
 * archives with PackBuilder and open them with ContentPack. Faults in structure, names or declared
 * sizes refuse the pack when it opens, while damaged entry data is found when that entry is read.
 */
#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentPack.h"
#include "engine/content/PackBuilder.h"
#include "engine/content/PackManifest.h"
#include "engine/content/Sha256.h"
#include "engine/core/AssetSource.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace engine {
namespace {

using testing::TempFolder;
using testkit::PackBuilder;

// A well-formed digest, so that the hash is not what gets a record refused when another field is
// being tested.
const std::string kHash(64, 'a');

// The record goes between the brackets as it is, so a caller can pass several records separated by
// commas, or something that is not an object.
std::string CatalogWith(const std::string& record) {
    return R"({"format": 1, "packs": [)" + record + "]}";
}

TEST(SafeAssetNameTest, AcceptsOnlyRelativeNamesInsideTheSource) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The rule looks at the parts of a name, not at where the path ends up: "a/.." stays inside
    // the source and is refused all the same. The row with a null byte states its length, because
    // a plain literal would stop there and test the acceptable name "a".
    const Case cases[] = {
        {"memory/sprites/cat.png", true},
        {"a.json", true},
        {"folder.with.dots/file-name_1.ogg", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"./a", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\b", false},
        {"C:/x", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {std::string(600, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeAssetName(c.name), c.safe) << "'" << c.name << "'";
    }
}

TEST(Sha256Test, MatchesKnownDigestsAndHashesInPieces) {
    EXPECT_EQ(Sha256::Of(std::string_view("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::Of(std::string_view("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Feeding "a" and then "bc" must give the digest of "abc", so the result may not depend on how
    // the input is cut up.
    Sha256 pieces;
    pieces.Update("a", 1);
    pieces.Update("bc", 2);
    EXPECT_EQ(pieces.FinishHex(), Sha256::Of(std::string_view("abc")));
    // Both letter cases count as hex digits; a digest one digit short or with a "g" in it does
    // not.
    EXPECT_TRUE(Sha256::IsHexDigest(std::string(64, 'F')));
    EXPECT_FALSE(Sha256::IsHexDigest(std::string(63, 'a')));
    EXPECT_FALSE(Sha256::IsHexDigest(std::string(63, 'a') + "g"));
}

TEST(ContentCatalogTest, ReadsPacksAndLowersTheHash) {
    std::string error;
    auto catalog = ContentCatalog::Parse(
        R"({"format": 1, "packs": [
            {"label": "game_memory", "file": "game_memory.zip", "size": 12, "sha256": ")" +
            std::string(64, 'A') + R"("},
            {"label": "game_memory", "file": "game_memory_2.zip", "size": 0, "sha256": ")" +
            std::string(64, 'b') + R"(", "note": "ignored"},
            {"label": "video_cats", "file": "video_cats.zip", "size": 5, "sha256": ")" +
            std::string(64, 'c') + R"("}]})",
        "catalog.json", error);
    ASSERT_TRUE(catalog) << error;
    ASSERT_EQ(catalog->Packs().size(), 3u);
    // Sha256 writes lower-case digits, as the known digests above show, so an upper-case hash has
    // to be lowered before the two can match as strings.
    EXPECT_EQ(catalog->Packs()[0].sha256, std::string(64, 'a'));
    EXPECT_EQ(catalog->PacksOf("game_memory").size(), 2u);
    // Three packs but two labels: a label shared by several packs is listed once.
    EXPECT_EQ(catalog->Labels(), (std::vector<std::string>{"game_memory", "video_cats"}));
    EXPECT_FALSE(catalog->HasLabel("game_puzzle"));
}

TEST(ContentCatalogTest, RefusesBadCataloguesWithThePlaceOfTheFault) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The fields of a valid record without its braces, so that rows can wrap it and combine it
    // with others.
    const std::string good =
        R"("label": "a", "file": "a.zip", "size": 1, "sha256": ")" + kHash + "\"";
    // Paths count from zero, so in "{...}, 3" the number is /packs/1. In the last row both records
    // are valid on their own; the second is at fault for repeating the file name. Sizes must be
    // whole, not negative and below an upper limit, hence three rows for that field.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"format": 2, "packs": []})", "/format"},
        {R"({"format": 1})", "/packs"},
        {CatalogWith("{" + good + "}, 3"), "/packs/1 is not an object"},
        {CatalogWith(R"({"file": "a.zip", "size": 1, "sha256": ")" + kHash + "\"}"),
         "/packs/0/label"},
        {CatalogWith(R"({"label": "a", "file": "../a.zip", "size": 1, "sha256": ")" + kHash +
                     "\"}"),
         "/packs/0/file"},
        {CatalogWith(R"({"label": "a", "file": "sub/a.zip", "size": 1, "sha256": ")" + kHash +
                     "\"}"),
         "/packs/0/file"},
        {CatalogWith(R"({"label": "a", "file": ".hidden", "size": 1, "sha256": ")" + kHash + "\"}"),
         "/packs/0/file"},
        {CatalogWith(R"({"label": "a", "file": "a.zip", "size": -1, "sha256": ")" + kHash + "\"}"),
         "/packs/0/size"},
        {CatalogWith(R"({"label": "a", "file": "a.zip", "size": 1.5, "sha256": ")" + kHash + "\"}"),
         "/packs/0/size"},
        {CatalogWith(R"({"label": "a", "file": "a.zip", "size": 99999999999999, "sha256": ")" +
                     kHash + "\"}"),
         "/packs/0/size"},
        {CatalogWith(R"({"label": "a", "file": "a.zip", "size": 1, "sha256": "abc"})"),
         "/packs/0/sha256"},
        {CatalogWith("{" + good + "}, {" + good + "}"), "/packs/1/file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ContentCatalog::Parse(c.text, "catalog.json", error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
        // rfind with position 0 can match at the very start and nowhere else, so this asks whether
        // the error begins with the source's name.
        EXPECT_EQ(error.rfind("catalog.json", 0), 0u) << error;
    }
}

TEST(PackManifestTest, RefusesUnsafeAddressesAndBadEntries) {
    struct Case {
        std::string entry;
        std::string expected;
    };
    // A backslash is doubled because JSON escapes it: the parser sees a\b. "manifest.json" is a
    // harmless name but is taken by the manifest itself. Scenes need a name besides their address,
    // which is why two scene rows fail at /name, and a repeated address is blamed on the second
    // entry.
    const Case cases[] = {
        {R"({"address": "../x", "type": "text"})", "/entries/0/address"},
        {R"({"address": "/abs/x", "type": "text"})", "/entries/0/address"},
        {R"({"address": "a\\b", "type": "text"})", "/entries/0/address"},
        {R"({"address": "a//b", "type": "text"})", "/entries/0/address"},
        {R"({"address": "manifest.json", "type": "text"})", "/entries/0/address"},
        {R"({"address": "a.txt", "type": "program"})", "/entries/0/type"},
        {R"({"address": "s.json", "type": "scene"})", "/entries/0/name"},
        {R"({"address": "s.json", "type": "scene", "name": "../Scene"})", "/entries/0/name"},
        {R"({"address": "a.txt", "type": "text"}, {"address": "a.txt", "type": "text"})",
         "/entries/1/address"},
        {R"(7)", "/entries/0 is not an object"},
    };
    for (const auto& c : cases) {
        // The entry is placed inside a manifest that is otherwise valid, so the fault can come
        // from nowhere else.
        const std::string text = R"({"format": 1, "label": "p", "entries": [)" + c.entry + "]}";
        std::string error;
        EXPECT_FALSE(PackManifest::Parse(text, "manifest.json", error)) << c.entry;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.entry << " -> " << error;
    }
}

TEST(PackManifestTest, FindsEntriesAndScenes) {
    std::string error;
    auto manifest = PackManifest::Parse(
        R"({"format": 1, "label": "game_memory", "entries": [
            {"address": "memory/scenes/Scene_Memory.json", "type": "scene", "name": "Scene_Memory"},
            {"address": "memory/sprites/cat.png", "type": "sprite"}]})",
        "manifest.json", error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->Label(), "game_memory");
    // Scenes are looked up by their name and other entries by address; a null pointer means there
    // is no such entry.
    ASSERT_NE(manifest->FindScene("Scene_Memory"), nullptr);
    EXPECT_EQ(manifest->FindScene("Scene_Memory")->address, "memory/scenes/Scene_Memory.json");
    EXPECT_EQ(manifest->Find("memory/sprites/cat.png")->type, "sprite");
    EXPECT_EQ(manifest->Find("memory/sprites/dog.png"), nullptr);
}

class ContentPackTest : public ::testing::Test {
protected:
    // Writes the builder's archive and opens it from disk. The same file name is used for each
    // call, so a later call replaces the archive of an earlier one; the loops below are done with
    // one pack before they open the next.
    std::shared_ptr<ContentPack> Open(const PackBuilder& builder, const std::string& label,
                                      std::string& error) {
        const auto file = m_folder.Path() / "pack.zip";
        builder.Write(file);
        return ContentPack::Open(file, label, error);
    }

    TempFolder m_folder;
};

TEST_F(ContentPackTest, ReadsEntriesInPlace) {
    PackBuilder builder("game_memory");
    builder.Add("memory/a.txt", "text", "alpha").Add("memory/b/c.bin", "binary", "beta");
    std::string error;
    auto pack = Open(builder, "game_memory", error);
    ASSERT_TRUE(pack) << error;
    // Just the start is compared, since the label goes on after the "@".
    EXPECT_EQ(pack->Label().rfind("pack:game_memory@", 0), 0u);
    EXPECT_TRUE(pack->Exists("memory/a.txt"));
    EXPECT_FALSE(pack->Exists("memory/missing.txt"));
    // An unsafe name counts as not existing, even though its last parts match an entry in the
    // pack.
    EXPECT_FALSE(pack->Exists("../memory/a.txt"));
    auto bytes = pack->Read("memory/b/c.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "beta");
    // The manifest is listed too, ahead of the entries that were added.
    EXPECT_EQ(pack->List(),
              (std::vector<std::string>{"manifest.json", "memory/a.txt", "memory/b/c.bin"}));
}

TEST_F(ContentPackTest, RefusesPacksThatAreNotSound) {
    struct Case {
        std::string what;
        PackBuilder builder;
        std::string expected;
    };
    // ListOnly names an entry in the manifest without adding a file, and AddUnlisted adds a file
    // the manifest does not mention. An unsafe name in the archive refuses the pack even when it
    // is unlisted, so the manifest alone does not decide what is acceptable.
    std::vector<Case> cases;
    cases.push_back({"manifest names ../x", PackBuilder("p").ListOnly("../x", "text"), "address"});
    cases.push_back({"entry outside the pack", PackBuilder("p").AddUnlisted("../evil.txt", "x"),
                     "not a safe name"});
    cases.push_back(
        {"absolute entry", PackBuilder("p").AddUnlisted("/tmp/evil.txt", "x"), "not a safe name"});
    cases.push_back(
        {"backslash entry", PackBuilder("p").AddUnlisted("a\\evil.txt", "x"), "not a safe name"});
    cases.push_back(
        {"listed file missing", PackBuilder("p").ListOnly("a.txt", "text"), "is not in the pack"});
    // The manifest says "other" while the pack is opened as "p"; the two labels have to agree.
    cases.push_back({"label differs",
                     PackBuilder("p").ManifestLabel("other").Add("a.txt", "text", "x"), "/label"});
    cases.push_back({"manifest not JSON", PackBuilder("p").ManifestText("{oops"), "manifest"});
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Open(c.builder, "p", error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << " -> " << error;
    }
}

TEST_F(ContentPackTest, RefusesFilesThatAreNotArchives) {
    const auto file = m_folder.Path() / "junk.zip";
    std::ofstream(file) << "this is not a zip archive at all";
    std::string error;
    EXPECT_FALSE(ContentPack::Open(file, "p", error));
    EXPECT_NE(error.find("not a readable zip archive"), std::string::npos) << error;
    // A file that does not exist is refused in the same way as one that cannot be read, with a
    // null pack.
    EXPECT_FALSE(ContentPack::Open(m_folder.Path() / "missing.zip", "p", error));
}

TEST_F(ContentPackTest, ReportsADamagedEntryInsteadOfAnsweringWrongBytes) {
    const std::string contents(4000, 'q');
    PackBuilder builder("p");
    // Stored without compression, so that the contents can be found in the file as they are.
    builder.Stored().Add("a.txt", "text", contents);
    const auto file = m_folder.Path() / "pack.zip";
    auto bytes = builder.Write(file);
    // Flip one byte of the stored body: the archive's directory stays sound, the CRC does not.
    auto at = std::search(bytes.begin(), bytes.end(), contents.begin(), contents.begin() + 100);
    // Stops if the run of 100 letters was not found, because at[50] would then write past the end
    // of the buffer.
    ASSERT_NE(at, bytes.end());
    at[50] = 'Z';
    testkit::WriteFileBytes(file, bytes);
    std::string error;
    auto pack = ContentPack::Open(file, "p", error);
    // Opening does not check the entry's data, so the pack is accepted and the fault waits for the
    // first Read.
    ASSERT_TRUE(pack) << error;
    testing::LogCapture log;
    EXPECT_FALSE(pack->Read("a.txt"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << log.Text(LogLevel::Error);
}

// Sets the uncompressed size an archive declares for `name`, in its local and central headers,
// without touching the data: a liar's archive.
void DeclareSize(std::vector<std::uint8_t>& bytes, const std::string& name, std::uint32_t size) {
    // Writes the size low byte first, as zip headers store it: 5000 is 0x1388 and becomes 88 13 00
    // 00.
    auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(size >> (8 * i));
        }
    };
    // Does no range check of its own; the loop below keeps 46 bytes plus the name inside the
    // buffer.
    auto nameAt = [&](std::size_t at) {
        return std::equal(name.begin(), name.end(), bytes.begin() + static_cast<long>(at));
    };
    // 46 is the fixed length of a central header, the longer of the two kinds, so one limit covers
    // both. A match also needs the name to follow, which leaves other entries and chance
    // signatures alone.
    for (std::size_t i = 0; i + 46 + name.size() <= bytes.size(); ++i) {
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 3 && bytes[i + 3] == 4 &&
            nameAt(i + 30)) {
            // In a local header the uncompressed size is at byte 22 and the name starts at byte
            // 30.
            put(i + 22);
        } else if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 1 &&
                   bytes[i + 3] == 2 && nameAt(i + 46)) {
            // A central header keeps the same size at byte 24, with its name at byte 46.
            put(i + 24);
        }
    }
}

TEST_F(ContentPackTest, ADamagedEntrysErrorSaysWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&, const std::string&)> spoil;
        const char* expected;
    };
    // The real length of 4000 lies between the two false ones, 5000 and 3000, so one case runs out
    // of data and the other has some left over.
    const std::string contents(4000, 'q');
    const Case cases[] = {
        {"declares more than its data holds",
         [](auto& bytes, const auto&) { DeclareSize(bytes, "liar/x.bin", 5000); },
         "'liar/x.bin' is damaged: its data ends after 4000 of the 5000 bytes the archive "
         "declares"},
        {"declares less than its data holds",
         [](auto& bytes, const auto&) { DeclareSize(bytes, "liar/x.bin", 3000); },
         "'liar/x.bin' is damaged: its data goes on past the 3000 bytes the archive declares"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackBuilder builder("p");
        builder.Add("liar/x.bin", "binary", contents);
        const auto file = m_folder.Path() / "pack.zip";
        auto bytes = builder.Write(file);
        c.spoil(bytes, contents);
        testkit::WriteFileBytes(file, bytes);
        std::string error;
        auto pack = ContentPack::Open(file, "p", error);
        // The false sizes are small enough to pass the checks made on opening; they show when the
        // entry is unpacked.
        ASSERT_TRUE(pack) << error;
        testing::LogCapture log;
        EXPECT_FALSE(pack->Read("liar/x.bin"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << log.Text(LogLevel::Error);
        // An error that ends in "No error" would leave the reader without the cause.
        EXPECT_FALSE(log.Contains(LogLevel::Error, "No error")) << log.Text(LogLevel::Error);
    }
}

// What a pack may make the app allocate is bounded by each entry's kind and by how far it may
// inflate; the check refuses the whole pack when it opens, before anything is read.
TEST_F(ContentPackTest, EntriesLargerThanTheirKindOrInflatingTooFarRefuseThePack) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // Two mebibytes that hardly compress, used for the row in which a large sound must be
    // accepted.
    std::string noise(2 * kMiB, '\0');
    std::uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    struct Case {
        const char* what;
        std::string address;
        std::string type;
        std::string contents;
        // Without compression an entry takes as much room as it declares, so the limit for its
        // kind is the one that refuses it and not the inflation check.
        bool stored;
        const char* expected; // empty: the pack opens and the entry reads
    };
    // The numbers in the errors are the declared sizes: 17 * 1048576 = 17825792 and 40 * 1048576 =
    // 41943040. One mebibyte of zeros shrinks just as strongly as the video but is accepted, so a
    // high ratio alone does not refuse a small entry.
    const Case cases[] = {
        {"a template past 16 MiB", "a/s.json", "template", std::string(17 * kMiB, ' '), true,
         "entry 'a/s.json' declares 17825792 bytes, more than the 16 MiB a template entry may "
         "hold"},
        {"a clip past 4 MiB", "a/c.json", "clip", std::string(5 * kMiB, ' '), true,
         "more than the 4 MiB a clip entry may hold"},
        {"an unlisted file past 64 MiB", "a/u.bin", "", std::string(65 * kMiB, 'u'), true,
         "more than the 64 MiB a binary entry may hold"},
        {"zeros inflating a thousandfold", "a/v.mp4", "video", std::string(40 * kMiB, '\0'), false,
         "entry 'a/v.mp4' declares 41943040 bytes from"},
        {"a small entry of zeros", "a/z.txt", "text", std::string(kMiB, '\0'), false, ""},
        {"a sound that does not shrink", "a/n.wav", "audio", noise, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackBuilder builder("p");
        if (c.stored) {
            builder.Stored();
        }
        // An empty type means the file is left out of the manifest; the pack then measures it by
        // the limit for binary entries.
        if (c.type.empty()) {
            builder.AddUnlisted(c.address, c.contents);
        } else {
            builder.Add(c.address, c.type, c.contents);
        }
        std::string error;
        auto pack = Open(builder, "p", error);
        if (std::string(c.expected).empty()) {
            ASSERT_TRUE(pack) << error;
            // If Read fails, the empty vector turns it into size 0, which fails the comparison
            // instead of reading from an empty optional.
            EXPECT_EQ(pack->Read(c.address).value_or(std::vector<std::uint8_t>{}).size(),
                      c.contents.size());
        } else {
            EXPECT_FALSE(pack);
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
            EXPECT_NE(error.find("pack.zip"), std::string::npos) << error;
        }
    }
}

TEST_F(ContentPackTest, ManySmallEntriesOfNothingRefuseThePackTogether) {
    PackBuilder builder("p");
    // One entry like these is accepted in the test above. Forty declare 40 * 1048576 = 41943040
    // bytes together, and it is their sum that goes past the ratio.
    for (int i = 0; i < 40; ++i) {
        builder.Add("z/" + std::to_string(i) + ".txt", "text",
                    std::string(std::size_t{1} << 20, '\0'));
    }
    std::string error;
    EXPECT_FALSE(Open(builder, "p", error));
    // Only the leading digits are compared, because the manifest's own bytes may be part of the
    // total.
    EXPECT_NE(error.find("its entries declare 4194"), std::string::npos) << error;
    EXPECT_NE(error.find("more than 200 times their stored size"), std::string::npos) << error;
}

} // namespace
} // namespace engine
