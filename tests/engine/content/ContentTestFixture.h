/*
 * Gives each test its own content system and turns operations that advance frame by frame into
 * calls that wait for their end. A test publishes packs, which puts them on the server and in a
 * list, then serves that list as the catalogue, initializes and makes its requests. The helpers
 * wait through Finish, which repeats an update and a network wait until the handle is done or the
 * frame limit is reached.
 */
#pragma once

#include "engine/content/ContentSystem.h"
#include "engine/content/PackBuilder.h"
#include "engine/content/TestHttpServer.h"
#include "engine/core/FolderSource.h"
#include "engine/services/DataFolder.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

namespace engine::testkit {

// A content system over a test HTTP server, with its own data, cache and built-in folders.
class ContentTest : public ::testing::Test {
protected:
    // Bounds a wait, so that an operation that never ends fails its test and does not hang the
    // run.
    static constexpr int kMaxFrames = 5000;

    void SetUp() override {
        SetPersistentDataPath(m_temp.Path() / "data");
        m_settings.Set("content.cache", CacheFolder().string());
        m_settings.Set("content.address", m_server.Address());
        m_settings.Set("content.stallTimeout", "5");
        std::filesystem::create_directories(BuiltInFolder());
        ContentSystem::SetBuiltInSource(std::make_shared<FolderSource>(BuiltInFolder(), "data"));
    }

    void TearDown() override {
        // TearDown runs before the members are destroyed, so the server, settings and folders
        // still exist during the shutdown.
        ContentSystem::Shutdown();
        ResetPersistentDataPath();
    }

    std::filesystem::path CacheFolder() const { return m_temp.Path() / "cache"; }
    std::filesystem::path BuiltInFolder() const { return m_temp.Path() / "builtin"; }

    // Serves the pack and lists it in the catalogue that PublishCatalog serves.
    CatalogPack Publish(const PackBuilder& builder, const std::string& label,
                        const std::string& file) {
        // The bytes are built once, so the size and hash in the record describe exactly what the
        // server sends.
        auto bytes = builder.Bytes();
        CatalogPack record = CatalogRecord(label, file, bytes);
        m_server.Serve("/" + file, bytes);
        m_catalog.push_back(record);
        return record;
    }
    // The list is turned into JSON at the time of the call; a pack published later appears only
    // after another call.
    void PublishCatalog() { m_server.Serve("/catalog.json", CatalogJson(m_catalog)); }

    // A pack of one label with one text file, published with the catalogue.
    CatalogPack PublishTextPack(const std::string& label, const std::string& address,
                                const std::string& text) {
        CatalogPack record =
            Publish(PackBuilder(label).Add(address, "text", text), label, label + ".zip");
        PublishCatalog();
        return record;
    }

    static void Frame() {
        ContentSystem::Update();
        ContentSystem::WaitForNetwork(2);
    }

    template <typename T>
    static bool Wait(const ContentHandle<T>& handle, int maxFrames = kMaxFrames) {
        return RunFrames(
            Frame, [&] { return handle.IsDone(); }, maxFrames);
    }

    // Runs an operation to its end; fails the test when it does not end.
    template <typename T>
    static ContentHandle<T> Finish(ContentHandle<T> handle) {
        // A function that returns a value cannot use ASSERT, so a timeout is recorded and the
        // unfinished handle is still returned.
        EXPECT_TRUE(Wait(handle)) << "the operation did not finish";
        return handle;
    }

    void Initialize() {
        auto init = Finish(ContentSystem::Initialize());
        ASSERT_EQ(init.Status(), OperationStatus::Succeeded) << init.Error();
    }

    std::int64_t SizeOf(const std::string& label) {
        auto size = Finish(ContentSystem::GetDownloadSize(label));
        EXPECT_EQ(size.Status(), OperationStatus::Succeeded) << size.Error();
        return size.Result();
    }

    std::string LoadText(const std::string& address) {
        auto load = Finish(ContentSystem::LoadBytes(address));
        std::string text;
        // A failed load gives an empty text, just as an empty file does. The bytes are copied out
        // before the handle is released.
        if (load.Result()) {
            text.assign(load.Result()->begin(), load.Result()->end());
        }
        load.Release();
        return text;
    }

    // Names in the cache folder, sorted; the kept catalogue left out.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code passed in, a cache folder that does not exist yet gives an empty
        // list and no exception.
        for (const auto& entry : std::filesystem::directory_iterator(CacheFolder(), ec)) {
            const std::string name = entry.path().filename().string();
            if (name != "catalog.json") {
                names.push_back(name);
            }
        }
        // Directory iteration has no set order, so sorting lets tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the server and
    // the settings.
    testing::TempFolder m_temp;
    ScopedSettings m_settings;
    TestHttpServer m_server;
    std::vector<CatalogPack> m_catalog;
};

} // namespace engine::testkit
