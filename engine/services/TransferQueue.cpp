/*
 * Drives libcurl downloads from a polling loop. Start hands a transfer's easy handle to the shared
 * multi handle and lists the transfer in m_active; Poll moves data, passes results to the
 * transfers and checks for stalls. A transfer leaves the list through Remove, which also frees its
 * easy handle, so callers may keep the shared pointer and read the outcome afterwards.
 */
#include "engine/services/TransferQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

void InitialiseCurlOnce() {
    // curl_global_init covers the whole process, so the once_flag keeps a second queue from
    // repeating it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

} // namespace

TransferQueue::TransferQueue() {
    InitialiseCurlOnce();
    m_multi = curl_multi_init();
}

TransferQueue::~TransferQueue() {
    // Detaches the easy handles still in the list before the multi handle is destroyed.
    CancelAll();
    if (m_multi) {
        curl_multi_cleanup(Multi(m_multi));
    }
}

std::shared_ptr<Transfer> TransferQueue::Start(TransferRequest request) {
    auto transfer = std::make_shared<Transfer>(std::move(request));
    // With a null m_multi nothing enters m_active, so Poll returns before it would use the handle.
    if (!m_multi) {
        transfer->Fail("the transfer queue could not be created");
        return transfer;
    }
    if (!transfer->Begin()) {
        return transfer;
    }
    if (curl_multi_add_handle(Multi(m_multi), static_cast<CURL*>(transfer->m_easy)) != CURLM_OK) {
        transfer->Fail("cannot start the transfer");
        return transfer;
    }
    m_active.push_back(transfer);
    return transfer;
}

void TransferQueue::Poll() {
    // Cancelled transfers let go of their connection first so curl never writes into them.
    for (std::size_t i = 0; i < m_active.size();) {
        if (m_active[i]->State() == TransferState::Cancelled) {
            Remove(*m_active[i]);
        } else {
            ++i;
        }
    }
    if (m_active.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer) {
            // The result is read before Remove, because libcurl drops the message once its easy
            // handle leaves the multi handle.
            transfer->Finish(message->data.result);
            Remove(*transfer);
        }
    }
    const auto now = std::chrono::steady_clock::now();
    // Remove erases the current slot, so the index advances only when the transfer stays.
    for (std::size_t i = 0; i < m_active.size();) {
        Transfer& transfer = *m_active[i];
        transfer.ReadAnnouncedSize();
        if (transfer.CheckStalled(now)) {
            Remove(transfer);
        } else {
            ++i;
        }
    }
}

void TransferQueue::CancelAll() {
    while (!m_active.empty()) {
        m_active.back()->Cancel();
        Remove(*m_active.back());
    }
}

void TransferQueue::Wait(int milliseconds) {
    if (m_multi && !m_active.empty()) {
        curl_multi_poll(Multi(m_multi), nullptr, 0, milliseconds, nullptr);
    }
}

void TransferQueue::Remove(Transfer& transfer) {
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [&](const auto& active) { return active.get() == &transfer; });
    if (it == m_active.end()) {
        return;
    }
    // Keeps the transfer alive until its handle is gone.
    std::shared_ptr<Transfer> keep = *it;
    m_active.erase(it);
    if (keep->m_easy) {
        // libcurl wants an easy handle out of its multi handle before it is cleaned up.
        curl_multi_remove_handle(Multi(m_multi), static_cast<CURL*>(keep->m_easy));
        curl_easy_cleanup(static_cast<CURL*>(keep->m_easy));
        keep->m_easy = nullptr;
    }
}

} // namespace engine
