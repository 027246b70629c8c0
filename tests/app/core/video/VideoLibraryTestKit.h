#pragma once

#include "app/core/content/ContentHandler.h"
#include "app/core/video/ButtonVideoThumbnail.h"
#include "app/core/video/SO_VideoPlaylist.h"
#include "app/core/video/VideoPage.h"
#include "app/core/video/VideoPageHandler.h"
#include "app/core/video/VideoPlayerCanvas.h"
#include "app/core/video/VideoScrollSnap.h"
#include "engine/core/ObjectQueries.h"
#include "engine/services/ServicesTestKit.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"
#include "tests/engine/content/PackBuilder.h"
#include "tests/engine/content/TestHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Pemlo::test {

// The video library over a playlist of the test's own and the pipeline's real video packs,
// served by a loopback content server. The page is reached as the app reaches it: the content
// handler started from an empty base scene, then "Scene_VideoPage".
class VideoLibraryFixture : public ::testing::Test {
protected:
    void TearDown() override { harness.reset(); }

    // The first `count` English videos of the app's playlist, those in `unavailable` marked as
    // not listed; a record is copied round when `count` is larger than the list.
    void WritePlaylist(int count, const std::set<int>& unavailable = {},
                       const std::function<void(nlohmann::json& videos)>& edit = {}) {
        const auto real =
            nlohmann::json::parse(ReadFile(BuildDataFolder() / "assets/SO_VideoPlaylist.json"));
        const auto& english = real["fields"]["m_videoLanguages"][0]["videos"];
        nlohmann::json videos = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            nlohmann::json video = english[static_cast<std::size_t>(i) % english.size()];
            video["available"] = !unavailable.contains(i);
            videos.push_back(video);
        }
        if (edit) {
            edit(videos);
        }
        nlohmann::json doc = real;
        doc["fields"]["m_videoLanguages"] =
            nlohmann::json::array({{{"language", "English"}, {"videos", videos}}});
        WriteFile(resources.Path() / "assets/SO_VideoPlaylist.json", doc.dump(1));
    }
    // A BGM clip on the music channel, so tests can hear what the player does to the music.
    void WriteMusicTable() {
        using Kavri::AudioManager::EAudioClip;
        // The table lists every clip id in order; all but the music share one quiet file.
        WriteFile(resources.Path() / "testclips/shared.wav", ToneWav(0));
        WriteFile(resources.Path() / "testclips/music.wav", ToneWav(3));
        std::string clips;
        for (int id = 0; id < Kavri::AudioManager::kAudioClipCount; ++id) {
            const auto clip = static_cast<EAudioClip>(id);
            const bool music = clip == EAudioClip::BGM_START_SCREEN;
            clips += fmt::format(
                R"({}{{ "name": "{}", "clip": "{}", "channel": "{}" }})", clips.empty() ? "" : ", ",
                Kavri::AudioManager::AudioClipName(clip),
                music ? "testclips/music.wav" : "testclips/shared.wav", music ? "BGM" : "SFX");
        }
        WriteFile(resources.Path() / "assets/SO_AudioClips.json",
                  R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips",
      "fields": { "channelList": [ { "channelName": "BGM", "type": "SINGLE_SOURCE_LOOP" },
                                   { "channelName": "SFX", "type": "MULTI_SOURCE" } ],
                  "clipList": [ )" +
                      clips + " ] } }");
    }
    // Publishes the pipeline's pack of that label on the server.
    void Serve(const std::string& label, engine::testkit::TestHttpServer::Behaviour behaviour =
                                             engine::testkit::TestHttpServer::Behaviour::Normal) {
        auto bytes = engine::testkit::ReadFileBytes(BuildDataFolder().parent_path() / "content" /
                                                    (label + ".zip"));
        ASSERT_FALSE(bytes.empty()) << label;
        catalog.push_back(engine::testkit::CatalogRecord(label, label + ".zip", bytes));
        server.Serve("/" + label + ".zip", std::move(bytes), behaviour);
    }
    // The app up to a started content handler, not yet on the page.
    void Start(const std::string& reachability = "wifi") {
        server.Serve("/catalog.json", engine::testkit::CatalogJson(catalog));
        settings.Set("content.address", server.Address());
        settings.Set("content.cache", (cache.Path() / "cache").string());
        settings.Set("content.stallTimeout", "3");
        settings.Set("network.reachability", reachability);
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        bool checked = false;
        ContentHandler::GetInstance().InitContent([&] { checked = true; });
        ASSERT_TRUE(StepUntil([&] { return checked; }));
        Recheck();
    }
    // A download of the label through the content handler, to its end.
    void Download(const std::string& label) {
        ASSERT_NE(ContentHandler::GetInstance().DownloadDependenciesAsync(
                      AssetLabelReference{label}, true),
                  nullptr);
        ASSERT_TRUE(
            StepUntil([&] { return !ContentHandler::GetInstance().GetActiveDownload(label); }));
        Recheck();
    }
    // The playlist's downloaded marks brought up to date.
    void Recheck() {
        bool done = false;
        SO_VideoPlaylist::GetInstance()->CheckDownloadedVideos([&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }
    void OpenPage() {
        ASSERT_TRUE(harness->LoadScene("Scene_VideoPage"))
            << harness->Log().Text(engine::LogLevel::Error);
        harness->Step(3);
        ASSERT_NE(engine::FindObjectOfType<VideoPageHandler>(), nullptr);
    }
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        return StepUntilOverNetwork(*harness, condition, maxFrames, 2);
    }

    // Errors of the library and the player: the partial catalogue of these tests makes the
    // content system and the content handler complain about the labels it leaves out, and
    // the small clip table about the clips it leaves out.
    std::string PageErrors() const {
        std::string kept;
        std::istringstream lines(harness->Log().Text(engine::LogLevel::Error));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Content: ", 0) == 0 ||
                line.find("Mini Game does not exist") != std::string::npos ||
                line.rfind("[AudioManager] Invalid clip", 0) == 0 || line.empty()) {
                continue;
            }
            kept += line + "\n";
        }
        return kept;
    }

    static std::vector<VideoPage*> Pages() {
        auto* handler = engine::FindObjectOfType<VideoPageHandler>();
        VideoScrollSnap* snap = handler ? handler->currentVideoScrollSnapInstance() : nullptr;
        std::vector<VideoPage*> pages;
        if (!snap || !snap->content()) {
            return pages;
        }
        for (std::size_t i = 0; i < snap->content()->ChildCount(); ++i) {
            if (auto* page =
                    snap->content()->GetChild(i)->GetGameObject().GetComponent<VideoPage>()) {
                pages.push_back(page);
            }
        }
        return pages;
    }
    static std::vector<ButtonVideoThumbnail*> Thumbnails(VideoPage& page) {
        return page.GetGameObject().GetComponentsInChildren<ButtonVideoThumbnail>();
    }
    static ButtonVideoThumbnail* Thumbnail(EVideoName name) {
        for (auto* thumbnail : engine::FindObjectsOfType<ButtonVideoThumbnail>()) {
            if (thumbnail->video().videoName == name) {
                return thumbnail;
            }
        }
        return nullptr;
    }
    static VideoPlayerCanvas* Player() { return engine::FindObjectOfType<VideoPlayerCanvas>(); }

    AppResources resources{
        {{"Scene_Base", EmptyScene()},
         {"Scene_StartPage", EmptyScene()},
         {"Scene_MainMenu", ReadFile(BuildDataFolder() / "scenes/Scene_MainMenu.json")},
         {"Scene_VideoPage", ReadFile(BuildDataFolder() / "scenes/Scene_VideoPage.json")}}};
    engine::testing::TempFolder cache{"pemlo-video-cache"};
    engine::testkit::ScopedSettings settings;
    engine::testkit::TestHttpServer server;
    std::vector<engine::CatalogPack> catalog;
    std::unique_ptr<engine::testing::Harness> harness;
};

} // namespace Pemlo::test
