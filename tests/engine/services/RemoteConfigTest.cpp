/*
 * Tests fetching a JSON document and reading typed values from it. The fixture points the address
 * at a file in the temporary folder, so publishing means writing that file and no network is
 * involved. A fetch answers during a services update and tells whether the values came from the
 * document, from the answer kept on disk earlier, or from nowhere, leaving the defaults. The
 * getters read what the last fetch left behind, so tests of values publish, fetch and only then
 * read.
 */
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/testing/LogCapture.h"

#include <fstream>

namespace engine {
namespace {

class RemoteConfigTest : public testkit::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Nothing exists at this address until a test publishes, so a fetch before that meets a
        // missing file.
        m_settings.Set("remoteconfig.address", "file://" + DocumentPath().string());
    }

    std::filesystem::path DocumentPath() const { return m_temp.Path() / "remote.json"; }
    // Replaces the whole document. The temporary stream closes within the statement, so the text
    // is on disk before the next fetch.
    void Publish(const std::string& text) const { std::ofstream(DocumentPath()) << text; }

    // Waits for the callback and returns its answer. If none came in time the expectation has
    // already failed the test, and value_or only avoids reading an empty optional.
    ConfigOrigin Fetch() {
        std::optional<ConfigOrigin> origin;
        RemoteConfig::Fetch([&](ConfigOrigin answer) { origin = answer; });
        EXPECT_TRUE(Update([&] { return origin.has_value(); })) << "no answer";
        return origin.value_or(ConfigOrigin::Default);
    }
};

TEST_F(RemoteConfigTest, ARemoteAnswerGivesTypedValuesAndIsKept) {
    Publish(R"({"versionStore": "1.2.0", "forceUpdate": true, "seasonalBG": "winter",
                "count": 7, "ratio": 0.25, "big": 5000000000})");
    EXPECT_EQ(Fetch(), ConfigOrigin::Remote);
    EXPECT_EQ(RemoteConfig::Origin(), ConfigOrigin::Remote);
    EXPECT_EQ(RemoteConfig::GetString("versionStore"), "1.2.0");
    EXPECT_TRUE(RemoteConfig::GetBool("forceUpdate"));
    EXPECT_EQ(RemoteConfig::GetString("seasonalBG", "default"), "winter");
    EXPECT_EQ(RemoteConfig::GetInt("count"), 7);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("ratio"), 0.25f);
    // A whole number may be read as a float. The reverse is refused, as the next test shows with
    // 1.5 read as an integer.
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("count"), 7.0f);
    // 5000000000 lies above 2147483647, the largest 32-bit integer, so it needs the long getter.
    EXPECT_EQ(RemoteConfig::GetLong("big"), 5000000000);
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / RemoteConfig::kCacheFile));
}

// The defaults differ from what a loose conversion would give: 1.5 cut to an integer would be 1,
// not 3, and the text "true" taken as a flag would be true, not false.
TEST_F(RemoteConfigTest, MissingKeysAndWrongTypesAnswerDefaultsAndLog) {
    Publish(R"({"versionStore": 12, "forceUpdate": "true", "count": 1.5, "big": 5000000000,
                "ratio": "half", "list": [1]})");
    ASSERT_EQ(Fetch(), ConfigOrigin::Remote);
    // Created after the fetch, so the count below covers the getters alone.
    testing::LogCapture log;
    EXPECT_EQ(RemoteConfig::GetString("versionStore", "1.0.0"), "1.0.0");
    EXPECT_FALSE(RemoteConfig::GetBool("forceUpdate", false));
    EXPECT_EQ(RemoteConfig::GetInt("count", 3), 3);
    EXPECT_EQ(RemoteConfig::GetInt("big", 4), 4);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("ratio", 1.0f), 1.0f);
    EXPECT_EQ(RemoteConfig::GetString("list", "x"), "x");
    // One warning for each of the six reads above, so a getter may neither stay silent nor warn
    // twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u) << log.Text(LogLevel::Warning);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'forceUpdate' is string"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'big' is out of range"));

    // An absent key is logged as information only, unlike a key of the wrong type, which is a
    // warning.
    EXPECT_EQ(RemoteConfig::GetString("seasonalBG", ""), "");
    EXPECT_EQ(RemoteConfig::GetInt("missing", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no key 'seasonalBG'"));
}

// Converting a double past a float's range is undefined; such values give the default.
TEST_F(RemoteConfigTest, FloatsAFloatCannotHoldGiveTheDefaultAndAWarning) {
    // The largest float is about 3.4028e38, so 3.4e38 fits and 3.5e38 does not.
    Publish(R"({"huge": 1e300, "low": -1e300, "past": 3.5e38, "edge": 3.4e38, "tiny": 1e-300,
                "whole": 123456789012345678})");
    ASSERT_EQ(Fetch(), ConfigOrigin::Remote);
    testing::LogCapture log;
    for (const char* key : {"huge", "low", "past"}) {
        EXPECT_FLOAT_EQ(RemoteConfig::GetFloat(key, 2.5f), 2.5f) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("'") + key + "'")) << key;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << log.Text(LogLevel::Warning);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not fit a float"));
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("edge", 0.0f), 3.4e38f);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("tiny", 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(RemoteConfig::GetFloat("whole", 0.0f), 123456789012345678.0f);
    // Still three: a value too small for a float becomes zero, and a long whole number loses
    // digits, both without a warning. Only values that are too large are turned away.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << log.Text(LogLevel::Warning);
}

TEST_F(RemoteConfigTest, ABadDocumentFallsBackToTheKeptAnswer) {
    Publish(R"({"seasonalBG": "easter"})");
    ASSERT_EQ(Fetch(), ConfigOrigin::Remote);
    // The rows are broken syntax, two valid documents whose top level is not an object, and a
    // number too large even for a double.
    for (const std::string bad : {"{not json", "[1, 2]", "\"text\"", "{\"a\":1e400}"}) {
        Publish(bad);
        testing::LogCapture log;
        EXPECT_EQ(Fetch(), ConfigOrigin::Cached) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Remote configuration")) << bad;
        // The kept value survives each round, so a bad document must not overwrite the stored
        // answer.
        EXPECT_EQ(RemoteConfig::GetString("seasonalBG"), "easter") << bad;
    }
}

TEST_F(RemoteConfigTest, WithoutAnythingKeptABadDocumentGivesDefaults) {
    Publish("{broken");
    testing::LogCapture log;
    EXPECT_EQ(Fetch(), ConfigOrigin::Default);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not valid JSON"));
    EXPECT_EQ(RemoteConfig::GetString("versionStore", "1.0.0"), "1.0.0");
    // Asking with a default on the line above must not have added the key.
    EXPECT_FALSE(RemoteConfig::HasKey("versionStore"));
}

TEST_F(RemoteConfigTest, AnUnreachableAddressFallsBack) {
    Publish(R"({"forceUpdate": true})");
    ASSERT_EQ(Fetch(), ConfigOrigin::Remote);
    std::filesystem::remove(DocumentPath());
    EXPECT_EQ(Fetch(), ConfigOrigin::Cached);
    EXPECT_TRUE(RemoteConfig::GetBool("forceUpdate"));
    // The earlier value was still readable a moment ago. With the kept file gone, the next fetch
    // has to drop it from memory too, not just report Default.
    std::filesystem::remove(DataFolder() / RemoteConfig::kCacheFile);
    EXPECT_EQ(Fetch(), ConfigOrigin::Default);
    EXPECT_FALSE(RemoteConfig::GetBool("forceUpdate"));
}

TEST_F(RemoteConfigTest, TheEnvironmentIdPicksTheDocument) {
    std::ofstream(m_temp.Path() / "remote-staging.json") << R"({"seasonalBG": "cny"})";
    m_settings.Set("remoteconfig.address",
                   "file://" + (m_temp.Path() / "remote-{environment}.json").string());
    // The id becomes part of the address, so one with path steps in it is refused, and the return
    // value says so.
    EXPECT_FALSE(RemoteConfig::SetEnvironmentId("../staging"));
    EXPECT_TRUE(RemoteConfig::SetEnvironmentId("staging"));
    EXPECT_EQ(Fetch(), ConfigOrigin::Remote);
    EXPECT_EQ(RemoteConfig::GetString("seasonalBG"), "cny");
}

TEST_F(RemoteConfigTest, FetchesWhileOneRunsShareItsAnswer) {
    Publish(R"({"seasonalBG": "eid"})");
    int answers = 0;
    RemoteConfig::Fetch([&](ConfigOrigin) { ++answers; });
    // Starts while the first fetch is unfinished. Its callback must be kept and run along with the
    // first, neither being dropped nor replacing it.
    RemoteConfig::Fetch([&](ConfigOrigin) { ++answers; });
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(Update([&] { return answers == 2; }));
    EXPECT_FALSE(RemoteConfig::IsFetching());
}

TEST_F(RemoteConfigTest, AnonymousSignInSucceedsAtTheNextUpdate) {
    std::optional<bool> signedIn;
    RemoteConfig::SignInAnonymously([&](bool ok) { signedIn = ok; });
    EXPECT_FALSE(signedIn);
    EXPECT_FALSE(RemoteConfig::IsSignedIn());
    PlatformServices::Update();
    // Comparing the optional itself fails for both a missing answer and a false one, without
    // reading an empty optional.
    EXPECT_EQ(signedIn, true);
    EXPECT_TRUE(RemoteConfig::IsSignedIn());
}

TEST_F(RemoteConfigTest, AResetDropsAnswersStillOnTheirWay) {
    Publish(R"({"seasonalBG": "eid"})");
    bool answered = false;
    RemoteConfig::Fetch([&](ConfigOrigin) { answered = true; });
    RemoteConfig::SignInAnonymously([&](bool) { answered = true; });
    RemoteConfig::Reset();
    // There is no condition to wait for when nothing should happen, so a fixed number of updates
    // gives a surviving callback its chance to run.
    for (int i = 0; i < 20; ++i) {
        PlatformServices::Update();
    }
    EXPECT_FALSE(answered);
}

} // namespace
} // namespace engine
