/*
 * Tests the save record inside a running app: its starting values, what survives a restart, which
 * setters write the file, its range checks, its logging and its recovery from a damaged file. A
 * typical test calls Start, changes the singleton through Save(), stores it, calls Start again and
 * inspects the new instance. The file in the fixture's data folder is what links the two runs. The
 * log belongs to the current harness, so messages have to be checked before the next Start. The
 * audio tests also follow the volumes from the record into the channels.
 */
#include "app/core/save/SaveData_v01.h"
#include "engine/services/localization/Localization.h"
#include "framework/audio/AudioHandler.h"
#include "framework/storage/FileUtil.h"
#include "tests/app/core/save/SaveFixture.h"

#include <gmock/gmock.h>

#include <functional>

namespace Pemlo::test {
namespace {

using engine::LogLevel;
using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;

class SaveDataTest : public SaveFixture {
protected:
    // Fetches the instance anew on each call, because a restart replaces it: a reference taken
    // before Start does not lead to the record in use afterwards.
    SaveData_v01& Save() { return SaveData_v01::GetInstance(); }
};

TEST_F(SaveDataTest, FirstStartWritesANewRecordAtOnce) {
    Start();
    // The audio handler's start read the record, so the file is there before the first scene.
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    // Loads a separate copy straight from the file, so the loop below checks the stored values and
    // the live ones against the same expectations.
    const std::optional<SaveData_v01> stored =
        Kavri::FileUtil::LoadData<SaveData_v01>(SavePath().string());
    ASSERT_TRUE(stored);
    for (const SaveData_v01* record : {&*stored, static_cast<const SaveData_v01*>(&Save())}) {
        EXPECT_FLOAT_EQ(record->bgmVolume(), 0.7f);
        EXPECT_FLOAT_EQ(record->sfxVolume(), 1.0f);
        EXPECT_FLOAT_EQ(record->videoVolume(), 1.0f);
        EXPECT_FLOAT_EQ(record->voiceoverVolume(), 1.0f);
        EXPECT_EQ(record->lastPlayedMiniGameIndex(), 0);
        EXPECT_TRUE(record->dataCollectionAgree());
        EXPECT_EQ(record->appleIDCredential(), std::nullopt);
        EXPECT_EQ(record->androidIDCredential(), std::nullopt);
        EXPECT_TRUE(record->downloadOverWiFi());
        EXPECT_FALSE(record->firstTimeInstall());
        // Comes from the locale id_ID that the fixture sets, not from a fixed default.
        EXPECT_EQ(record->gameLanguage(), "Indonesian");
        EXPECT_THAT(record->highScore(), ::testing::Optional(::testing::ElementsAre(0, 0, 0)));
    }
    EXPECT_FALSE(Log().HasErrors()) << Log().Text(LogLevel::Error);
}

TEST_F(SaveDataTest, EverythingSavedReadsBackAfterARestart) {
    Start();
    SaveData_v01& record = Save();
    // This size does not fit in 32 bits, so a narrowing anywhere on the way to the file and back
    // would change it.
    record.AddToMiniGameMasterlistDicionary(EMiniGame::PUZZLE, 123456789012);
    record.AddToMiniGameMasterlistDicionary(EMiniGame::MEMORY_GAME, -1);
    record.AddToDownloadedMiniGameSetOffline(EMiniGame::OCEAN_CLEANUP);
    record.AddToDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_RED_BELLIED_PIRANHA_INDO);
    record.SetClickedMiniGame(EMiniGame::COLORING);
    record.SetClickedVideo(EVideoName::VIDEO_PQT_KIWI_POR);
    record.SetClickedColoringSheet(42);
    record.SetBGMVolume(0.25f);
    record.SetSFXVolume(0.5f);
    record.SetVideoVolume(0.125f);
    record.SetLastPlayedMiniGameIndex(2);
    record.SetDataCollectionConsent(false);
    record.SetAppleIDCredential("apple-id");
    record.SetAndroidIDCredential("android-id");
    record.SetDownloadOverWiFiOption(false);
    record.SetFirstTimeInstall();
    record.SetGameLanguage("Portuguese");
    // Slot 1 is given 80 and then the lower 50, and keeps 80. With 7 in slot 2 and nothing in slot
    // 0, the scores read back as 0, 80, 7.
    record.AddNewHighscoreValue(80, 1);
    record.AddNewHighscoreValue(50, 1);
    record.AddNewHighscoreValue(7, 2);
    // Needed because several of the setters above, the volumes among them, change the record in
    // memory without writing the file.
    record.Save();
    // Setting the record's language also switches the running app's language, without a restart.
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Portuguese");

    Start();
    SaveData_v01& again = Save();
    EXPECT_NE(&again, &record) << "a restart reads the file again";
    // The order is checked too: MEMORY_GAME comes first although PUZZLE was added first.
    EXPECT_THAT(again.GetMiniGameMasterlistDict(),
                ::testing::ElementsAre(::testing::Pair(EMiniGame::MEMORY_GAME, -1),
                                       ::testing::Pair(EMiniGame::PUZZLE, 123456789012)));
    EXPECT_TRUE(again.ContainsDownloadedMiniGameSetOffline(EMiniGame::OCEAN_CLEANUP));
    EXPECT_FALSE(again.ContainsDownloadedMiniGameSetOffline(EMiniGame::PUZZLE));
    EXPECT_TRUE(
        again.ContainsDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_RED_BELLIED_PIRANHA_INDO));
    EXPECT_TRUE(again.GetContainClickedMiniGame(EMiniGame::COLORING));
    EXPECT_TRUE(again.GetContainClickedVideo(EVideoName::VIDEO_PQT_KIWI_POR));
    EXPECT_TRUE(again.GetContainClickedColoringSheet(42));
    EXPECT_FALSE(again.GetContainClickedColoringSheet(41));
    EXPECT_FLOAT_EQ(again.bgmVolume(), 0.25f);
    EXPECT_FLOAT_EQ(again.sfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(again.videoVolume(), 0.125f);
    EXPECT_FLOAT_EQ(again.voiceoverVolume(), 0.5f) << "the voice follows the sound volume";
    EXPECT_EQ(again.lastPlayedMiniGameIndex(), 2);
    EXPECT_FALSE(again.dataCollectionAgree());
    EXPECT_EQ(again.appleIDCredential(), "apple-id");
    EXPECT_EQ(again.androidIDCredential(), "android-id");
    EXPECT_FALSE(again.downloadOverWiFi());
    EXPECT_TRUE(again.firstTimeInstall());
    EXPECT_EQ(again.gameLanguage(), "Portuguese");
    EXPECT_THAT(again.highScore(), ::testing::Optional(::testing::ElementsAre(0, 80, 7)));
    EXPECT_FALSE(Log().HasErrors()) << Log().Text(LogLevel::Error);
}

// One setter call and whether it should change the file by itself. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct WriteCase {
    const char* name;
    std::function<void(SaveData_v01&)> change;
    bool writes;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// WriteCase. Failure messages then show the case's name instead of the raw bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveDataWriteTest : public SaveDataTest, public ::testing::WithParamInterface<WriteCase> {};

// Which operations store the file at once and which leave it to the callers' write points.
TEST_P(SaveDataWriteTest, WritesAtOnceOnlyWhereItShould) {
    Start();
    // The first start has already written the file, so there is something to compare with.
    const std::vector<std::uint8_t> before = ReadBytes(SavePath());
    GetParam().change(Save());
    // A write is recognised by changed bytes alone, so a case has to set a value that differs from
    // the new record's. Setting the WiFi option to true, for example, would leave the bytes equal
    // and look like no write at all.
    EXPECT_EQ(ReadBytes(SavePath()) != before, GetParam().writes);
    // Restarts over whatever the change left on disk, to show that the file still loads without
    // errors.
    Start();
    EXPECT_FALSE(Log().HasErrors()) << Log().Text(LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, SaveDataWriteTest,
    ::testing::Values(
        WriteCase{"BGMVolume", [](SaveData_v01& s) { s.SetBGMVolume(0.1f); }, false},
        WriteCase{"SFXVolume", [](SaveData_v01& s) { s.SetSFXVolume(0.1f); }, false},
        WriteCase{"VideoVolume", [](SaveData_v01& s) { s.SetVideoVolume(0.1f); }, false},
        WriteCase{"LastPlayed", [](SaveData_v01& s) { s.SetLastPlayedMiniGameIndex(1); }, false},
        WriteCase{"Consent", [](SaveData_v01& s) { s.SetDataCollectionConsent(false); }, false},
        WriteCase{"OfflineGame",
                  [](SaveData_v01& s) { s.AddToDownloadedMiniGameSetOffline(EMiniGame::PUZZLE); },
                  false},
        WriteCase{
            "OfflineVideo",
            [](SaveData_v01& s) { s.AddToDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_EMU); },
            false},
        WriteCase{"MasterList",
                  [](SaveData_v01& s) { s.AddToMiniGameMasterlistDicionary(EMiniGame::PUZZLE, 9); },
                  false},
        WriteCase{"Highscore", [](SaveData_v01& s) { s.AddNewHighscoreValue(5, 0); }, false},
        WriteCase{"AppleID", [](SaveData_v01& s) { s.SetAppleIDCredential("a"); }, true},
        WriteCase{"AndroidID", [](SaveData_v01& s) { s.SetAndroidIDCredential("b"); }, true},
        WriteCase{"WiFiOnly", [](SaveData_v01& s) { s.SetDownloadOverWiFiOption(false); }, true},
        WriteCase{"FirstInstall", [](SaveData_v01& s) { s.SetFirstTimeInstall(); }, true},
        WriteCase{"Language", [](SaveData_v01& s) { s.SetGameLanguage("Spanish"); }, true},
        WriteCase{"ClickedGame", [](SaveData_v01& s) { s.SetClickedMiniGame(EMiniGame::PUZZLE); },
                  true},
        WriteCase{"ClickedVideo",
                  [](SaveData_v01& s) { s.SetClickedVideo(EVideoName::VIDEO_PQT_EMU); }, true},
        WriteCase{"ClickedSheet", [](SaveData_v01& s) { s.SetClickedColoringSheet(3); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDataTest, SfxVolumeDrivesThreeChannelsAndTheVoiceComesBackAfterARestart) {
    Start();
    // The voice volume has no call of its own in these tests; it is set along with the sound
    // volume.
    Save().SetSFXVolume(0.3f);
    AudioHandler& audio = AudioHandler::GetInstance();
    for (EAudioChannel channel :
         {EAudioChannel::SFX, EAudioChannel::SFX_LOOP, EAudioChannel::VOICE}) {
        EXPECT_FLOAT_EQ(audio.GetChannelVolume(channel), 0.3f);
    }
    EXPECT_FLOAT_EQ(Save().sfxVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Save().voiceoverVolume(), 0.3f);
    // The volume setter does not write the file, so without this call the restart would read the
    // old volumes.
    Save().Save();

    Start();
    EXPECT_FLOAT_EQ(AudioHandler::GetInstance().GetChannelVolume(EAudioChannel::VOICE), 0.3f)
        << "a restart hears the voice as the parent left it";
    EXPECT_FLOAT_EQ(AudioHandler::GetInstance().GetChannelVolume(EAudioChannel::SFX), 0.3f);
}

// The audio handler takes its volumes from the record before it plays anything.
TEST_F(SaveDataTest, ASavedMusicVolumeOfZeroIsWhatPlaysAfterARestart) {
    Start();
    // Zero is a valid stored volume and must not be taken for a missing one, which would bring
    // back the new record's 0.7.
    Save().SetBGMVolume(0.0f);
    Save().Save();

    Start();
    AudioHandler& audio = AudioHandler::GetInstance();
    audio.Play(Kavri::AudioManager::EAudioClip::THEMESONG);
    harness->Step(10);
    EXPECT_FLOAT_EQ(audio.GetChannelVolume(EAudioChannel::BGM), 0.0f);
    // Counts the sources that play, because the volume check inside the loop is skipped for silent
    // ones: if nothing played, the loop would pass without checking anything.
    int playing = 0;
    for (engine::AudioSource* source : audio.Channel(EAudioChannel::BGM)->Sources()) {
        if (source->IsPlaying()) {
            ++playing;
            EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
        }
    }
    EXPECT_EQ(playing, 1);
    EXPECT_FALSE(Log().HasErrors()) << Log().Text(LogLevel::Error);
}

TEST_F(SaveDataTest, HighscoresAndCarouselIndexStayInRange) {
    Start();
    SaveData_v01& record = Save();
    record.AddNewHighscoreValue(80, 1);
    record.AddNewHighscoreValue(50, 1);
    // Valid difficulties are 0 to 2, so these are the values just outside both ends and one far
    // beyond. The log is cleared in each round so that an earlier message cannot satisfy the
    // check.
    for (int difficulty : {-1, 3, 1000}) {
        Log().Clear();
        record.AddNewHighscoreValue(99, difficulty);
        EXPECT_TRUE(Log().Contains(LogLevel::Error, "out of range")) << difficulty;
    }
    // The refused 99 has reached none of the slots, and the later 50 has not replaced the 80.
    EXPECT_THAT(record.highScore(), ::testing::Optional(::testing::ElementsAre(0, 80, 0)));
    // Takes no difficulty and resets the whole table to zeros, not just one slot.
    record.RemoveHighscoreValue();
    EXPECT_THAT(record.highScore(), ::testing::Optional(::testing::ElementsAre(0, 0, 0)));

    // The catalogue's carousel has three slots.
    record.SetLastPlayedMiniGameIndex(2);
    // The setter refuses a bad index and keeps the previous one, here 2. This differs from
    // loading, where a stored index out of range becomes 0.
    for (int index : {-1, 3}) {
        Log().Clear();
        record.SetLastPlayedMiniGameIndex(index);
        EXPECT_TRUE(Log().Contains(LogLevel::Error, "out of range")) << index;
        EXPECT_EQ(record.lastPlayedMiniGameIndex(), 2);
    }
}

TEST_F(SaveDataTest, SizeTableAndOfflineSetsLogAsTheyShould) {
    Start();
    SaveData_v01& record = Save();
    // The first add of a key is silent. Adding the same key again replaces the value, 10 by 20,
    // and logs that the entry existed.
    record.AddToMiniGameMasterlistDicionary(EMiniGame::PUZZLE, 10);
    EXPECT_FALSE(Log().Contains(LogLevel::Info, "exists. Updating label"));
    record.AddToMiniGameMasterlistDicionary(EMiniGame::PUZZLE, 20);
    EXPECT_TRUE(Log().Contains(LogLevel::Info,
                               "Dictionary with Mini Game : [PUZZLE] exists. Updating label"));
    EXPECT_EQ(record.GetMiniGameMasterListDictValue(EMiniGame::PUZZLE), 20);
    record.UpdateMiniGamesMasterlistDictionaryAt(EMiniGame::PUZZLE, 0);
    EXPECT_EQ(record.GetMiniGameMasterListDictValue(EMiniGame::PUZZLE), 0);
    EXPECT_FALSE(Log().HasErrors());

    // A missing key also returns 0, the same as the value just stored for PUZZLE. The two cases
    // differ in the error logged, or by asking MiniGameMasterlistContains.
    EXPECT_EQ(record.GetMiniGameMasterListDictValue(EMiniGame::COLORING), 0);
    EXPECT_TRUE(
        Log().Contains(LogLevel::Error, "Dictionary with Mini Game : [COLORING] does not exists."));
    // Updating a missing key logs an error and does not insert it, unlike the add method, which
    // does both jobs.
    record.UpdateMiniGamesMasterlistDictionaryAt(EMiniGame::COLORING, 5);
    EXPECT_TRUE(Log().Contains(
        LogLevel::Error,
        "Unable to update dictionary with Mini Game [COLORING] as it does not exist"));
    EXPECT_FALSE(record.MiniGameMasterlistContains(EMiniGame::COLORING));
    record.RemoveFromMiniGamesMasterlistDictionary(EMiniGame::COLORING);
    EXPECT_TRUE(Log().Contains(
        LogLevel::Error,
        "Unable to remove dictionary with Mini Game [COLORING] as it does not exist"));
    record.RemoveFromMiniGamesMasterlistDictionary(EMiniGame::PUZZLE);
    EXPECT_FALSE(record.MiniGameMasterlistContains(EMiniGame::PUZZLE));

    // Drops the errors provoked above, so the last check of this test covers just the calls that
    // follow.
    Log().Clear();
    // This video was never added. Removing it from the set is no error, whereas removing a missing
    // key from the size table is.
    record.RemoveDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_KIWI);
    record.AddToDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_KIWI_POR);
    record.AddToDownloadedMiniGameSetOffline(EMiniGame::DRESS_UP);
    record.AddToMiniGameMasterlistDicionary(EMiniGame::DRESS_UP, 77);
    record.DebugDownloadVideoSet();
    record.DebugDownloadMiniGameSet();
    record.PrintAndLogMiniGameMasterList();
    EXPECT_TRUE(Log().Contains(LogLevel::Info, "Downloaded :: VIDEO_PQT_KIWI_POR"));
    EXPECT_TRUE(Log().Contains(LogLevel::Info, "Downloaded :: DRESS_UP"));
    EXPECT_TRUE(Log().Contains(LogLevel::Info, "Key : [DRESS_UP], Value : [77]"));
    EXPECT_FALSE(Log().HasErrors());
}

TEST_F(SaveDataTest, ADamagedFileIsSetAsideAndTheAppStartsFromANewRecord) {
    Start();
    // This setter writes the file at once, so the bytes read next already hold Spanish. That makes
    // a recovered old value distinguishable from a new record's Indonesian.
    Save().SetGameLanguage("Spanish");
    std::vector<std::uint8_t> damaged = ReadBytes(SavePath());
    damaged.resize(damaged.size() / 2); // cut off, as by a full disk
    Stop();

    // The fixture puts the cut-off bytes in place before the app starts, so the record meets them
    // on its first read.
    Start(&damaged);
    EXPECT_TRUE(Log().Contains(LogLevel::Warning, "it was kept as 'SaveData_v01.sav.damaged'"));
    EXPECT_EQ(Save().gameLanguage(), "Indonesian") << "a new record, from the device language";
    // Unlike a first start without a file, which writes the new record immediately, this start
    // leaves the damaged file as it was.
    EXPECT_EQ(ReadBytes(SavePath()), damaged) << "nothing is written before a caller saves";
    const auto copy = dataFolder.Path() / "SaveData_v01.sav.damaged";
    EXPECT_EQ(ReadBytes(copy), damaged);

    // The next write replaces the file; the copy stays.
    Save().SetFirstTimeInstall();
    EXPECT_TRUE(Kavri::FileUtil::LoadData<SaveData_v01>(SavePath().string()));
    EXPECT_EQ(ReadBytes(copy), damaged);

    // A second damaged file does not replace the first copy.
    Start(&damaged);
    EXPECT_EQ(ReadBytes(dataFolder.Path() / "SaveData_v01.sav.damaged-2"), damaged);
}

} // namespace
} // namespace Pemlo::test
