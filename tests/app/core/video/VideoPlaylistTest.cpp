/*
 * Checks the playlist from two directions. The first test compares the built-in asset field by
 * field with the list the content pipeline writes. The others load a small playlist from a
 * temporary folder and replace the download size query, so the test decides what each label
 * answers and can read back which labels were asked, in what order. Starting the harness already
 * sets off a download check, so the query and its answers must be ready before that.
 */
#include "app/core/video/SO_VideoPlaylist.h"
#include "engine/core/App.h"
#include "engine/core/FolderSource.h"
#include "engine/services/localization/Localization.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace Pemlo::test {
namespace {

using engine::LogLevel;

// The built-in playlist against the pipeline's own list of the videos and their packs.
TEST(BuiltInPlaylist, HoldsThePipelinesVideosAndPacks) {
    engine::testing::Harness harness;
    const auto bytes = engine::App::Current()->BuiltinResources().Read("media/video/playlist.json");
    ASSERT_TRUE(bytes) << "the content pipeline writes media/video/playlist.json";
    const nlohmann::json pipeline = nlohmann::json::parse(bytes->begin(), bytes->end());
    const std::shared_ptr<SO_VideoPlaylist> playlist = SO_VideoPlaylist::GetInstance();
    ASSERT_NE(playlist, nullptr);

    std::set<EVideoName> seen;
    const auto& languages = playlist->videoLanguages();
    // A fatal check, as the loops below index both lists with the same number; the videos of each
    // language get the same guard. Matching by position also makes the order of languages and
    // videos part of what is tested.
    ASSERT_EQ(languages.size(), pipeline["languages"].size());
    for (std::size_t l = 0; l < languages.size(); ++l) {
        const nlohmann::json& expected = pipeline["languages"][l];
        EXPECT_EQ(languages[l].language, expected["language"]);
        ASSERT_EQ(languages[l].videos.size(), expected["videos"].size());
        for (std::size_t v = 0; v < languages[l].videos.size(); ++v) {
            const SVideo& video = languages[l].videos[v];
            const nlohmann::json& row = expected["videos"][v];
            SCOPED_TRACE(row["name"].get<std::string>());
            EXPECT_EQ(static_cast<int>(video.videoName), row["value"].get<int>());
            EXPECT_EQ(VideoName(video.videoName), row["name"]);
            EXPECT_EQ(video.title, row["title"]);
            EXPECT_EQ(video.available, row["available"].get<bool>());
            EXPECT_EQ(video.timeInSeconds, row["timeInSeconds"].get<int>());
            EXPECT_EQ(video.sizeInBytes, row["sizeInBytes"].get<std::int64_t>());
            EXPECT_EQ(video.assetLabel.labelString, row["label"]);
            EXPECT_EQ(video.videoAssetRef.address, row["address"]);
            EXPECT_EQ(video.translationPath, row["translationPath"]);
            EXPECT_NE(video.thumbnail, nullptr);
            std::string title;
            // The language is passed in, so the result does not hang on the current one.
            EXPECT_TRUE(engine::Localization::TryGetTranslation(video.translationPath, title,
                                                                languages[l].language));
            EXPECT_EQ(title, video.title);
            // The set spans all languages: in the built-in list a name may not return even under
            // another language, though the lookup rules tested below cope with it.
            EXPECT_TRUE(seen.insert(video.videoName).second) << "listed twice";
        }
    }
    EXPECT_EQ(seen.size(), 87u);
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

// A playlist whose download check answers from a table the test controls.
class PlaylistRulesTest : public ::testing::Test {
protected:
    // Writes the assets, installs the query and only then starts the harness, whose start-up check
    // already uses both.
    PlaylistRulesTest() {
        folder.Write(
            "assets/SO_AudioClips.json",
            R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips" })");
        // Each record is there for a rule: the kiwi's name stands under both languages with
        // different labels, the bat is unavailable, and the Spanish emu's size query fails.
        folder.Write("assets/SO_VideoPlaylist.json", R"({
          "class": "Pemlo::SO_VideoPlaylist", "name": "SO_VideoPlaylist",
          "fields": { "m_videoLanguages": [
            { "language": "English", "videos": [
              { "title": "Kiwi", "videoName": "VIDEO_PQT_KIWI", "available": true,
                "assetLabel": { "labelString": "video_kiwi" } },
              { "title": "Emu", "videoName": "VIDEO_PQT_EMU", "available": true,
                "assetLabel": { "labelString": "video_emu" } },
              { "title": "Bat", "videoName": "VIDEO_PQT_VAMPIRE_BAT", "available": false,
                "assetLabel": { "labelString": "video_vampire_bat" } } ] },
            { "language": "Spanish", "videos": [
              { "title": "Kiwi again", "videoName": "VIDEO_PQT_KIWI", "available": true,
                "assetLabel": { "labelString": "video_kiwi_again" } },
              { "title": "Emu ES", "videoName": "VIDEO_PQT_EMU_SPA", "available": true,
                "assetLabel": { "labelString": "video_emu_spa" } } ] } ] } })");
        // The query is static and captures this fixture, so it must not outlive it; the destructor
        // takes it out again.
        SO_VideoPlaylist::SetDownloadSizeQuery([this](const std::string& label) {
            asked.push_back(label);
            auto operation = std::make_shared<engine::ContentOperation<std::int64_t>>(label);
            const auto answer = sizes.find(label);
            if (answer == sizes.end()) {
                // Kept here so the operation stays alive and unfinished, and so a test can see
                // that a query is open.
                pending.push_back(operation); // never answers
            } else if (answer->second < 0) {
                operation->Fail("no such label");
            } else {
                operation->Succeed(answer->second);
            }
            return engine::ContentHandle<std::int64_t>(operation);
        });
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        harness = std::make_unique<engine::testing::Harness>(options);
    }
    // The harness goes first, while the query it may still call is in place. Clearing the query
    // afterwards keeps a later test from reaching into a destroyed fixture.
    ~PlaylistRulesTest() override {
        harness.reset();
        SO_VideoPlaylist::SetDownloadSizeQuery(nullptr);
    }

    engine::testing::TempFolder folder;
    // Bytes left per label; -1 fails; a missing label never answers.
    std::map<std::string, std::int64_t> sizes{
        {"video_kiwi", 0}, {"video_emu", 2048}, {"video_kiwi_again", 0}, {"video_emu_spa", -1}};
    // Labels in the order they were queried, repeats included, over the whole life of the fixture.
    std::vector<std::string> asked;
    std::vector<std::shared_ptr<engine::ContentOperation<std::int64_t>>> pending;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(PlaylistRulesTest, LooksUpByLanguageAndByName) {
    auto playlist = SO_VideoPlaylist::GetInstance();
    engine::Localization::SetCurrentLanguage("Spanish");
    ASSERT_EQ(playlist->GetVideos().size(), 2u);
    EXPECT_EQ(playlist->GetVideos()[1].title, "Emu ES");
    engine::Localization::SetCurrentLanguage("Indonesian");
    EXPECT_TRUE(playlist->GetVideos().empty()) << "no entry for the language";
    // A name in two languages: the first language's record.
    EXPECT_EQ(playlist->GetVideo(EVideoName::VIDEO_PQT_KIWI).title, "Kiwi");
    // An unknown name gives back a record named NONE, so callers have to test the name.
    EXPECT_EQ(playlist->GetVideo(EVideoName::VIDEO_PQT_OTTER_POR).videoName, EVideoName::NONE);
}

TEST_F(PlaylistRulesTest, DownloadChecksMarkWhatIsInTheCache) {
    auto playlist = SO_VideoPlaylist::GetInstance();
    // The check at initialisation: one video at a time, unavailable ones skipped.
    ASSERT_TRUE(harness->StepUntil([&] { return asked.size() == 4; }));
    // A few more frames let the last answer be stored and would bring out an unwanted fifth query.
    harness->Step(3);
    // The Spanish kiwi shares the name: its label is looked up through GetVideo, the first one.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"video_kiwi", "video_emu", "video_kiwi", "video_emu_spa"}));
    // Zero bytes left to fetch means downloaded; the emu's 2048 bytes below mean it is not.
    EXPECT_EQ(playlist->GetRuntimeVideoRef(EVideoName::VIDEO_PQT_KIWI),
              (SRuntimeVideoRef{EVideoName::VIDEO_PQT_KIWI, true}));
    EXPECT_FALSE(playlist->GetRuntimeVideoRef(EVideoName::VIDEO_PQT_EMU).isDownloaded);
    EXPECT_EQ(playlist->GetRuntimeVideoRef(EVideoName::VIDEO_PQT_EMU).videoName,
              EVideoName::VIDEO_PQT_EMU);
    EXPECT_EQ(playlist->GetRuntimeVideoRef(EVideoName::VIDEO_PQT_EMU_SPA),
              (SRuntimeVideoRef{EVideoName::VIDEO_PQT_EMU_SPA, false}))
        << "a failed size query does not count as downloaded";
    // A skipped video never gets an entry, so the lookup returns the default value and not one
    // carrying the bat's name.
    EXPECT_EQ(playlist->GetRuntimeVideoRef(EVideoName::VIDEO_PQT_VAMPIRE_BAT), SRuntimeVideoRef{});

    // After the emu's pack came down, the next check marks it.
    sizes["video_emu"] = 0;
    // Counts finished checks across both calls below, so that a callback which must not come would
    // raise it to 2.
    int ended = 0;
    playlist->CheckDownloadedVideos([&] { ++ended; });
    ASSERT_TRUE(harness->StepUntil([&] { return ended == 1; }));
    EXPECT_TRUE(playlist->GetRuntimeVideoRef(EVideoName::VIDEO_PQT_EMU).isDownloaded);

    // A query that never answers stops the check there; what it stored stays.
    sizes.erase("video_emu");
    // The kiwi is asked before the emu, so its new answer of 10 bytes is stored and clears its
    // mark before the check gets stuck.
    sizes["video_kiwi"] = 10;
    playlist->CheckDownloadedVideos([&] { ++ended; });
    // Steps a fixed number of frames, because there is no end to wait for.
    harness->Step(30);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(pending.empty());
    EXPECT_FALSE(playlist->GetRuntimeVideoRef(EVideoName::VIDEO_PQT_KIWI).isDownloaded);
    // Still true from the check before: an open query overwrites nothing.
    EXPECT_TRUE(playlist->GetRuntimeVideoRef(EVideoName::VIDEO_PQT_EMU).isDownloaded);
    // Neither the failed size query nor the stuck one is logged as an error.
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(LogLevel::Error);
}

} // namespace
} // namespace Pemlo::test
