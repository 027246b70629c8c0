/*
 * Fixture and helpers that isolate tests of the platform services from each other and from the
 * machine. Services answer from within their update, so tests pump it through a loop that stops
 * when a condition holds or the frames run out. Changes to settings and environment are undone by
 * destructors, which run after TearDown and, by order of declaration, before the temporary folder
 * is destroyed. A derived fixture that overrides SetUp or TearDown has to call the base version as
 * well.
 */
#pragma once

#include "engine/core/Settings.h"
#include "engine/services/DataFolder.h"
#include "engine/services/PlatformServices.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::testkit {

// Sets settings for one test and restores their absence afterwards.
class ScopedSettings {
public:
    ScopedSettings() = default;
    ~ScopedSettings() {
        // Removes the keys instead of restoring values, so a key used here should have no value
        // before the test.
        for (const auto& key : m_keys) {
            Settings::Unset(key);
        }
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    void Set(const std::string& key, const std::string& value) {
        Settings::Set(key, value);
        m_keys.push_back(key);
    }

private:
    std::vector<std::string> m_keys;
};

// Sets or clears environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        // Newest first matters when a name is changed twice: going from "x" to "1" to "2" saves
        // "x" and then "1", and only the reverse order ends at "x".
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value) {
        // Has to come first, as the old value is lost once setenv has run.
        Save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name) {
        Save(name);
        unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name) {
        const char* old = std::getenv(name.c_str());
        // An empty optional means the variable did not exist, which differs from existing with
        // empty text. The text is copied, because a later setenv may invalidate the pointer from
        // getenv.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Calls `frame` until `done` holds or `maxFrames` frames have run; answers whether it held.
inline bool RunFrames(const std::function<void()>& frame, const std::function<bool()>& done,
                      int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame and once more after the last, so a condition met by the final
        // frame still counts and a limit of zero frames still gives an answer.
        if (done()) {
            return true;
        }
        frame();
    }
    return done();
}

// A temporary data folder and clean services for each test.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left running before the data path is moved.
        PlatformServices::Shutdown();
        SetPersistentDataPath(m_temp.Path() / "data");
    }
    void TearDown() override {
        // The services stop while the path still points at the temporary folder, so anything they
        // write on the way down stays out of the real one.
        PlatformServices::Shutdown();
        ResetPersistentDataPath();
    }
    // Runs PlatformServices::Update until `done` holds (at most maxFrames frames).
    static bool Update(const std::function<bool()>& done, int maxFrames = 2000) {
        return RunFrames(
            [] {
                PlatformServices::Update();
                // Gives work outside this thread time to finish. With the default of 2000 frames
                // the wait lasts at least two seconds before giving up.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            done, maxFrames);
    }
    std::filesystem::path DataFolder() const { return m_temp.Path() / "data"; }

    testing::TempFolder m_temp;
    ScopedSettings m_settings;
    ScopedEnvironment m_environment;
};

} // namespace engine::testkit
