#include "app/core/services/RemoteConfigHandler.h"
#include "engine/services/ServicesTestKit.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pemlo::test {
namespace {

TEST(RemoteConfigVersionTest, ComparesPartByPartAndThenByCount) {
    struct Case {
        const char* installed;
        const char* required;
        bool mayRun;
    };
    // In "1.10" against "1.9.9" the second parts compare as numbers, 10 over 9, where a text
    // comparison would put "1.10" lower. "1.2" against "1.2.0" ties on the shared parts, and the
    // version with fewer parts then counts as lower.
    const Case cases[] = {
        {"1.2.3", "1.2.4", false}, {"1.10", "1.9.9", true},  {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", true},    {"1.0.0", "1.0.0", true}, {"2.0.0", "10.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " against " + c.required);
        // Both strings must parse, since the results are dereferenced without a check.
        EXPECT_EQ(RemoteConfigHandler::CheckVersion(*RemoteConfigHandler::ParseVersion(c.installed),
                                                    *RemoteConfigHandler::ParseVersion(c.required)),
                  c.mayRun);
    }
    // No part may be empty, signed or followed by a space, and the last entry is too large for a
    // 32-bit number.
    for (const char* bad : {"", "1..2", "1.x", "1.2.", "-1.0", "1.2 ", "99999999999"}) {
        EXPECT_FALSE(RemoteConfigHandler::ParseVersion(bad).has_value()) << bad;
    }
}

// The start-up step against a served document (the installed version is 1.0.0): one answer
// every time, whatever the document holds or whether it can be read at all.
class RemoteConfigStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.Set("remoteconfig.address", "file://" + remote.Path().string() + "/config.json");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
    }
    // The answers the callback got within 5 s.
    std::vector<bool> Run() {
        // A list instead of a flag, so that a second answer shows up as a size of 2.
        std::vector<bool> answers;
        RemoteConfigHandler::GetInstance().Init(
            [&](bool canProceed) { answers.push_back(canProceed); });
        harness->StepSeconds(5.0);
        return answers;
    }

    AppResources resources{{{"Scene_Base", EmptyScene()}}};
    engine::testing::TempFolder remote{"pemlo-remote"};
    engine::testkit::ScopedSettings settings;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(RemoteConfigStepTest, EveryDocumentGetsExactlyOneAnswer) {
    struct Case {
        const char* name;
        std::optional<std::string> document; // nothing: no file to read
        bool mayRun;
        bool forceUpdate;
        std::string seasonalBG;
    };
    // The installed 1.0.0 is refused only where a newer version is required: 1.2 wins on the
    // second part, 2 over 0. forceUpdate alone refuses nothing, as the case without versionStore
    // shows.
    const Case cases[] = {
        {"same version", R"({"versionStore": "1.0.0", "seasonalBG": "winter"})", true, false,
         "winter"},
        {"newer required, forced", R"({"versionStore": "1.2", "forceUpdate": true})", false, true,
         ""},
        {"older required", R"({"versionStore": "0.9.9"})", true, false, ""},
        {"no versionStore", R"({"forceUpdate": true})", true, true, ""},
        {"malformed versionStore", R"({"versionStore": "1.x.0"})", true, false, ""},
        {"not JSON", "{ versionStore", true, false, ""},
        {"no document", std::nullopt, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(remote.Path() / "config.json");
        // With the cached copy left in place, the case without a document could be answered from
        // an earlier case's document.
        std::filesystem::remove(harness->DataFolder() / "remote_config_cache.json");
        if (c.document) {
            remote.Write("config.json", *c.document);
        }
        const std::vector<bool> answers = Run();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.mayRun);
        // Leaves out the case with no document and "{ versionStore", which has a brace but no
        // colon; for those only the answer is checked.
        if (c.document && c.document->front() == '{' &&
            c.document->find(':') != std::string::npos) {
            EXPECT_EQ(RemoteConfigHandler::GetInstance().ForceUpdate(), c.forceUpdate);
            EXPECT_EQ(RemoteConfigHandler::GetInstance().GetSeasonalBG(), c.seasonalBG);
        }
    }
}

} // namespace
} // namespace Pemlo::test
