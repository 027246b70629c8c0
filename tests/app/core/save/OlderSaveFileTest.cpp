/*
 * Feeds the app a save file whose member list differs from the present one and checks what the
 * loaded record makes of it. OlderSave is serialised under the real record's class name, the
 * fixture's Start puts those bytes on disk before the app runs, and the singleton is then
 * inspected. A second half saves the record again and searches the raw bytes for member names.
 */
#include "app/core/save/SaveData_v01.h"
#include "framework/storage/NrbfSerializer.h"
#include "tests/app/core/save/SaveFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pemlo::test {
namespace {

using engine::LogLevel;

// A record of the save record's class as an earlier build wrote it: members this build no longer
// has, some members missing, and values out of their ranges.
struct OlderSave {
    std::string oldTheme = "jungle";
    float bgmVolume = 7.0f;
    // NaN compares false with both ends of a range, so a plain clamp would not catch it; the test
    // expects 1.0 instead.
    float sfxVolume = std::numeric_limits<float>::quiet_NaN();
    std::int32_t lastPlayedMiniGameIndex = 99;
    bool downloadOverWiFi = false;
    std::int32_t oldCoins = 12;
    Kavri::StoredArray<std::int32_t> highScore{5, 6, 7, 8};

    // The stored name is the real record's, not this struct's, so the stream presents itself as a
    // save record.
    static const Kavri::StoredClass<OlderSave>& Stored() {
        using Kavri::Member;
        using Kavri::Property;
        static const Kavri::StoredClass<OlderSave> stored(
            "Pemlo.SaveData_v01",
            {Member("oldTheme", &OlderSave::oldTheme), Property("bgmVolume", &OlderSave::bgmVolume),
             Property("sfxVolume", &OlderSave::sfxVolume),
             Property("lastPlayedMiniGameIndex", &OlderSave::lastPlayedMiniGameIndex),
             Property("downloadOverWiFi", &OlderSave::downloadOverWiFi),
             Property("oldCoins", &OlderSave::oldCoins),
             Property("highScore", &OlderSave::highScore)});
        return stored;
    }
};

// Matches anywhere in the bytes, so a member name is also found inside a longer stored name.
bool Holds(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

using OlderSaveFile = SaveFixture;

TEST_F(OlderSaveFile, ReadsBoundedAndDropsUnknownMembersAtTheNextWrite) {
    const std::vector<std::uint8_t> older = Kavri::NrbfSerializer::Write(OlderSave{});
    Start(&older);
    SaveData_v01& record = SaveData_v01::GetInstance();
    EXPECT_FLOAT_EQ(record.bgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(record.sfxVolume(), 1.0f) << "not a number: the new-record value";
    EXPECT_EQ(record.lastPlayedMiniGameIndex(), 0) << "the carousel has three slots";
    EXPECT_FALSE(record.downloadOverWiFi());
    // Four scores were stored; the first three are kept and the 8 is dropped.
    EXPECT_THAT(record.highScore(), ::testing::Optional(::testing::ElementsAre(5, 6, 7)));
    // Members the file lacks keep their new-record values; the language stays unset.
    EXPECT_TRUE(record.dataCollectionAgree());
    EXPECT_EQ(record.gameLanguage(), "");
    EXPECT_TRUE(record.GetMiniGameMasterlistDict().empty());
    EXPECT_FALSE(Log().HasErrors()) << Log().Text(LogLevel::Error);

    record.Save();
    const std::vector<std::uint8_t> written = ReadBytes(SavePath());
    EXPECT_FALSE(Holds(written, "oldTheme"));
    EXPECT_FALSE(Holds(written, "oldCoins"));
    EXPECT_TRUE(Holds(written, "<gameLanguage>k__BackingField"));
}

} // namespace
} // namespace Pemlo::test
