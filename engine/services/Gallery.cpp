/*
 * Saves PNG data into an album folder with one thread per picture and hands back the results when
 * polled. SaveImage checks the input, starts a worker and queues a job; Poll takes finished jobs
 * off the queue, joins their threads and runs the callbacks on its caller's thread. Refused input
 * is queued as an already finished job, so its failure arrives by the same path. The mutex guards
 * the list of jobs, while each job's result is published through its own atomic flag.
 */
#include "engine/services/Gallery.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/FileUtil.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {
namespace {

constexpr std::size_t kMaxNameLength = 128;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The worker writes `success` and `detail` before it sets `finished`, so others may read them only
// after seeing that flag or joining the thread. Jobs are held by unique_ptr because the worker
// keeps a raw pointer, which must stay valid while the vector grows or the job moves to another
// list.
struct SaveJob {
    std::thread worker;
    std::atomic<bool> finished{false};
    bool success = false;
    std::string detail;
    Gallery::SaveCallback done;
};

struct GalleryState {
    std::mutex mutex;
    std::vector<std::unique_ptr<SaveJob>> jobs;
};

GalleryState& State() {
    static GalleryState state;
    return state;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the user-dirs file.
std::optional<std::filesystem::path> UserDirsPictures() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder = config && *config
                                       ? std::filesystem::path(config)
                                       : std::filesystem::path(HomeFolder()) / ".config";
    std::ifstream in(folder / "user-dirs.dirs");
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (in && std::getline(in, line)) {
        if (line.rfind(kKey, 0) != 0) {
            continue;
        }
        std::string value = line.substr(kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // No shell expands this file, so a leading $HOME, five characters long, is replaced by
        // hand: with HOME=/home/user, "$HOME/Pictures" becomes "/home/user/Pictures".
        if (value.rfind("$HOME", 0) == 0) {
            value = HomeFolder() + value.substr(5);
        }
        // A relative or empty value is passed over and the search goes on with later lines.
        if (!value.empty() && value.front() == '/') {
            return std::filesystem::path(value);
        }
    }
    return std::nullopt;
}

bool HasPngSignature(const std::vector<std::uint8_t>& bytes) {
    // At least one byte has to follow the signature. Only the signature is compared; the picture
    // itself is not decoded.
    return bytes.size() > kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

bool EndsWithPng(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".png";
}

void Deliver(bool success, const std::string& detail, const Gallery::SaveCallback& done) {
    if (success) {
        Log::InfoF("Gallery: saved {}", detail);
    } else {
        Log::ErrorF("Gallery: cannot save the picture: {}", detail);
    }
    if (done) {
        done(success, detail);
    }
}

} // namespace

std::filesystem::path Gallery::PicturesFolder() {
    if (auto setting = Settings::Find("gallery.folder"); setting && !setting->empty()) {
        return *setting;
    }
    // A relative path is ignored here and the next source is tried.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg == '/') {
        return xdg;
    }
    if (auto fromUserDirs = UserDirsPictures()) {
        return *fromUserDirs;
    }
    return std::filesystem::path(HomeFolder()) / "Pictures";
}

bool Gallery::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") {
        return false;
    }
    // Bytes from 0x80 up are allowed, so UTF-8 names pass.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

void Gallery::SaveImage(std::vector<std::uint8_t> png, std::string album, std::string name,
                        SaveCallback done) {
    auto job = std::make_unique<SaveJob>();
    job->done = std::move(done);
    if (!IsPlainName(album) || !IsPlainName(name)) {
        job->detail = "album and picture names must be plain names, without path separators";
        job->finished = true;
    } else if (!HasPngSignature(png)) {
        job->detail = "the picture is not PNG data";
        job->finished = true;
    } else {
        // The test ignores case, so "cat.PNG" stays as it is and "cat" becomes "cat.png".
        if (!EndsWithPng(name)) {
            name += ".png";
        }
        // The folder is worked out on the calling thread, so the worker reads neither the settings
        // nor the environment.
        const std::filesystem::path path = PicturesFolder() / album / name;
        SaveJob* raw = job.get();
        job->worker = std::thread([raw, path, png = std::move(png)] {
            std::string error;
            raw->success = FileUtil::WriteAtomically(path, png, error);
            raw->detail = raw->success ? path.string() : error;
            // Has to be the last write to the job: the release pairs with the acquire in Poll and
            // makes `success` and `detail` visible there.
            raw->finished.store(true, std::memory_order_release);
        });
    }
    // The worker may be done before its job is listed; that does no harm, since it touches only
    // the job and never the list.
    GalleryState& state = State();
    std::lock_guard lock(state.mutex);
    state.jobs.push_back(std::move(job));
}

std::size_t Gallery::PendingCount() {
    GalleryState& state = State();
    std::lock_guard lock(state.mutex);
    return state.jobs.size();
}

void Gallery::Poll() {
    std::vector<std::unique_ptr<SaveJob>> finished;
    {
        GalleryState& state = State();
        std::lock_guard lock(state.mutex);
        for (auto it = state.jobs.begin(); it != state.jobs.end();) {
            if ((*it)->finished.load(std::memory_order_acquire)) {
                finished.push_back(std::move(*it));
                it = state.jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Callbacks run outside the lock: they may save again.
    for (auto& job : finished) {
        // A refused job has no thread to join. For the others the join must come before the job is
        // destroyed, as destroying a joinable std::thread ends the program.
        if (job->worker.joinable()) {
            job->worker.join();
        }
        Deliver(job->success, job->detail, job->done);
    }
}

void Gallery::WaitForPendingSaves() {
    std::vector<std::unique_ptr<SaveJob>> jobs;
    {
        GalleryState& state = State();
        std::lock_guard lock(state.mutex);
        // Once taken from the list these jobs no longer reach Poll: their files are waited for,
        // but their callbacks do not run. The waiting happens outside the lock, so other calls are
        // not held up.
        jobs = std::move(state.jobs);
        state.jobs.clear();
    }
    for (auto& job : jobs) {
        if (job->worker.joinable()) {
            job->worker.join();
        }
    }
}

} // namespace engine
