#pragma once

#include "engine/services/Transfer.h"

#include <memory>
#include <vector>

namespace engine {

// Runs transfers over libcurl's multi interface. Poll once per frame; it never blocks.
class TransferQueue {
public:
    TransferQueue();
    ~TransferQueue();
    TransferQueue(const TransferQueue&) = delete;
    TransferQueue& operator=(const TransferQueue&) = delete;

    // Answers a transfer that has already failed when the request cannot start (bad scheme,
    // file that cannot be opened).
    std::shared_ptr<Transfer> Start(TransferRequest request);
    void Poll();
    void CancelAll();
    std::size_t ActiveCount() const { return m_active.size(); }
    // Waits for network activity for up to `milliseconds` (tests and benchmarks only; the frame
    // loop polls).
    void Wait(int milliseconds);

private:
    void Remove(Transfer& transfer);

    void* m_multi = nullptr;
    std::vector<std::shared_ptr<Transfer>> m_active;
};

} // namespace engine
