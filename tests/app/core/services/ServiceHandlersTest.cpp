/*
 * Runs the service handlers inside a headless engine, where scoped settings choose outcomes such
 * as a denied permission or a failing start. Results are read back from the engine services, the
 * save data, the analytics file and the log. A test puts its settings in place before it calls
 * Start(), because the harness is built there. Tests that go through several outcomes drop the
 * harness and build a new one for each.
 */
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/AnalyticsHandler.h"
#include "app/core/services/EngineServicesHandler.h"
#include "app/core/services/ModuleAnalyticsHandler.h"
#include "app/core/services/PushNotificationsHandler.h"
#include "app/core/services/RemoteConfigHandler.h"
#include "engine/services/Analytics.h"
#include "engine/services/ModuleAnalytics.h"
#include "engine/services/PushNotifications.h"
#include "engine/services/ServicesTestKit.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace Pemlo::test {
namespace {

// Two different ids, so that a mix-up between the two services fails the comparison.
constexpr const char* kPushAppId = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kEnvironmentId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

class ServiceHandlersTest : public ::testing::Test {
protected:
    // Called by each test instead of from SetUp, which would build the harness before the test
    // could change a setting.
    void Start() {
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
    }
    void TearDown() override { harness.reset(); }
    // Lines of an analytics file, each parsed as JSON.
    std::vector<nlohmann::json> Events(const char* file) const {
        // A missing file gives an empty list, while a line that is not valid JSON makes parse
        // throw and so fails the test.
        std::vector<nlohmann::json> events;
        std::ifstream in(harness->DataFolder() / file);
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    AppResources resources{{{"Scene_Base", EmptyScene()}}};
    engine::testkit::ScopedSettings settings;
    std::unique_ptr<engine::testing::Harness> harness;
};

// Leaving passes NONE, yet the event carries the game's name, so the handler has to remember which
// game was entered. Two enter and leave pairs give two events, and both must be in the file while
// the harness is still running.
TEST_F(ServiceHandlersTest, ThePlayTimeMeasureReportsTheGameByItsValueName) {
    Start();
    auto& module = ModuleAnalyticsHandler::GetInstance();
    module.SetIsInMiniGame(true, EMiniGame::VIDEO);
    EXPECT_TRUE(module.isInMiniGame());
    module.SetIsInMiniGame(false, EMiniGame::NONE);
    EXPECT_EQ(module.currentPlayingMiniGame(), EMiniGame::NONE);
    module.SetIsInMiniGame(true, EMiniGame::PUZZLE);
    module.SetIsInMiniGame(false, EMiniGame::NONE);
    const auto events = Events(engine::ModuleAnalytics::kEventsFile);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "module_played");
    ASSERT_TRUE(events[0]["parameters"].contains("VIDEO"));
    // The value under the game's name is the time played. No frame is stepped between entering and
    // leaving, so it stays below 1 but must not be negative.
    EXPECT_GE(events[0]["parameters"]["VIDEO"].get<double>(), 0.0);
    EXPECT_LT(events[0]["parameters"]["VIDEO"].get<double>(), 1.0);
    EXPECT_TRUE(events[1]["parameters"].contains("PUZZLE"));
}

TEST_F(ServiceHandlersTest, CollectionStartsOnlyWithTheStoredConsentAndTheOptOutStoresIt) {
    Start();
    AnalyticsHandler::GetInstance().EnableDataCollection();
    EXPECT_TRUE(engine::Analytics::IsCollecting()) << "a new record agrees";
    EngineServicesHandler::GetInstance().OptOut();
    EXPECT_FALSE(engine::Analytics::IsCollecting());
    EXPECT_FALSE(SaveData_v01::GetInstance().dataCollectionAgree());
    // The same call that started collection above must now do nothing, because the opt-out has
    // changed the stored consent it goes by.
    AnalyticsHandler::GetInstance().EnableDataCollection();
    EXPECT_FALSE(engine::Analytics::IsCollecting());
}

// The engine's state and the saved consent have to stay in step: when collection cannot be
// stopped, the record must not claim that it was.
TEST_F(ServiceHandlersTest, ARefusedOptOutIsLoggedAndChangesNothing) {
    settings.Set("analytics.consentCheckFails", "on");
    Start();
    AnalyticsHandler::GetInstance().EnableDataCollection();
    EngineServicesHandler::GetInstance().OptOut();
    EXPECT_TRUE(engine::Analytics::IsCollecting());
    EXPECT_TRUE(SaveData_v01::GetInstance().dataCollectionAgree());
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "could not be stopped"));
}

TEST_F(ServiceHandlersTest, TheEngineServicesAnswerOnceEitherWay) {
    // The failing run has to come second: the setting is not taken back inside the loop, so it
    // would carry over into a run after it.
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "starting");
        if (fail) {
            settings.Set("services.fail", "on");
        }
        Start();
        std::vector<bool> answers;
        EngineServicesHandler::GetInstance().InitEngineServices(
            [&](bool started) { answers.push_back(started); });
        harness->Step(5);
        // The answers are counted before the first is read, so a callback that never came stops
        // the test here instead of indexing an empty list.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], !fail);
        EXPECT_EQ(EngineServicesHandler::GetInstance().isInitialized(), !fail);
        EXPECT_EQ(harness->Log().Contains(engine::LogLevel::Error, "could not be initialised"),
                  fail);
        // Without this, the next Start() would build the new harness while the old one still
        // exists, since the assignment destroys the old one last.
        harness.reset();
    }
}

TEST_F(ServiceHandlersTest, NotificationsAreEnabledOnlyWhenThePermissionIsGranted) {
    for (const char* answer : {"denied", "granted"}) {
        SCOPED_TRACE(answer);
        settings.Set("push.permission", answer);
        // No frame is stepped after this, so the permission must already have been asked for and
        // answered while the harness was being built.
        Start();
        EXPECT_TRUE(engine::PushNotifications::IsInitialized()) << "set up before the scene";
        EXPECT_EQ(PushNotificationsHandler::GetInstance().GetIsNotificationsEnabled(),
                  std::string(answer) == "granted");
        harness.reset();
    }
}

TEST_F(ServiceHandlersTest, TheDeploymentIdsReachTheServicesAndNeverTheLog) {
    settings.Set("services.push_app_id", kPushAppId);
    settings.Set("services.remote_config_environment_production", kEnvironmentId);
    Start();
    EXPECT_EQ(engine::PushNotifications::AppId(), kPushAppId);
    std::optional<bool> answer;
    RemoteConfigHandler::GetInstance().Init([&](bool canProceed) { answer = canProceed; });
    // The environment id is looked at only after Init has answered; the limit of 300 turns a
    // missing answer into a failure instead of an endless loop.
    ASSERT_TRUE(harness->StepUntil([&] { return answer.has_value(); }, 300));
    EXPECT_EQ(engine::RemoteConfig::EnvironmentId(), kEnvironmentId);
    // Each level is searched separately, after both ids have been put to use, so a leak in an
    // ordinary info line is caught as well as one in an error.
    for (const auto level :
         {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}) {
        const std::string text = harness->Log().Text(level);
        EXPECT_EQ(text.find(kPushAppId), std::string::npos) << text;
        EXPECT_EQ(text.find(kEnvironmentId), std::string::npos) << text;
    }
}

} // namespace
} // namespace Pemlo::test
