#pragma once

#include "engine/content/ContentHandle.h"
#include "engine/content/PackDownload.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ContentCache;
class PackIndex;
class TransferQueue;

// The running downloads: each DownloadDependencies call is a job over the packs of its label,
// and each pack is downloaded once however many jobs want it. Finished packs go into the index.
class ContentDownloads {
public:
    struct Job;

    ContentDownloads(PackIndex& index, TransferQueue& queue);
    ~ContentDownloads();
    ContentDownloads(const ContentDownloads&) = delete;
    ContentDownloads& operator=(const ContentDownloads&) = delete;

    // Where packs come from and go to; set before the first job steps.
    void Configure(std::string address, ContentCache& cache, DownloadTimeouts timeouts);

    std::shared_ptr<Job> AddJob(std::string label, bool autoRelease);
    // The job's operation, to hand out as its handle.
    static const std::shared_ptr<ContentOperation<bool>>& StateOf(const Job& job);
    // Starts the job's packs on its first call; true once the job has completed its operation.
    bool StepJob(Job& job);
    // False when no running job has this operation.
    bool Cancel(const ContentOperationBase* state);
    // Cancels the running download of one pack, if any.
    void CancelPack(const std::string& sha256);
    // Every download cancelled and every job finished (shut-down).
    void CancelAll();

    // After the transfer queue's poll: finishes pack downloads, into the index when they
    // succeeded.
    void Step();
    // After the operations stepped: forgets jobs that finished or were released.
    void ForgetFinishedJobs();

private:
    void StartJob(Job& job);
    std::shared_ptr<PackDownload> DownloadOf(const CatalogPack& pack);

    PackIndex& m_index;
    TransferQueue& m_queue;
    std::string m_address;
    ContentCache* m_cache = nullptr;
    DownloadTimeouts m_timeouts;
    std::map<std::string, std::shared_ptr<PackDownload>> m_downloads;
    std::vector<std::shared_ptr<Job>> m_jobs;
};

} // namespace engine
