/*
 * Puts a table of settings through one cycle: absent, well formed, malformed, absent again. Each
 * row pairs a key with the static function that reads it, so one loop serves them all. Settings
 * are reached through static calls and outlive a turn, so each turn unsets its key at both ends.
 */
#include "app/core/catalog/GameData.h"
#include "engine/core/Settings.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace Pemlo::test {
namespace {

// The deployment's ids and keys come from settings and never reach the log.
TEST(GameData, SecretsAreSettingsAndNeverLogged) {
    struct Case {
        // A view only, so the strings behind the two token keys must outlive the table; that is
        // why they are named locals.
        std::string_view key;
        std::string (*read)();
        const char* good;
        const char* bad;
    };
    const std::string token = std::string(GameData::kSettingContentDeliveryTokenPrefix);
    const std::string videoToken = token + "video_downloads";
    const std::string androidToken = token + "android_prod";
    // Some bad values are near misses: the first lacks the last digit of its good value, the API
    // key ends in g, which is no hex digit.
    const Case cases[] = {
        {GameData::kSettingPushAppId, &GameData::PUSH_APP_ID,
         "0f8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950"},
        {GameData::kSettingEnvironmentIdProduction,
         &GameData::REMOTE_CONFIG_ENVIRONMENT_ID_PRODUCTION, "7c9e6679-7425-40de-944b-e07fc1f90ae7",
         "7c9e6679+7425-40de-944b-e07fc1f90ae7"},
        {GameData::kSettingEnvironmentIdDevelopment,
         &GameData::REMOTE_CONFIG_ENVIRONMENT_ID_DEVELOPMENT,
         "16fd2706-8baf-433b-82eb-8c7fada847da", "not-a-uuid"},
        {GameData::kSettingContentDeliveryApiKey, &GameData::CONTENT_DELIVERY_API_KEY,
         "0123456789abcdef0123456789ABCDEF", "0123456789abcdef0123456789abcdeg"},
        {videoToken, &GameData::CONTENT_DELIVERY_ACCESS_TOKEN_VIDEO_DOWNLOADS,
         "ffffffffffffffffffffffffffffffff", "fff"},
        {androidToken, &GameData::CONTENT_DELIVERY_ACCESS_TOKEN_ANDROID_PROD,
         "00000000000000000000000000000000", "000000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        // A new capture per turn, so a warning from an earlier key cannot satisfy this one.
        engine::testing::LogCapture log;
        engine::Settings::Unset(c.key);
        EXPECT_EQ(c.read(), "") << "nothing is compiled in";
        engine::Settings::Set(std::string(c.key), c.good);
        EXPECT_EQ(c.read(), c.good);
        engine::Settings::Set(std::string(c.key), c.bad);
        EXPECT_EQ(c.read(), "");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.key));
        for (const auto& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find(c.bad), std::string::npos) << entry.message;
        }
        engine::Settings::Unset(c.key);
    }
}

} // namespace
} // namespace Pemlo::test
