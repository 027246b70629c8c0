#pragma once

#include <string>
#include <string_view>

namespace Pemlo {

// The app's constants: scene names, remote-configuration keys, content labels, build switches and
// notice texts. The deployment's ids, keys and tokens are secrets: they are read from settings
// (environment PEMLO_<KEY>, or --set key=value), are empty when unset, and are never logged.
class GameData {
public:
    GameData() = delete;

    static constexpr std::string_view SCENE_BASE = "Scene_Base";
    static constexpr std::string_view SCENE_START_PAGE = "Scene_StartPage";
    static constexpr std::string_view SCENE_MAIN_MENU = "Scene_MainMenu";
    static constexpr std::string_view SCENE_VIDEO_PAGE = "Scene_VideoPage";

    static constexpr std::string_view REMOTE_CONFIG_VERSION = "versionStore";
    static constexpr std::string_view REMOTE_CONFIG_FORCE_UPDATE = "forceUpdate";
    static constexpr std::string_view REMOTE_CONFIG_SEASONAL_BG = "seasonalBG";
    static constexpr bool REMOTE_CONFIG_PRODUCTION = true;

    // Setting keys of the secrets.
    static constexpr std::string_view kSettingEnvironmentIdProduction =
        "services.remote_config_environment_production";
    static constexpr std::string_view kSettingEnvironmentIdDevelopment =
        "services.remote_config_environment_development";
    static constexpr std::string_view kSettingPushAppId = "services.push_app_id";
    static constexpr std::string_view kSettingContentDeliveryApiKey =
        "services.content_delivery_key";
    // Followed by the bucket: "android_dev", "ios_dev", "android_prod", "ios_prod",
    // "android_prototype", "ios_prototype", "video_downloads".
    static constexpr std::string_view kSettingContentDeliveryTokenPrefix =
        "services.content_delivery_token_";

    // UUIDs (36 characters); empty when the setting is unset or not a UUID.
    static std::string REMOTE_CONFIG_ENVIRONMENT_ID_PRODUCTION();
    static std::string REMOTE_CONFIG_ENVIRONMENT_ID_DEVELOPMENT();
    static std::string PUSH_APP_ID();
    // 32 hexadecimal characters each; empty when unset or malformed. Read by no code today.
    static std::string CONTENT_DELIVERY_API_KEY();
    static std::string CONTENT_DELIVERY_ACCESS_TOKEN_ANDROID_DEV();
    static std::string CONTENT_DELIVERY_ACCESS_TOKEN_IOS_DEV();
    static std::string CONTENT_DELIVERY_ACCESS_TOKEN_ANDROID_PROD();
    static std::string CONTENT_DELIVERY_ACCESS_TOKEN_IOS_PROD();
    static std::string CONTENT_DELIVERY_ACCESS_TOKEN_ANDROID_PROTOTYPE();
    static std::string CONTENT_DELIVERY_ACCESS_TOKEN_IOS_PROTOTYPE();
    static std::string CONTENT_DELIVERY_ACCESS_TOKEN_VIDEO_DOWNLOADS();

    static constexpr bool CONTENT_DELIVERY_ACCESS_PRODUCTION_MODE = false;
    static constexpr bool PRODUCTION_MODE = true;
    static constexpr bool DEBUG_MODE = false;

    // These document the labels; code takes every label from the catalogue.
    static constexpr std::string_view CONTENT_LABEL_DEFAULT = "default";
    static constexpr std::string_view CONTENT_LABEL_MAIN = "Main";
    static constexpr std::string_view CONTENT_LABEL_MATCH_OUTLINE = "MatchOutline";
    static constexpr std::string_view CONTENT_LABEL_MEMORY = "Memory";
    static constexpr std::string_view CONTENT_LABEL_ANIMAL_MAZE = "AnimalMaze";
    static constexpr std::string_view CONTENT_LABEL_PUZZLE = "Puzzle";
    static constexpr std::string_view CONTENT_LABEL_PLANTING = "Planting";
    static constexpr std::string_view CONTENT_LABEL_CLEANUP = "Cleanup";
    static constexpr std::string_view CONTENT_LABEL_COLORING = "Coloring";
    static constexpr std::string_view CONTENT_LABEL_SPOT_DIFFERENCE = "SpotDifference";
    static constexpr std::string_view CONTENT_LABEL_ANIMAL_MATCHUP = "AnimalMatchup";
    static constexpr std::string_view CONTENT_LABEL_DRESS_UP = "Dressup";
    static constexpr std::string_view CONTENT_LABEL_BALANCE_BRIDGE = "BalanceBridge";

    static constexpr std::string_view GENERAL_MENU_TITLE_ERROR = "Error";
    static constexpr std::string_view GENERAL_MENU_CONTENT_ENGINE_SERVICES_ERROR =
        "Unexpected error encountered. Some services may not be working properly. If issue "
        "persists, please send us a feedback email via Parents area";

    // True for 8-4-4-4-12 hexadecimal digits.
    static bool IsUuid(std::string_view text);
    // True for exactly 32 hexadecimal digits.
    static bool IsHexKey(std::string_view text);
};

} // namespace Pemlo
