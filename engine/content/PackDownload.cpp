#include "engine/content/PackDownload.h"

#include "engine/content/ContentCache.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Sha256.h"
#include "engine/services/TransferQueue.h"

#include <fmt/format.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

// SHA-256 of a stream on its own thread. The main thread hands over copies of the pieces;
// the digest is ready once every piece handed over has been hashed.
class PackDownload::Hasher {
public:
    Hasher() : m_thread([this] { Run(); }) {}
    ~Hasher() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    void Add(const std::uint8_t* data, std::size_t size) {
        if (size == 0) {
            return;
        }
        {
            std::unique_lock lock(m_mutex);
            // Only a network faster than hashing (loopback) gets this far ahead; the wait
            // then is a few milliseconds and keeps the copies bounded.
            m_drained.wait(lock, [this] { return m_queuedBytes <= kMaxQueuedBytes; });
            // Buffers go round: fresh ones this large would be mapped and faulted in anew.
            std::vector<std::uint8_t> piece;
            if (!m_spare.empty()) {
                piece = std::move(m_spare.back());
                m_spare.pop_back();
            }
            piece.assign(data, data + size);
            m_pieces.push_back(std::move(piece));
            m_queuedBytes += size;
        }
        m_wake.notify_one();
    }
    // The digest of everything added. The worker keeps up with the network, so what is left
    // when the transfer ends is at most the queued bytes (a few milliseconds of hashing).
    std::string Finish() {
        std::unique_lock lock(m_mutex);
        m_finishing = true;
        m_wake.notify_one();
        m_done.wait(lock, [this] { return m_digest.has_value(); });
        return *m_digest;
    }

private:
    void Run() {
        Sha256 sha;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || m_finishing || !m_pieces.empty(); });
            if (m_stopping) {
                return;
            }
            if (m_pieces.empty()) {
                m_digest = sha.FinishHex();
                m_finishing = false;
                m_done.notify_one();
                continue;
            }
            std::vector<std::uint8_t> piece = std::move(m_pieces.front());
            m_pieces.pop_front();
            lock.unlock();
            sha.Update(piece.data(), piece.size());
            lock.lock();
            m_queuedBytes -= piece.size();
            m_spare.push_back(std::move(piece));
            m_drained.notify_one();
        }
    }

    static constexpr std::size_t kMaxQueuedBytes = 4u << 20;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::condition_variable m_done;
    std::deque<std::vector<std::uint8_t>> m_pieces;
    std::vector<std::vector<std::uint8_t>> m_spare;
    std::size_t m_queuedBytes = 0;
    std::optional<std::string> m_digest;
    bool m_finishing = false;
    bool m_stopping = false;
    // Last, so the thread starts once everything above exists.
    std::thread m_thread;
};

PackDownload::PackDownload(CatalogPack pack, std::string url, ContentCache& cache,
                           TransferQueue& queue, DownloadTimeouts timeouts)
    : m_pack(std::move(pack)), m_url(std::move(url)), m_cache(cache),
      m_hasher(std::make_shared<Hasher>()) {
    TransferRequest request;
    request.url = m_url;
    request.file = m_cache.PartialPath(m_pack);
    request.maxBytes = m_pack.size;
    request.connectTimeoutSeconds = timeouts.connectSeconds;
    request.stallTimeoutSeconds = timeouts.stallSeconds;
    request.onData = [hasher = m_hasher](const std::uint8_t* data, std::size_t size) {
        hasher->Add(data, size);
    };
    m_transfer = queue.Start(std::move(request));
    Step();
}

PackDownload::~PackDownload() {
    Cancel();
}

std::int64_t PackDownload::ReceivedBytes() const {
    if (Succeeded()) {
        return m_pack.size;
    }
    return m_transfer ? m_transfer->ReceivedBytes() : 0;
}

void PackDownload::Step() {
    if (m_finished || !m_transfer->IsFinished()) {
        return;
    }
    if (!m_transfer->Succeeded()) {
        Fail(PackDownloadFailure::Transfer, m_transfer->Error());
        return;
    }
    if (m_transfer->ReceivedBytes() != m_pack.size) {
        Fail(PackDownloadFailure::Mismatch,
             fmt::format("received {} bytes where the catalogue says {}",
                         m_transfer->ReceivedBytes(), m_pack.size));
        return;
    }
    Verify(m_hasher->Finish());
}

void PackDownload::Verify(const std::string& hash) {
    const auto partial = m_cache.PartialPath(m_pack);
    if (hash != m_pack.sha256) {
        Fail(PackDownloadFailure::Mismatch,
             fmt::format("SHA-256 {} does not match the catalogue's {}", hash, m_pack.sha256));
        return;
    }
    std::string error;
    if (!ContentPack::Open(partial, m_pack.label, error)) {
        Fail(PackDownloadFailure::Mismatch, error);
        return;
    }
    if (!m_cache.Commit(m_pack, error)) {
        Fail(PackDownloadFailure::Cache, error);
        return;
    }
    m_opened = ContentPack::Open(m_cache.PackPath(m_pack), m_pack.label, error);
    if (!m_opened) {
        m_cache.Remove(m_pack, error);
        Fail(PackDownloadFailure::Cache, error);
        return;
    }
    m_finished = true;
}

void PackDownload::Fail(PackDownloadFailure failure, std::string error) {
    m_finished = true;
    m_failure = failure;
    m_error = error.empty() ? "failed" : std::move(error);
    // The transfer removes its own file; a file that failed the checks goes here.
    std::error_code ec;
    std::filesystem::remove(m_cache.PartialPath(m_pack), ec);
}

void PackDownload::Cancel() {
    if (m_finished) {
        return;
    }
    m_transfer->Cancel();
    Fail(PackDownloadFailure::Cancelled, "cancelled");
}

} // namespace engine
