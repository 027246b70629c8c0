// A 50 MB pack downloaded over loopback by the content system (hashing, checking and caching it)
// next to a plain libcurl easy download of the same file. The ratio counter is content time over
// curl time for the same iteration.
#include "engine/content/ContentSystem.h"
#include "engine/content/Sha256.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// 50 * 1,048,576 = 52,428,800 bytes, a multiple of 4, so the 4-byte fill in WritePack leaves no
// tail.
constexpr std::size_t kPackBytes = 50u << 20;
constexpr const char* kLabel = "bench_big";
constexpr const char* kFile = "bench_big.zip";

// Binding to port 0 (the address starts zeroed) makes the system pick an unused port, which
// getsockname then reads back. The socket is closed again so that the server can bind the number.
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// A completed connect shows that something is listening on the port; the connection is dropped
// without sending a request.
bool Accepts(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(s);
    return ok;
}

void WritePack(const std::filesystem::path& file) {
    std::vector<char> blob(kPackBytes);
    // The fixed seed gives the same bytes on every run, so results compare like with like.
    std::mt19937 random(1);
    for (std::size_t i = 0; i + 4 <= blob.size(); i += 4) {
        const std::uint32_t value = random();
        std::memcpy(blob.data() + i, &value, 4);
    }
    const std::string manifest = fmt::format(
        R"({{"format": 1, "label": "{}", "entries": [{{"address": "big/blob.bin", "type": "binary"}}]}})",
        kLabel);
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        throw std::runtime_error("cannot create the pack");
    }
    // The last argument 0 of zip_source_buffer leaves the memory with the caller, and libzip reads
    // it only in zip_close. The manifest and the blob must therefore live until then.
    zip_file_add(archive, "manifest.json",
                 zip_source_buffer(archive, manifest.data(), manifest.size(), 0), 0);
    const zip_int64_t index = zip_file_add(
        archive, "big/blob.bin", zip_source_buffer(archive, blob.data(), blob.size(), 0), 0);
    // Stored without compression, so the file on the wire is the blob's size plus a little zip
    // overhead.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    if (zip_close(archive) != 0) {
        throw std::runtime_error("cannot write the pack");
    }
}

// The served folder, its pack and a python3 http.server over it, for the whole run.
class Fixture {
public:
    // The order matters: the catalog carries the size and hash of the finished pack, and both
    // files are in place before the server starts.
    Fixture() {
        m_folder = std::filesystem::temp_directory_path() / fmt::format("pemlo-bench-{}", getpid());
        std::filesystem::create_directories(m_folder / "served");
        const auto pack = m_folder / "served" / kFile;
        WritePack(pack);
        const auto size = std::filesystem::file_size(pack);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the catalog.
        std::ofstream(m_folder / "served" / "catalog.json") << fmt::format(
            R"({{"format": 1, "packs": [{{"label": "{}", "file": "{}", "size": {}, "sha256": "{}"}}]}})",
            kLabel, kFile, size, engine::Sha256::OfFile(pack).value_or(""));
        m_port = FreePort();
        const std::string port = std::to_string(m_port);
        const std::string served = (m_folder / "served").string();
        const char* argv[] = {"/usr/bin/python3", "-m",           "http.server",
                              "--bind",           "127.0.0.1",    port.c_str(),
                              "--directory",      served.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the server's output and its request log to /dev/null, away from the benchmark's
        // report.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&m_server, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            throw std::runtime_error("cannot start python3's http.server");
        }
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns before Python is listening, so this polls every 10 ms, with pauses
        // adding up to about 5 seconds at most.
        for (int i = 0; i < 500 && !Accepts(m_port); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    }

    ~Fixture() {
        // The content system goes first, while its server and the cache inside m_folder still
        // exist.
        engine::ContentSystem::Shutdown();
        // The test also guards kill itself: a pid of -1 would signal every process this one may
        // signal.
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            // Reaps the child, and makes sure it has ended before its folder is deleted.
            waitpid(m_server, nullptr, 0);
        }
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing out of the destructor.
        std::filesystem::remove_all(m_folder, ec);
    }

    std::string Address() const { return fmt::format("http://127.0.0.1:{}", m_port); }
    std::filesystem::path Cache() const { return m_folder / "cache"; }
    std::filesystem::path Scratch() const { return m_folder / "scratch.zip"; }

private:
    std::filesystem::path m_folder;
    int m_port = 0;
    pid_t m_server = -1;
};

// Built on the first call, so the benchmarks share one pack and one server, and destroyed when the
// program exits.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// libcurl passes a size of 1, so the item count from fwrite is also the byte count. A short write
// returns less than libcurl offered, which makes it fail the transfer.
std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

double CurlEasySeconds(const std::string& url, const std::filesystem::path& target) {
    std::FILE* file = std::fopen(target.c_str(), "wb");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
    const auto start = std::chrono::steady_clock::now();
    const CURLcode code = curl_easy_perform(easy);
    // Closed before the clock is read, so writing out the last buffered bytes counts as part of
    // the download.
    std::fclose(file);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    curl_easy_cleanup(easy);
    // Removed before the result is checked, so a failed transfer leaves no file behind either.
    std::filesystem::remove(target);
    if (code != CURLE_OK) {
        throw std::runtime_error(curl_easy_strerror(code));
    }
    return seconds;
}

// Nothing else here drives the content system, so the handle finishes only because this loop keeps
// calling Update.
template <typename Handle>
void RunUntilDone(const Handle& handle) {
    while (!handle.IsDone()) {
        engine::ContentSystem::Update();
        engine::ContentSystem::WaitForNetwork(1);
    }
}

// Frames poll the transfer as the app would, with a network wait standing in for the frame.
double ContentSeconds(const Fixture& fixture) {
    // Each call starts cold: the old system is shut down before its cache is deleted, and the
    // settings are in place before Initialize. With the cache kept, a later iteration could find
    // the pack already there.
    engine::ContentSystem::Shutdown();
    std::filesystem::remove_all(fixture.Cache());
    engine::Settings::Set("content.address", fixture.Address());
    engine::Settings::Set("content.cache", fixture.Cache().string());
    auto init = engine::ContentSystem::Initialize();
    RunUntilDone(init);
    if (!init.Succeeded()) {
        throw std::runtime_error(init.Error());
    }
    // The clock starts after initialization, so only the pack's download is timed.
    const auto start = std::chrono::steady_clock::now();
    auto download = engine::ContentSystem::DownloadDependencies(kLabel);
    RunUntilDone(download);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!download.Succeeded()) {
        throw std::runtime_error(download.Error());
    }
    return seconds;
}

void BM_ContentDownloadVersusCurl(benchmark::State& state) {
    Fixture& fixture = Shared();
    const std::string url = fixture.Address() + "/" + kFile;
    double contentTotal = 0;
    double curlTotal = 0;
    for (auto _ : state) {
        const double content = ContentSeconds(fixture);
        const double curl = CurlEasySeconds(url, fixture.Scratch());
        contentTotal += content;
        curlTotal += curl;
        // Only the content time becomes the reported time; the curl run of the same iteration
        // shows up just in the counters below.
        state.SetIterationTime(content);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kPackBytes));
    state.counters["curl_ms"] = 1000.0 * curlTotal / static_cast<double>(state.iterations());
    // A ratio of totals, not a mean of ratios: 0.6 s of content time over 0.4 s of curl time gives
    // 1.5, and above 1 means the content system was slower.
    state.counters["ratio_to_curl"] = contentTotal / curlTotal;
}
// Manual time makes the report use SetIterationTime, leaving out the curl run and the setup. The
// count is fixed at 5, as each iteration moves the pack twice.
BENCHMARK(BM_ContentDownloadVersusCurl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The plain download alone, as a baseline with its own row in the report.
void BM_CurlEasy(benchmark::State& state) {
    Fixture& fixture = Shared();
    const std::string url = fixture.Address() + "/" + kFile;
    for (auto _ : state) {
        state.SetIterationTime(CurlEasySeconds(url, fixture.Scratch()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kPackBytes));
}
BENCHMARK(BM_CurlEasy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
