/*
 * Checks the clip table the program ships with, loaded through a harness with default options
 * instead of a temporary folder. It compares each entry with the enumeration by position, then
 * plays one clip through the handler to show that the table works in use.
 */
#include "engine/testing/Harness.h"
#include "framework/audio/AudioHandler.h"

#include <gtest/gtest.h>

namespace Kavri::AudioManager::test {
namespace {

// The built-in clip table against the enumeration: every id at its position, with its sound.
TEST(ClipTableTest, EveryClipIdHasItsEntryAndItsSound) {
    engine::testing::Harness harness;
    auto table = SO_AudioClips::GetInstance();
    ASSERT_NE(table, nullptr) << harness.Log().Text(engine::LogLevel::Error);
    // These sizes must hold before the loop, which uses the id as an index.
    ASSERT_EQ(table->clipList.size(), static_cast<std::size_t>(kAudioClipCount));
    ASSERT_EQ(table->channelList.size(), 4u);
    for (int id = 0; id < kAudioClipCount; ++id) {
        const SingleAudioClip& entry = table->clipList[static_cast<std::size_t>(id)];
        EXPECT_EQ(entry.name, AudioClipName(static_cast<EAudioClip>(id))) << id;
        ASSERT_NE(entry.clip, nullptr) << entry.name;
        EXPECT_GT(entry.clip->Length(), 0.0) << entry.name;
        EXPECT_NE(entry.channel, EAudioChannel::None) << entry.name;
    }
    AudioHandler& audio = AudioHandler::GetInstance();
    audio.Play(EAudioClip::BGM_START_SCREEN);
    EXPECT_TRUE(audio.CheckAudioSourcePlaying(EAudioClip::BGM_START_SCREEN));
    // The log is read from the harness's start, so an error while loading the table fails the test
    // too.
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(engine::LogLevel::Error);
}

} // namespace
} // namespace Kavri::AudioManager::test
