/*
 * Drives the content system from end to end: packs are listed in a catalogue, downloaded from a
 * test server into a cache folder and read back by address. A test prepares the server, catalogue
 * and settings held by the fixture, calls Initialize, and then runs frames, directly or through
 * Wait and Finish, until an operation's handle is done. The checks compare the handle's status and
 * error text with what is left outside it: the size still to download, the files in the cache and
 * the requests the server saw. Faults are placed on the server, in the catalogue record or inside
 * the pack, and a failed download must leave no file in the cache.
 */
#include "engine/content/ContentTestFixture.h"

#include <fstream>

namespace engine {
namespace {

using testing::LogCapture;
using testkit::PackBuilder;
using Behaviour = testkit::TestHttpServer::Behaviour;

class ContentDownloadTest : public testkit::ContentTest {};

TEST_F(ContentDownloadTest, SizeProgressAndLoadFollowADownload) {
    // Big enough (incompressible) to arrive over many frames from the slow server.
    std::string noise(300000, '\0');
    std::uint32_t seed = 7;
    for (char& c : noise) {
        // The low bits of such a generator repeat after short periods, so the top byte is taken. A
        // repeating pattern would compress well and the pack would arrive too quickly to show
        // partial progress. The unsigned arithmetic wraps by definition, so the noise is the same
        // on each run.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    auto pack = Publish(PackBuilder("game_memory")
                            .Add("memory/hello.txt", "text", "hello pack")
                            .Add("memory/noise.bin", "binary", noise),
                        "game_memory", "game_memory.zip");
    PublishCatalog();
    // Set before the download starts, so that the transfer is slow from its first byte.
    m_server.SetBehaviour("/game_memory.zip", Behaviour::Slow);
    Initialize();
    // Nothing is cached yet, so the size still to download is the whole pack.
    EXPECT_EQ(SizeOf("game_memory"), pack.size);

    auto download = ContentSystem::DownloadDependencies("game_memory");
    std::vector<float> progress;
    int callbacks = 0;
    download.OnCompleted([&](const ContentHandle<bool>& done) {
        ++callbacks;
        EXPECT_TRUE(done.Succeeded());
    });
    ASSERT_TRUE(testkit::RunFrames(
        [&] {
            Frame();
            // Progress is sampled once per frame. The samples must never fall, and at least one
            // must lie strictly between 0 and 1, which shows that progress was reported during the
            // transfer and not just at its end.
            progress.push_back(download.GetDownloadStatus().Percent());
        },
        [&] { return download.IsDone(); }, kMaxFrames));
    ASSERT_EQ(download.Status(), OperationStatus::Succeeded) << download.Error();
    // The callback runs once, even though frames keep asking the same handle for its status.
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(
        std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }), 0);
    EXPECT_FLOAT_EQ(download.GetDownloadStatus().Percent(), 1.0f);
    EXPECT_FLOAT_EQ(download.PercentComplete(), 1.0f);
    EXPECT_EQ(download.GetDownloadStatus().downloadedBytes, pack.size);
    EXPECT_TRUE(download.GetDownloadStatus().isDone);

    // The size query answers what is still missing, not how large the pack is, so it drops to zero
    // once the pack is cached.
    EXPECT_EQ(SizeOf("game_memory"), 0);
    // Cached packs are named after their SHA-256, not after the file name on the server.
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{pack.sha256 + ".zip"});
    EXPECT_EQ(LoadText("memory/hello.txt"), "hello pack");
}

TEST_F(ContentDownloadTest, LoadsShareOneCountedResult) {
    PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    Finish(ContentSystem::DownloadDependencies("game_memory"));
    auto first = Finish(ContentSystem::LoadBytes(ContentRef{"memory/hello.txt"}));
    auto second = Finish(ContentSystem::LoadBytes(ContentRef{"memory/hello.txt"}));
    ASSERT_TRUE(first.Result());
    // Two loads of one address give equal results and count as one loaded item, however many
    // handles refer to it.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(ContentSystem::LoadedCount(), 1u);
    first.Release();
    // A released handle is invalid and has no result, yet it still reports done, so code that
    // waits on IsDone does not wait for ever.
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(first.Result());
    // The second handle still holds the item, so the count stays at one until that handle is
    // released too.
    EXPECT_EQ(ContentSystem::LoadedCount(), 1u);
    second.Release();
    EXPECT_EQ(ContentSystem::LoadedCount(), 0u);
}

TEST_F(ContentDownloadTest, DroppingTheLastHandleReleasesTheResult) {
    PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    Finish(ContentSystem::DownloadDependencies("game_memory"));
    {
        // The handle dies at the end of this block without a call to Release; its destruction has
        // to give up the last reference.
        auto load = Finish(ContentSystem::LoadBytes(ContentRef{"memory/hello.txt"}));
        EXPECT_EQ(ContentSystem::LoadedCount(), 1u);
    }
    EXPECT_EQ(ContentSystem::LoadedCount(), 0u);
}

TEST_F(ContentDownloadTest, LoadFromAPackNotCachedFailsAndNeverDownloads) {
    PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    LogCapture log;
    auto load = Finish(ContentSystem::LoadBytes(ContentRef{"memory/hello.txt"}));
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
    EXPECT_FALSE(load.Result());
    // The error mentions the pack, so the caller can tell what has to be downloaded first.
    EXPECT_NE(load.Error().find("game_memory"), std::string::npos) << load.Error();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "memory/hello.txt")) << log.Text(LogLevel::Error);
    // The extra frames give a download started by mistake the time to reach the server before its
    // requests are counted.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(m_server.RequestCount("/game_memory.zip"), 0);
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(ContentDownloadTest, ClearCacheBringsTheSizeBackAndLoadsFail) {
    auto pack = PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    Finish(ContentSystem::DownloadDependencies("game_memory"));
    ASSERT_EQ(SizeOf("game_memory"), 0);
    // Clearing undoes the download completely: the full size is due again, the file is gone, and a
    // later load fails instead of fetching the pack by itself.
    auto clear = Finish(ContentSystem::ClearDependencyCache("game_memory"));
    EXPECT_EQ(clear.Status(), OperationStatus::Succeeded) << clear.Error();
    EXPECT_EQ(SizeOf("game_memory"), pack.size);
    EXPECT_TRUE(CacheFiles().empty());
    auto load = Finish(ContentSystem::LoadBytes(ContentRef{"memory/hello.txt"}));
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
}

// Each broken download fails clearly and leaves the cache as it was; a retry once the fault is
// gone succeeds.
struct BrokenDownload {
    // Also becomes the test's name once other characters are replaced by underscores, so two
    // descriptions must still differ after that.
    std::string what;
    // Called after the sound pack has been recorded and served but before the catalogue is
    // published. It may change the server, the record or both.
    std::function<void(testkit::ContentTest&, testkit::TestHttpServer&, std::vector<CatalogPack>&)>
        spoil;
    // A fragment of the handle's error text. It ties the failure to the intended fault, since
    // another fault would fail the download as well.
    std::string expected;

    friend void PrintTo(const BrokenDownload& broken, std::ostream* out) { *out << broken.what; }
};

// ContentTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class BrokenDownloadTest : public testkit::ContentTest,
                           public ::testing::WithParamInterface<BrokenDownload> {};

TEST_P(BrokenDownloadTest, FailsClearlyAndLeavesTheCacheSound) {
    auto good = PackBuilder("game_memory").Add("memory/hello.txt", "text", "hello");
    auto bytes = good.Bytes();
    // The record and the served bytes are set up in separate steps, so that a fault can change one
    // and leave the other as it was.
    m_catalog.push_back(testkit::CatalogRecord("game_memory", "game_memory.zip", bytes));
    m_server.Serve("/game_memory.zip", bytes);
    // Has to run before PublishCatalog, or changes to the records would not reach the catalogue
    // that Initialize reads.
    GetParam().spoil(*this, m_server, m_catalog);
    PublishCatalog();
    Initialize();
    // Measured rather than fixed, because some faults change the size in the catalogue or replace
    // the pack.
    const std::int64_t sizeBefore = SizeOf("game_memory");

    // Captured from here on, so the error checked below comes from the download or later and not
    // from start-up.
    LogCapture log;
    auto download = Finish(ContentSystem::DownloadDependencies("game_memory"));
    EXPECT_EQ(download.Status(), OperationStatus::Failed);
    EXPECT_NE(download.Error().find(GetParam().expected), std::string::npos) << download.Error();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "game_memory.zip")) << log.Text(LogLevel::Error);
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_EQ(SizeOf("game_memory"), sizeBefore);
    // A pack that failed to download must not be readable either; the load has to end as failed,
    // not wait for the pack.
    EXPECT_EQ(Finish(ContentSystem::LoadBytes(ContentRef{"memory/hello.txt"})).Status(),
              OperationStatus::Failed);
}

// The faults in the records stay well formed: the wrong hash is still 64 hex digits and the sizes
// are off by ten bytes. The catalogue therefore parses, and the fault comes to light when the pack
// is downloaded.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenDownloadTest,
    ::testing::Values(
        BrokenDownload{"missing on the server",
                       [](auto&, auto& server, auto&) { server.Remove("/game_memory.zip"); },
                       "HTTP 404"},
        BrokenDownload{"server stops mid-body",
                       [](auto&, auto& server, auto&) {
                           server.SetBehaviour("/game_memory.zip", Behaviour::StopMidBody);
                       },
                       "game_memory.zip: "},
        BrokenDownload{
            "wrong hash",
            [](auto&, auto&, auto& catalog) { catalog[0].sha256 = std::string(64, 'e'); },
            "SHA-256"},
        BrokenDownload{"shorter than the catalogue says",
                       [](auto&, auto&, auto& catalog) { catalog[0].size += 10; }, "received"},
        BrokenDownload{"longer than the catalogue says",
                       [](auto&, auto&, auto& catalog) { catalog[0].size -= 10; }, "expected"},
        BrokenDownload{"manifest names ../x",
                       [](auto&, auto& server, auto& catalog) {
                           auto bad = PackBuilder("game_memory")
                                          .Add("memory/hello.txt", "text", "hello")
                                          .ListOnly("../x", "text")
                                          .Bytes();
                           // The record is made again from the bad bytes, so size and hash agree
                           // with the download and the manifest is left as the reason to refuse
                           // it.
                           catalog[0] =
                               testkit::CatalogRecord("game_memory", "game_memory.zip", bad);
                           server.Serve("/game_memory.zip", bad);
                       },
                       "../x"},
        // A small download that would make loading allocate far more than it weighs.
        BrokenDownload{"an entry of zeros inflating a thousandfold",
                       [](auto&, auto& server, auto& catalog) {
                           auto bad = PackBuilder("game_memory")
                                          .Add("memory/hello.txt", "text", "hello")
                                          .Add("memory/zeros.bin", "binary",
                                               std::string(std::size_t{8} << 20, '\0'))
                                          .Bytes();
                           // Size and hash match here as well. What is refused is the ratio: 8 <<
                           // 20 = 8388608 zero bytes, the number in the expected error, come from
                           // a tiny compressed entry.
                           catalog[0] =
                               testkit::CatalogRecord("game_memory", "game_memory.zip", bad);
                           server.Serve("/game_memory.zip", bad);
                       },
                       "entry 'memory/zeros.bin' declares 8388608 bytes from"}),
    [](const auto& info) {
        std::string name;
        for (char c : info.param.what) {
            // GoogleTest accepts letters, digits and underscores in these names, so "wrong hash"
            // becomes "wrong_hash". The cast matters because isalnum is undefined for negative
            // char values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(ContentDownloadTest, A404FailsAndARetrySucceedsOnceThePackIsThere) {
    auto bytes = PackBuilder("game_memory").Add("memory/hello.txt", "text", "hello").Bytes();
    // The catalogue lists the pack, but nothing serves the file yet, which is what produces the
    // 404.
    m_catalog.push_back(testkit::CatalogRecord("game_memory", "game_memory.zip", bytes));
    PublishCatalog();
    Initialize();
    auto first = Finish(ContentSystem::DownloadDependencies("game_memory"));
    EXPECT_EQ(first.Status(), OperationStatus::Failed);
    EXPECT_NE(first.Error().find("HTTP 404"), std::string::npos) << first.Error();

    // The catalogue is unchanged and the system is not restarted, so the retry works only if the
    // failed attempt was not remembered as final.
    m_server.Serve("/game_memory.zip", bytes);
    auto retry = Finish(ContentSystem::DownloadDependencies("game_memory"));
    EXPECT_EQ(retry.Status(), OperationStatus::Succeeded) << retry.Error();
    EXPECT_EQ(LoadText("memory/hello.txt"), "hello");
}

TEST_F(ContentDownloadTest, CancelStopsTheDownloadAndARetryFinishesIt) {
    PublishTextPack("game_memory", "memory/hello.txt", std::string(20000, 'h'));
    m_server.SetBehaviour("/game_memory.zip", Behaviour::Stall);
    Initialize();
    auto download = ContentSystem::DownloadDependencies("game_memory");
    // The cancel has to hit a transfer that is under way, so frames run until some bytes have been
    // counted.
    ASSERT_TRUE(testkit::RunFrames(
        Frame, [&] { return download.GetDownloadStatus().downloadedBytes > 0; }, kMaxFrames));
    EXPECT_TRUE(ContentSystem::CancelDownload(download));
    ASSERT_TRUE(Wait(download));
    // Cancelling has no status of its own: the handle ends as failed, and the error text tells it
    // apart from other failures.
    EXPECT_EQ(download.Status(), OperationStatus::Failed);
    EXPECT_EQ(download.Error(), "cancelled");
    // A few more frames, in case something still running after the cancel would write a file into
    // the cache.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(CacheFiles().empty());

    m_server.SetBehaviour("/game_memory.zip", Behaviour::Normal);
    auto retry = Finish(ContentSystem::DownloadDependencies("game_memory"));
    EXPECT_EQ(retry.Status(), OperationStatus::Succeeded) << retry.Error();
}

TEST_F(ContentDownloadTest, AStalledServerTimesOut) {
    // A short limit keeps the test quick. It is set before Initialize, like the other settings in
    // these tests.
    m_settings.Set("content.stallTimeout", "1");
    PublishTextPack("game_memory", "memory/hello.txt", std::string(20000, 'h'));
    m_server.SetBehaviour("/game_memory.zip", Behaviour::Stall);
    Initialize();
    auto download = Finish(ContentSystem::DownloadDependencies("game_memory"));
    EXPECT_EQ(download.Status(), OperationStatus::Failed);
    EXPECT_NE(download.Error().find("stall timeout"), std::string::npos) << download.Error();
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(ContentDownloadTest, AutoReleasedDownloadTurnsInvalidAfterItsCallbacks) {
    PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    // The second argument asks for the handle to be released by itself once the download has
    // completed.
    auto download = ContentSystem::DownloadDependencies("game_memory", true);
    bool calledWhileValid = false;
    download.OnCompleted(
        [&](const ContentHandle<bool>& done) { calledWhileValid = done.IsValid(); });
    // Waits for the handle to turn invalid rather than done, because the release is the later of
    // the two events.
    ASSERT_TRUE(testkit::RunFrames(
        Frame, [&] { return !download.IsValid(); }, kMaxFrames));
    // The order matters: the callback still gets a valid handle to read from, and the release
    // follows it.
    EXPECT_TRUE(calledWhileValid);
    EXPECT_TRUE(download.IsDone());
    EXPECT_EQ(SizeOf("game_memory"), 0);
}

TEST_F(ContentDownloadTest, PacksSharingALabelDownloadTogether) {
    // Two packs, each with its own file and address, under the same label.
    auto a =
        Publish(PackBuilder("videos").Add("videos/a.txt", "text", "A"), "videos", "videos_a.zip");
    auto b =
        Publish(PackBuilder("videos").Add("videos/b.txt", "text", "B"), "videos", "videos_b.zip");
    PublishCatalog();
    Initialize();
    auto locations = Finish(ContentSystem::LoadResourceLocations("videos"));
    ASSERT_EQ(locations.Result().size(), 2u);
    // A query over several locations adds up their packs, and the download's total must give the
    // same sum.
    EXPECT_EQ(Finish(ContentSystem::GetDownloadSize(locations.Result())).Result(), a.size + b.size);
    auto download = Finish(ContentSystem::DownloadDependencies("videos"));
    EXPECT_EQ(download.GetDownloadStatus().totalBytes, a.size + b.size);
    EXPECT_EQ(Finish(ContentSystem::GetDownloadSize(locations.Result())).Result(), 0);
    EXPECT_EQ(LoadText("videos/a.txt"), "A");
    EXPECT_EQ(LoadText("videos/b.txt"), "B");
}

TEST_F(ContentDownloadTest, TwoDownloadsOfOneLabelFetchThePackOnce) {
    PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    auto first = ContentSystem::DownloadDependencies("game_memory");
    // Started before any frame has run, so the first download cannot have finished yet.
    auto second = ContentSystem::DownloadDependencies("game_memory");
    ASSERT_TRUE(Wait(first));
    ASSERT_TRUE(Wait(second));
    EXPECT_TRUE(first.Succeeded());
    EXPECT_TRUE(second.Succeeded());
    // The second download joins the first or finds its result: both handles succeed on a single
    // request.
    EXPECT_EQ(m_server.RequestCount("/game_memory.zip"), 1);
}

TEST_F(ContentDownloadTest, UnknownLabelsFailEveryQuery) {
    PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    LogCapture log;
    // An unknown label is an error, not an empty answer. A size of zero would read as "already
    // downloaded" and hide a misspelt label.
    EXPECT_EQ(Finish(ContentSystem::GetDownloadSize("game_nope")).Status(),
              OperationStatus::Failed);
    EXPECT_EQ(Finish(ContentSystem::LoadResourceLocations("game_nope")).Status(),
              OperationStatus::Failed);
    EXPECT_EQ(Finish(ContentSystem::DownloadDependencies("game_nope")).Status(),
              OperationStatus::Failed);
    EXPECT_EQ(Finish(ContentSystem::ClearDependencyCache("game_nope")).Status(),
              OperationStatus::Failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "game_nope")) << log.Text(LogLevel::Error);
}

TEST_F(ContentDownloadTest, TheBuiltInPackIsAlwaysThere) {
    // Written straight into the built-in folder; no pack is added to the catalogue that is
    // published next.
    std::ofstream(BuiltInFolder() / "hello.txt") << "built in";
    PublishCatalog();
    Initialize();
    EXPECT_EQ(SizeOf(ContentSystem::kBuiltInLabel), 0);
    auto locations = Finish(ContentSystem::LoadResourceLocations(ContentSystem::kBuiltInLabel));
    ASSERT_EQ(locations.Result().size(), 1u);
    EXPECT_TRUE(locations.Result()[0].builtIn);
    EXPECT_EQ(Finish(ContentSystem::GetDownloadSize(locations.Result())).Result(), 0);
    // Callers may treat this label like any other: the download succeeds with nothing to fetch.
    EXPECT_TRUE(
        Finish(ContentSystem::DownloadDependencies(ContentSystem::kBuiltInLabel)).Succeeded());
    EXPECT_EQ(LoadText("hello.txt"), "built in");
}

TEST_F(ContentDownloadTest, UnsafeAddressesAreRefused) {
    // A real file lies in the temporary folder, so an address that climbs out of a folder just
    // below it would find something to read.
    std::ofstream(m_temp.Path() / "secret.txt") << "secret";
    PublishCatalog();
    Initialize();
    for (const std::string address : {"../secret.txt", "/etc/passwd", "a//b", ""}) {
        auto load = Finish(ContentSystem::LoadBytes(ContentRef{address}));
        EXPECT_EQ(load.Status(), OperationStatus::Failed) << address;
        EXPECT_FALSE(load.Result());
    }
}

TEST_F(ContentDownloadTest, WorksOfflineWithTheKeptCatalogue) {
    PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    Finish(ContentSystem::DownloadDependencies("game_memory"));
    // Shutting down and starting again makes the second run depend on what the first one left on
    // disk.
    ContentSystem::Shutdown();

    m_server.Stop();
    auto init = Finish(ContentSystem::Initialize());
    ASSERT_EQ(init.Status(), OperationStatus::Succeeded) << init.Error();
    // Shows that the catalogue came from the copy kept by the first run and not from the stopped
    // server.
    EXPECT_EQ(ContentSystem::Origin(), CatalogOrigin::Cached);
    EXPECT_EQ(SizeOf("game_memory"), 0);
    EXPECT_EQ(LoadText("memory/hello.txt"), "hello");
}

TEST_F(ContentDownloadTest, WithoutAnyCatalogueInitialiseFailsAndNothingHangs) {
    LogCapture log;
    // Nothing has been published, and there is no earlier run whose catalogue could be used
    // instead.
    auto init = Finish(ContentSystem::Initialize());
    EXPECT_EQ(init.Status(), OperationStatus::Failed);
    EXPECT_FALSE(ContentSystem::IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no catalogue")) << log.Text(LogLevel::Error);
    // Operations asked for after a failed start still return handles that finish, as failed, so
    // nobody waits on them for ever.
    EXPECT_EQ(Finish(ContentSystem::GetDownloadSize("game_memory")).Status(),
              OperationStatus::Failed);
    EXPECT_EQ(Finish(ContentSystem::LoadBytes(ContentRef{"memory/hello.txt"})).Status(),
              OperationStatus::Failed);
}

TEST_F(ContentDownloadTest, ADamagedCachedPackLeavesTheCacheAtTheNextStart) {
    auto pack = PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    Finish(ContentSystem::DownloadDependencies("game_memory"));
    ContentSystem::Shutdown();
    // Same size, other bytes: only opening the pack shows the damage.
    testkit::WriteFileBytes(CacheFolder() / (pack.sha256 + ".zip"),
                            std::vector<std::uint8_t>(static_cast<std::size_t>(pack.size), 'x'));
    // In place before Initialize, because the damage is found and logged during start-up.
    LogCapture log;
    Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << log.Text(LogLevel::Error);
    EXPECT_TRUE(CacheFiles().empty());
    // With the damaged file gone, the pack counts as not downloaded and its full size is due
    // again.
    EXPECT_EQ(SizeOf("game_memory"), pack.size);
}

TEST_F(ContentDownloadTest, LeftoverPartialFilesAreRemovedAtStart) {
    // The system has not started yet, so the test makes the cache folder itself.
    std::filesystem::create_directories(CacheFolder());
    // The name is that of a cached pack, 64 hex digits and ".zip", with ".partial" added.
    std::ofstream(CacheFolder() / (std::string(64, 'a') + ".zip.partial")) << "half";
    PublishCatalog();
    Initialize();
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(ContentDownloadTest, AFileAddressServesLikeAServer) {
    const auto folder = m_temp.Path() / "served";
    auto bytes = PackBuilder("game_memory")
                     .Add("memory/hello.txt", "text", "from disk")
                     .Write(folder / "game_memory.zip");
    std::ofstream(folder / "catalog.json")
        << testkit::CatalogJson({testkit::CatalogRecord("game_memory", "game_memory.zip", bytes)});
    m_settings.Set("content.address", "file://" + folder.string());
    Initialize();
    // The built-in pack has a label as well, but this list holds just the label from the
    // catalogue.
    EXPECT_EQ(ContentSystem::Labels(), std::vector<std::string>{"game_memory"});
    auto download = Finish(ContentSystem::DownloadDependencies("game_memory"));
    EXPECT_EQ(download.Status(), OperationStatus::Succeeded) << download.Error();
    EXPECT_EQ(LoadText("memory/hello.txt"), "from disk");
}

TEST_F(ContentDownloadTest, OtherSchemesAreRefused) {
    m_settings.Set("content.address", "ftp://127.0.0.1/content");
    auto init = Finish(ContentSystem::Initialize());
    EXPECT_EQ(init.Status(), OperationStatus::Failed);
    // The message names the schemes that do work, so a wrong setting can be corrected from the
    // error alone.
    EXPECT_NE(init.Error().find("only http, https and file"), std::string::npos) << init.Error();
}

TEST_F(ContentDownloadTest, ShutdownFailsWhatIsStillRunning) {
    PublishTextPack("game_memory", "memory/hello.txt", std::string(20000, 'h'));
    m_server.SetBehaviour("/game_memory.zip", Behaviour::Stall);
    Initialize();
    // The stalled server keeps this transfer from finishing, so Shutdown meets it while it is
    // still running.
    auto download = ContentSystem::DownloadDependencies("game_memory");
    auto size = ContentSystem::GetDownloadSize("game_memory");
    Frame();
    ContentSystem::Shutdown();
    EXPECT_TRUE(download.IsDone());
    EXPECT_EQ(download.Status(), OperationStatus::Failed);
    // Just completion is checked for the size query: the single frame may already have finished
    // it, or Shutdown may have ended it.
    EXPECT_TRUE(size.IsDone());
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(ContentDownloadTest, ACallbackMayShutTheSystemDown) {
    PublishTextPack("game_memory", "memory/hello.txt", "hello");
    Initialize();
    auto first = ContentSystem::GetDownloadSize("game_memory");
    auto second = ContentSystem::GetDownloadSize("game_memory");
    // Shutdown runs from inside a completion callback, in the middle of a frame, while the second
    // query may still be waiting. The code that delivers callbacks has to cope with its operations
    // being ended under it.
    first.OnCompleted([](const auto&) { ContentSystem::Shutdown(); });
    Frame();
    EXPECT_TRUE(first.Succeeded());
    // The second handle must be done whichever way it ended; its status is left open on purpose.
    EXPECT_TRUE(second.IsDone());
}

} // namespace
} // namespace engine
