/*
 * Runs download jobs over a shared set of pack downloads. AddJob only records a job; its first
 * StepJob asks the index which packs the label needs and attaches a PackDownload for each one not
 * cached. Step drives the downloads, hands successful ones to the index and drops finished ones
 * from m_downloads, while StepJob adds up a job's downloads and completes its operation. Jobs and
 * the map share ownership of a download, so a job can still read the outcome after Step has erased
 * it.
 */
#include "engine/content/ContentDownloads.h"

#include "engine/content/ContentAddress.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/OperationQueue.h"
#include "engine/content/PackIndex.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

// One DownloadDependencies call.
struct ContentDownloads::Job {
    std::shared_ptr<ContentOperation<bool>> state;
    std::string label;
    std::vector<std::shared_ptr<PackDownload>> packs;
    // Sum of the catalogue sizes of the packs attached by StartJob; cached packs are not counted.
    std::int64_t totalBytes = 0;
    bool autoRelease = false;
    bool started = false;
    bool cancelled = false;
    bool finished = false;
};

ContentDownloads::ContentDownloads(PackIndex& index, TransferQueue& queue)
    : m_index(index), m_queue(queue) {}

ContentDownloads::~ContentDownloads() = default;

// Keeps a pointer to the cache, which must therefore outlive its use here. DownloadOf dereferences
// it, so this has to run before a job needs a pack.
void ContentDownloads::Configure(std::string address, ContentCache& cache,
                                 DownloadTimeouts timeouts) {
    m_address = std::move(address);
    m_cache = &cache;
    m_timeouts = timeouts;
}

std::shared_ptr<ContentDownloads::Job> ContentDownloads::AddJob(std::string label,
                                                                bool autoRelease) {
    auto job = std::make_shared<Job>();
    job->state = std::make_shared<ContentOperation<bool>>(fmt::format("download of '{}'", label));
    job->label = std::move(label);
    job->autoRelease = autoRelease;
    m_jobs.push_back(job);
    return job;
}

// Job is defined only in this source file, so outside code needs this accessor to reach the
// operation.
const std::shared_ptr<ContentOperation<bool>>& ContentDownloads::StateOf(const Job& job) {
    return job.state;
}

std::shared_ptr<PackDownload> ContentDownloads::DownloadOf(const CatalogPack& pack) {
    // Keyed by hash, so a second job that wants a pack still in transfer joins the running
    // download. Step erases finished entries, so asking again after a failure starts afresh.
    if (auto it = m_downloads.find(pack.sha256); it != m_downloads.end()) {
        return it->second;
    }
    const std::string url = content_address::Join(m_address, pack.file);
    Log::InfoF("Content: downloading {} ({} bytes) from {}", pack.file, pack.size, url);
    auto download = std::make_shared<PackDownload>(pack, url, *m_cache, m_queue, m_timeouts);
    m_downloads.emplace(pack.sha256, download);
    return download;
}

void ContentDownloads::StartJob(Job& job) {
    job.started = true;
    // The built-in label attaches no packs. StepJob then finds nothing unfinished and completes
    // the operation as succeeded in the same call.
    if (job.label == ContentSystem::kBuiltInLabel) {
        return;
    }
    std::string error;
    auto packs = m_index.PacksOf(job.label, error);
    if (!packs) {
        job.finished = true;
        OperationQueue::FailLogged(*job.state, error);
        return;
    }
    for (const auto& pack : *packs) {
        if (!m_index.IsCached(pack, *m_cache)) {
            job.packs.push_back(DownloadOf(pack));
            job.totalBytes += pack.size;
        }
    }
}

bool ContentDownloads::StepJob(Job& job) {
    if (!job.started) {
        StartJob(job);
        if (job.finished) {
            return true;
        }
    }
    DownloadStatus status{job.totalBytes, 0, false};
    bool allFinished = true;
    std::vector<std::string> errors;
    for (const auto& download : job.packs) {
        // Capped at the catalogue size so that one pack cannot push the sum past the total. With
        // packs of 100 and 300 bytes and 100 and 60 received, the status is 160 of 400, or 0.4.
        status.downloadedBytes += std::min(download->ReceivedBytes(), download->Pack().size);
        allFinished = allFinished && download->IsFinished();
        if (download->IsFinished() && !download->Succeeded()) {
            errors.push_back(fmt::format("{}: {}", download->Pack().file, download->Error()));
        }
    }
    job.state->SetDownload(status);
    job.state->SetPercent(status.Percent());
    // A failed pack does not end the job early: the others run to their end and all errors are
    // reported together. A cancelled job does not wait for its downloads.
    if (!job.cancelled && !allFinished) {
        return false;
    }
    // Set before the operation completes, because completion runs callbacks at once and a Cancel
    // from one of them must find the job finished.
    job.finished = true;
    if (job.cancelled) {
        Log::InfoF("Content: download of '{}' cancelled", job.label);
        job.state->Fail("cancelled");
    } else if (!errors.empty()) {
        OperationQueue::FailLogged(*job.state, content_address::List(errors, "; "));
    } else {
        // Written before Succeed so that its callbacks already read the full byte count.
        job.state->SetDownload(DownloadStatus{job.totalBytes, job.totalBytes, true});
        job.state->Succeed(true);
    }
    // Comes after completion, since Release drops the callbacks and the result.
    if (job.autoRelease) {
        job.state->Release();
    }
    return true;
}

// Only marks the job; its next StepJob fails the operation with 'cancelled'. A download stops once
// no other live job holds it: if jobs A and B share a pack, cancelling A leaves it running, and
// cancelling B then stops it.
bool ContentDownloads::Cancel(const ContentOperationBase* state) {
    auto it = std::find_if(m_jobs.begin(), m_jobs.end(),
                           [&](const auto& job) { return job->state.get() == state; });
    if (it == m_jobs.end() || (*it)->finished) {
        return false;
    }
    Job& job = **it;
    job.cancelled = true;
    for (const auto& download : job.packs) {
        const bool neededElsewhere =
            std::any_of(m_jobs.begin(), m_jobs.end(), [&](const auto& other) {
                return other.get() != &job && !other->cancelled && !other->finished &&
                       std::find(other->packs.begin(), other->packs.end(), download) !=
                           other->packs.end();
            });
        if (!neededElsewhere) {
            download->Cancel();
        }
    }
    return true;
}

void ContentDownloads::CancelPack(const std::string& sha256) {
    if (auto it = m_downloads.find(sha256); it != m_downloads.end()) {
        it->second->Cancel();
    }
}

void ContentDownloads::CancelAll() {
    for (auto& download : m_downloads) {
        download.second->Cancel();
    }
    for (auto& job : m_jobs) {
        job->finished = true;
    }
}

void ContentDownloads::Step() {
    for (auto it = m_downloads.begin(); it != m_downloads.end();) {
        PackDownload& download = *it->second;
        download.Step();
        if (!download.IsFinished()) {
            ++it;
            continue;
        }
        if (download.Succeeded()) {
            Log::InfoF("Content: {} is in the cache", download.Pack().file);
            m_index.Add(download.Pack(), download.OpenedPack());
        } else if (download.Failure() == PackDownloadFailure::Cancelled) {
            Log::InfoF("Content: download of {} cancelled", download.Pack().file);
        } else {
            Log::ErrorF("Content: download of {} from {} failed: {}", download.Pack().file,
                        download.Url(), download.Error());
        }
        // Erasing comes last because the reference above points into this entry; erase returns the
        // next one to visit.
        it = m_downloads.erase(it);
    }
}

// Dropping a released job does not cancel its downloads: m_downloads still owns them, and they go
// on into the cache.
void ContentDownloads::ForgetFinishedJobs() {
    std::erase_if(m_jobs,
                  [](const auto& job) { return job->finished || job->state->IsReleased(); });
}

} // namespace engine
