/*
 * Runs the content handler in a whole small app against a local HTTP server and watches what it
 * reports. A test publishes packs and a catalogue, lets the handler check them, then starts
 * downloads and steps frames until an event or callback arrives. Results are read in several
 * places that must agree: the raised events, the handler's label table, its list of running
 * downloads and the save data. The server can be told to cut, slow or drop a pack, and it counts
 * requests, so a test can also show that nothing was fetched.
 */
#include "app/core/content/ContentHandler.h"
#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/content/ContentEvents.h"
#include "app/core/panels/DownloadNoWiFiPanel.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/PackBuilder.h"
#include "engine/content/TestHttpServer.h"
#include "engine/services/ServicesTestKit.h"
#include "framework/events/EventManager.h"
#include "framework/utils/ConversionUtil.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pemlo::test {
namespace {

using engine::testkit::TestHttpServer;

// The content handler over a loopback server that serves a catalogue with packs for the
// catalogue's pre-installed games (and nothing for the others).
class ContentHandlerTest : public ::testing::Test {
protected:
    static constexpr const char* kPreInstalled[] = {"MatchOutline", "Memory", "Puzzle", "Coloring",
                                                    "AnimalSound"};

    // The server content and the settings come before the harness, so the app finds them from its
    // first frame. The listeners come after it, because they need a running app to register with.
    void SetUp() override {
        for (const char* label : kPreInstalled) {
            Publish(label);
        }
        PublishCatalog();
        settings.Set("content.address", server.Address());
        settings.Set("content.cache", (cache.Path() / "cache").string());
        settings.Set("content.stallTimeout", "3");
        settings.Set("network.reachability", "wifi");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        downloads.emplace();
        changes.emplace();
    }
    // The reverse of SetUp: the listeners go while the app they listen to still exists.
    void TearDown() override {
        changes.reset();
        downloads.reset();
        harness.reset();
    }

    // Serves the pack and adds its record to the local list only. The server's catalogue stays as
    // it was until PublishCatalog sends the list, so a new pack needs both calls.
    void Publish(const std::string& label,
                 TestHttpServer::Behaviour behaviour = TestHttpServer::Behaviour::Normal) {
        // Big enough that a slow download spans many frames.
        std::string filler(64 * 1024, 'x');
        // The filler is one repeated letter, which compression would shrink to almost nothing;
        // storing the entry uncompressed keeps the pack above 64 KB.
        auto bytes = engine::testkit::PackBuilder(label)
                         .Add(label + "/readme.txt", "text", label + filler)
                         .Stored()
                         .Bytes();
        // The record is made from the very bytes that are served, so size and hash agree unless a
        // test swaps the body later.
        catalog.push_back(engine::testkit::CatalogRecord(label, label + ".zip", bytes));
        server.Serve("/" + label + ".zip", bytes, behaviour);
    }
    void PublishCatalog() { server.Serve("/catalog.json", engine::testkit::CatalogJson(catalog)); }
    // The size the catalogue states, not what the server sends at the moment; -1 for a label that
    // was not published.
    std::int64_t PackSize(const std::string& label) const {
        for (const auto& pack : catalog) {
            if (pack.label == label) {
                return pack.size;
            }
        }
        return -1;
    }

    // Steps frames with time for the loopback network in between.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        return test::StepUntilOverNetwork(*harness, condition, maxFrames, 2);
    }
    // Tests call this before they read the label table or start a download. It returns once the
    // handler has reported the end of its check.
    void CheckContent() {
        bool done = false;
        Handler().InitContent([&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }
    // Waits on a flag of its own because an empty size is also a valid answer: it means the size
    // cannot be told, not that no answer came.
    std::optional<std::int64_t> SizeOf(const std::string& label) {
        bool done = false;
        std::optional<std::int64_t> size;
        Handler().GetDownloadSize(AssetLabelReference{label}, [&](auto bytes) {
            size = bytes;
            done = true;
        });
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return size;
    }
    static ContentHandler& Handler() { return ContentHandler::GetInstance(); }
    static SaveData_v01& Save() { return SaveData_v01::GetInstance(); }
    // Whether the save data lists the game as downloaded, which is kept apart from isLoaded in the
    // handler's table.
    static bool Offline(EMiniGame game) {
        return Save().ContainsDownloadedMiniGameSetOffline(game);
    }

    AppResources resources{{{"Scene_Base", EmptyScene()}}};
    engine::testing::TempFolder cache{"pemlo-cache"};
    engine::testkit::ScopedSettings settings;
    TestHttpServer server;
    // The records published so far, the source of both PublishCatalog and PackSize.
    std::vector<engine::CatalogPack> catalog;
    std::unique_ptr<engine::testing::Harness> harness;
    // Optional so that the listeners can be dropped and made again around a change of harness.
    std::optional<Heard<EventContent_OnAssetDownload>> downloads;
    std::optional<Heard<EventContent_OnActiveDownloadChanged>> changes;
};

TEST_F(ContentHandlerTest, TheCheckTellsEachLabelsSizeAndUnknownLabelsNeverCountAsDownloaded) {
    CheckContent();
    const auto& table = Handler().AssetLabelReferenceDict();
    ASSERT_TRUE(table.contains("Memory"));
    EXPECT_FALSE(table.at("Memory").isLoaded);
    // The table holds the size as display text, so the expected bytes go through the same
    // conversion.
    EXPECT_EQ(table.at("Memory").totalSize, Kavri::ConversionUtil::ToKB(PackSize("Memory")));
    // The server's catalogue has no pack for the maze: its size cannot be told.
    ASSERT_TRUE(table.contains("AnimalMaze"));
    EXPECT_FALSE(table.at("AnimalMaze").isLoaded);
    EXPECT_EQ(table.at("AnimalMaze").totalSize, "");
    EXPECT_FALSE(Offline(EMiniGame::ANIMAL_MAZE));
    EXPECT_FALSE(Offline(EMiniGame::MEMORY_GAME));
    // Gives the app some frames before the save's master list is read, rather than relying on the
    // check's callback to mean it is already written.
    harness->Step(10);
    EXPECT_EQ(Save().GetMiniGameMasterListDictValue(EMiniGame::MEMORY_GAME), PackSize("Memory"));
    // A pack of unknown size gets no entry at all, so a reader cannot mistake it for a pack of
    // size zero.
    EXPECT_FALSE(Save().MiniGameMasterlistContains(EMiniGame::ANIMAL_MAZE));
    EXPECT_FALSE(SizeOf("AnimalMaze").has_value());
    EXPECT_EQ(SizeOf("Memory"), PackSize("Memory"));
}

// One way for the server to answer. The flags wrongHash and missing are applied after the
// behaviour and replace what is served.
struct DownloadCase {
    const char* name;
    TestHttpServer::Behaviour behaviour;
    bool wrongHash;
    bool missing;
    bool succeeds;
};

// Every case uses the same label, so each turn first removes the pack, then spoils the server,
// downloads, and finally restores the server.
TEST_F(ContentHandlerTest, ARunningDownloadRaisesSuccessOnlyWhenItsPackIsComplete) {
    const DownloadCase cases[] = {
        {"whole body", TestHttpServer::Behaviour::Normal, false, false, true},
        {"cut body", TestHttpServer::Behaviour::StopMidBody, false, false, false},
        {"wrong hash", TestHttpServer::Behaviour::Normal, true, false, false},
        {"404", TestHttpServer::Behaviour::Normal, false, true, false},
    };
    CheckContent();
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string label = "Puzzle";
        // The first case leaves the pack on disk. Without this removal the next ones would start
        // with a complete pack and the failures could not show.
        ASSERT_TRUE(Handler().ClearDependencyCacheAsync(AssetLabelReference{label}));
        harness->Step(3);
        server.SetBehaviour("/Puzzle.zip", c.behaviour);
        if (c.missing) {
            server.Remove("/Puzzle.zip");
        }
        if (c.wrongHash) {
            // As long as the catalogue says but filled with z, so a check of the length passes and
            // only the content can give it away.
            server.Serve("/Puzzle.zip", std::string(PackSize(label), 'z'));
        }
        // Cleared after the removal has had its frames, so the counts below belong to this
        // download alone.
        downloads->events.clear();
        changes->events.clear();
        auto download = Handler().DownloadDependenciesAsync(AssetLabelReference{label}, true);
        ASSERT_NE(download, nullptr);
        // The handle is the same object the running list holds, which is how other code can follow
        // a download it did not start.
        EXPECT_EQ(Handler().GetActiveDownload(label), download);
        ASSERT_TRUE(StepUntil([&] { return downloads->count() > 0; }));
        EXPECT_EQ(downloads->events[0].label, label);
        EXPECT_EQ(downloads->events[0].success, c.succeeds);
        // A failed download still raises its event, but it must leave the label marked as not
        // loaded.
        EXPECT_EQ(Handler().AssetLabelReferenceDict().at(label).isLoaded, c.succeeds);
        if (c.succeeds) {
            EXPECT_TRUE(Offline(EMiniGame::PUZZLE));
        }
        EXPECT_EQ(Handler().GetActiveDownload(label), nullptr) << "left the running list";
        // Exactly one entry and one exit, for failures as well; a missing exit would leave the
        // label looking busy.
        ASSERT_EQ(changes->count(), 2);
        EXPECT_TRUE(changes->events[0].isAdd);
        EXPECT_FALSE(changes->events[1].isAdd);
        // Put the good pack back for the next case.
        catalog.clear();
        // Publishing again undoes the changed behaviour, the wrong body and the removal alike. The
        // list was emptied first, otherwise each label would gain a second record.
        for (const char* name : kPreInstalled) {
            Publish(name);
        }
        PublishCatalog();
    }
}

TEST_F(ContentHandlerTest, ASecondRequestOrARemovalDuringARunningDownloadChangesNothing) {
    // Slow, so that the first download is still running when the second request and the removal
    // arrive three frames later.
    server.SetBehaviour("/Memory.zip", TestHttpServer::Behaviour::Slow);
    CheckContent();
    auto first = Handler().DownloadDependenciesAsync(AssetLabelReference{"Memory"}, true);
    ASSERT_NE(first, nullptr);
    harness->Step(3);
    // A refused request answers null, so callers have to be ready for it; the running handle is
    // available from GetActiveDownload.
    EXPECT_EQ(Handler().DownloadDependenciesAsync(AssetLabelReference{"Memory"}, true), nullptr);
    EXPECT_TRUE(
        harness->Log().Contains(engine::LogLevel::Info, "Label Memory already exist in the list"));
    EXPECT_FALSE(Handler().ClearDependencyCacheAsync(AssetLabelReference{"Memory"}));
    // The progress seen between frames while it runs; a loaded machine may deliver most of the
    // pack between two frames, so only a value strictly between none and all is asked for.
    bool progressWhileRunning = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Sampled once per check and remembered, since the value has moved on by the time the
            // download ends.
            const float progress = first->progressInPct;
            progressWhileRunning = progressWhileRunning || (progress > 0.0f && progress < 1.0f);
            return downloads->count() > 0;
        },
        20000));
    EXPECT_TRUE(downloads->events[0].success);
    EXPECT_TRUE(progressWhileRunning) << "progress was reported while it ran";
    // One request shows that the refused call did not reach the server either.
    EXPECT_EQ(server.RequestCount("/Memory.zip"), 1);
}

TEST_F(ContentHandlerTest, AVideoPackDownloadsWithoutTouchingTheGamesOrLoggingAnError) {
    // Has to be in the catalogue before the check runs. The label belongs to no game, so looking
    // up its type would give NONE.
    Publish("video_test_pack");
    PublishCatalog();
    CheckContent();
    // Drops whatever the check logged, so the search below covers the download only.
    harness->Log().Clear();
    auto video = Handler().DownloadDependenciesAsync(AssetLabelReference{"video_test_pack"}, true);
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(StepUntil([&] { return downloads->count() > 0; }));
    EXPECT_TRUE(downloads->events[0].success);
    EXPECT_FALSE(Offline(EMiniGame::NONE)) << "no game entry for a video pack";
    // (The playlist's re-check may complain of this small catalogue's missing videos.)
    EXPECT_FALSE(harness->Log().Contains(engine::LogLevel::Error, "Mini Game does not exist"))
        << harness->Log().Text(engine::LogLevel::Error);
}

// Both requests wait on one panel, and a single press has to release them both.
TEST_F(ContentHandlerTest, TwoDownloadsWaitingOnTheWiFiQuestionBothTakeItsAnswer) {
    settings.Set("network.reachability", "mobile");
    CheckContent();
    // The question is expected only when mobile data meets the Wi-Fi-only option, so the test
    // insists on that option before relying on the panel.
    ASSERT_TRUE(Save().downloadOverWiFi());
    auto memory = Handler().DownloadDependenciesAsync(AssetLabelReference{"Memory"});
    auto puzzle = Handler().DownloadDependenciesAsync(AssetLabelReference{"Puzzle"});
    harness->Step(2);
    ASSERT_NE(DownloadNoWiFiPanel::GetInstance(), nullptr);
    // A game row's request never asks.
    auto coloring = Handler().DownloadDependenciesAsync(AssetLabelReference{"Coloring"}, true);
    DownloadNoWiFiPanel::GetInstance()->OnOkPressed();
    // Three events: the two that waited and the one that did not. If the answer reached only one
    // waiter, this would run out of frames.
    ASSERT_TRUE(StepUntil([&] { return downloads->count() == 3; }));
    for (const auto& evt : downloads->events) {
        EXPECT_TRUE(evt.success) << evt.label;
    }
    EXPECT_TRUE(Handler().activeDownloadingList().empty());
}

TEST_F(ContentHandlerTest, ACancelledWiFiQuestionEndsTheDownloadAsNotDownloaded) {
    settings.Set("network.reachability", "mobile");
    CheckContent();
    auto memory = Handler().DownloadDependenciesAsync(AssetLabelReference{"Memory"});
    harness->Step(2);
    ASSERT_NE(DownloadNoWiFiPanel::GetInstance(), nullptr);
    DownloadNoWiFiPanel::GetInstance()->OnCancelPressed();
    // Declining still raises the event, with success false, so a listener that waits for the end
    // is not left hanging.
    ASSERT_TRUE(StepUntil([&] { return downloads->count() > 0; }));
    EXPECT_FALSE(downloads->events[0].success);
    EXPECT_FALSE(Handler().AssetLabelReferenceDict().at("Memory").isLoaded);
    EXPECT_EQ(Handler().GetActiveDownload("Memory"), nullptr);
    // The question comes before any transfer: not even a request for the pack may go out.
    EXPECT_EQ(server.RequestCount("/Memory.zip"), 0);
}

// One network and option setting. An empty answer means that the question must not appear at all,
// not merely that nobody answers it.
struct FirstStartCase {
    const char* name;
    const char* reachability;
    bool wifiOnly;
    std::optional<bool> answer; // the question's answer, when it is asked
    bool downloads;
};

TEST_F(ContentHandlerTest, TheFirstStartDownloadFollowsTheNetworkAndTheWiFiOnlySetting) {
    const FirstStartCase cases[] = {
        {"Wi-Fi", "wifi", true, std::nullopt, true},
        {"mobile data, Wi-Fi only, declined", "mobile", true, false, false},
        {"mobile data, Wi-Fi only, accepted", "mobile", true, true, true},
        {"mobile data, any network", "mobile", false, std::nullopt, true},
    };
    for (const FirstStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh app. The listeners go before the harness, and the cache is
        // deleted while no app is using it; otherwise the packs of the Wi-Fi case would still be
        // there in the declined one.
        changes.reset();
        downloads.reset();
        harness.reset();
        std::filesystem::remove_all(cache.Path() / "cache");
        settings.Set("network.reachability", c.reachability);
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        downloads.emplace();
        changes.emplace();
        // Despite its name the flag is false on a new installation and turns true once the
        // first-start download has completed.
        ASSERT_FALSE(Save().firstTimeInstall()) << "a fresh installation";
        Save().SetDownloadOverWiFiOption(c.wifiOnly);
        CheckContent();
        bool ended = false;
        Handler().StartRoutine(Handler().DownloadIncludedGamesCO([&] { ended = true; }));
        harness->Step(2);
        // Holds in both directions: the panel is there when an answer is planned and absent when
        // none is.
        EXPECT_EQ(DownloadNoWiFiPanel::GetInstance() != nullptr, c.answer.has_value());
        if (c.answer) {
            if (*c.answer) {
                DownloadNoWiFiPanel::GetInstance()->OnOkPressed();
            } else {
                DownloadNoWiFiPanel::GetInstance()->OnCancelPressed();
            }
        }
        // The end callback is due after a refusal too, so whoever waits for the first start can go
        // on.
        ASSERT_TRUE(StepUntil([&] { return ended; }));
        // A refusal leaves the flag false, so the included games still count as not yet fetched.
        EXPECT_EQ(Save().firstTimeInstall(), c.downloads);
        for (EMiniGame game : {EMiniGame::MATCH_OUTLINE, EMiniGame::MEMORY_GAME, EMiniGame::PUZZLE,
                               EMiniGame::COLORING}) {
            EXPECT_EQ(Offline(game), c.downloads) << MiniGameName(game);
        }
        EXPECT_EQ(Handler().AssetLabelReferenceDict().at("Memory").isLoaded, c.downloads);
        EXPECT_TRUE(downloads->events.empty()) << "first-start downloads raise no events";
        // Once done it never runs again.
        ended = false;
        Handler().StartRoutine(Handler().DownloadIncludedGamesCO([&] { ended = true; }));
        // After a completed download the second run must end within 5 frames, with nothing left to
        // fetch. After a refusal the work is still open, so no quick end is asked for.
        if (c.downloads) {
            ASSERT_TRUE(StepUntil([&] { return ended; }, 5));
        }
    }
}

} // namespace
} // namespace Pemlo::test
