/*
 * Prepares the resources once for each test and then starts the app over them as often as the test
 * asks. The constructor writes the clip, the audio and catalogue assets and the device locale;
 * Start replaces the harness while both folders stay, which is how a restart finds the earlier
 * save file.
 */
#include "tests/app/core/save/SaveFixture.h"

#include "engine/services/DataFolder.h"
#include "tests/engine/audio/MediaTestKit.h"

namespace Pemlo::test {

SaveFixture::SaveFixture() {
    const std::vector<std::uint8_t> music = media_test::MakeWav(
        {1, 1, 48000, 16, media_test::Pcm16(media_test::Sine(440.0, 0.1, 96000, 48000, 1))});
    resources.Write("media/music.wav", std::string(music.begin(), music.end()));
    resources.Write("assets/SO_AudioClips.json", R"({
      "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips",
      "fields": {
        "channelList": [ { "channelName": "BGM", "type": "SINGLE_SOURCE_LOOP" },
                         { "channelName": "SFX", "type": "MULTI_SOURCE" },
                         { "channelName": "VOICE", "type": "SINGLE_SOURCE_NO_LOOP" },
                         { "channelName": "SFX_LOOP", "type": "SINGLE_SOURCE_LOOP" } ],
        "clipList": [ { "name": "THEMESONG", "clip": "media/music.wav", "channel": "BGM" } ] } })");
    resources.Write("assets/SO_MiniGameData.json", R"({
      "class": "Pemlo::SO_MiniGameData", "name": "SO_MiniGameData",
      "fields": { "m_carouselOrder": [ "MEMORY_GAME", "PUZZLE", "VIDEO" ] } })");
    engine::Settings::Set("device.locale", "id_ID.UTF-8");
}

SaveFixture::~SaveFixture() {
    // The app is shut down while its locale setting still exists.
    harness.reset();
    engine::Settings::Unset("device.locale");
}

void SaveFixture::Start(const std::vector<std::uint8_t>* fileBefore) {
    // Ends the running app before another is built, so two never overlap.
    harness.reset();
    engine::testing::HarnessOptions options;
    options.resourceFolder = resources.Path();
    // Holds the start back until the data path and the save file are in place.
    options.start = false;
    harness = std::make_unique<engine::testing::Harness>(options);
    // The harness made a data folder of its own; the save file lives in ours across restarts.
    engine::SetPersistentDataPath(dataFolder.Path());
    if (fileBefore != nullptr) {
        // Has to precede the app's start, which already reads the record.
        WriteBytes(SavePath(), *fileBefore);
    }
    harness->GetApp().Start();
}

} // namespace Pemlo::test
