/*
 * Reads the deployment's secrets from the settings on each call and passes on only values of the
 * expected form. The public getters pair a key with a check, IsUuid or IsHexKey, and end in
 * Secret; the token getters reach it through Token, which builds the key from a prefix and a
 * bucket name. Callers cannot tell an unset value from a malformed one, as both come back empty.
 */
#include "app/core/catalog/GameData.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <cctype>

namespace Pemlo {
namespace {

bool IsHexDigit(char c) {
    // isxdigit is undefined for negative arguments other than EOF, and a plain char may be
    // negative, hence the cast.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The secret's value when it has its form; otherwise empty. The warning names the setting, never
// its value.
std::string Secret(std::string_view key, bool (*wellFormed)(std::string_view)) {
    const std::optional<std::string> value = engine::Settings::Find(key);
    // A setting that is present but empty counts as unset and returns without the warning below.
    if (!value || value->empty()) {
        return {};
    }
    if (!wellFormed(*value)) {
        engine::Log::WarningF("Setting '{}' is malformed and is ignored", key);
        return {};
    }
    return *value;
}

std::string Token(std::string_view bucket) {
    // The joined key is a temporary that lives until Secret returns, so the view of it stays valid
    // throughout the call.
    return Secret(std::string(GameData::kSettingContentDeliveryTokenPrefix) + std::string(bucket),
                  &GameData::IsHexKey);
}

} // namespace

bool GameData::IsUuid(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Dashes at these four indexes leave 32 places for digits, which with the 4 dashes make up
        // the 36 characters.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

bool GameData::IsHexKey(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string GameData::REMOTE_CONFIG_ENVIRONMENT_ID_PRODUCTION() {
    return Secret(kSettingEnvironmentIdProduction, &IsUuid);
}
std::string GameData::REMOTE_CONFIG_ENVIRONMENT_ID_DEVELOPMENT() {
    return Secret(kSettingEnvironmentIdDevelopment, &IsUuid);
}
std::string GameData::PUSH_APP_ID() {
    return Secret(kSettingPushAppId, &IsUuid);
}
std::string GameData::CONTENT_DELIVERY_API_KEY() {
    return Secret(kSettingContentDeliveryApiKey, &IsHexKey);
}
std::string GameData::CONTENT_DELIVERY_ACCESS_TOKEN_ANDROID_DEV() {
    return Token("android_dev");
}
std::string GameData::CONTENT_DELIVERY_ACCESS_TOKEN_IOS_DEV() {
    return Token("ios_dev");
}
std::string GameData::CONTENT_DELIVERY_ACCESS_TOKEN_ANDROID_PROD() {
    return Token("android_prod");
}
std::string GameData::CONTENT_DELIVERY_ACCESS_TOKEN_IOS_PROD() {
    return Token("ios_prod");
}
std::string GameData::CONTENT_DELIVERY_ACCESS_TOKEN_ANDROID_PROTOTYPE() {
    return Token("android_prototype");
}
std::string GameData::CONTENT_DELIVERY_ACCESS_TOKEN_IOS_PROTOTYPE() {
    return Token("ios_prototype");
}
std::string GameData::CONTENT_DELIVERY_ACCESS_TOKEN_VIDEO_DOWNLOADS() {
    return Token("video_downloads");
}

} // namespace Pemlo
