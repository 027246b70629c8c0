#pragma once

#include "engine/core/AsyncOperation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// None while the operation runs.
enum class OperationStatus { None, Succeeded, Failed };

struct DownloadStatus {
    // Bytes this operation has to fetch (packs not in the cache when it started).
    std::int64_t totalBytes = 0;
    std::int64_t downloadedBytes = 0;
    bool isDone = false;

    // 0..1; 1 once done, and for an operation with nothing to fetch.
    float Percent() const {
        if (isDone || totalBytes <= 0) {
            return isDone || totalBytes == 0 ? 1.0f : 0.0f;
        }
        return static_cast<float>(static_cast<double>(downloadedBytes) /
                                  static_cast<double>(totalBytes));
    }
};

// The state of one content operation, shared by its handles and the content system.
// Everything on it happens on the main thread.
class ContentOperationBase : public AsyncOperation,
                             public std::enable_shared_from_this<ContentOperationBase> {
public:
    explicit ContentOperationBase(std::string description)
        : m_description(std::move(description)) {}
    // The last handle gone without a Release lets go of the result all the same: nobody could
    // release it any more.
    ~ContentOperationBase() override {
        if (!m_released && m_releaseHook) {
            m_releaseHook();
        }
    }
    ContentOperationBase(const ContentOperationBase&) = delete;
    ContentOperationBase& operator=(const ContentOperationBase&) = delete;

    bool IsDone() const override { return m_status != OperationStatus::None; }
    float Progress() const override { return IsDone() ? 1.0f : m_percent; }

    OperationStatus Status() const { return m_status; }
    const std::string& Error() const { return m_error; }
    const std::string& Description() const { return m_description; }
    const DownloadStatus& Download() const { return m_download; }
    bool IsReleased() const { return m_released; }

    // Content-system side.
    void SetPercent(float percent) { m_percent = percent; }
    void SetDownload(const DownloadStatus& status) { m_download = status; }
    void SetReleaseHook(std::function<void()> hook) { m_releaseHook = std::move(hook); }
    // Completes a running operation as failed (shut-down).
    virtual void FailOperation(std::string error) = 0;
    // Lets go of the result; every handle of the operation turns invalid.
    void Release() {
        if (m_released) {
            return;
        }
        m_released = true;
        DropCallbacksAndResult();
        if (auto hook = std::exchange(m_releaseHook, nullptr)) {
            hook();
        }
    }

protected:
    void MarkDone(OperationStatus status, std::string error) {
        m_status = status;
        m_error = std::move(error);
        m_download.isDone = true;
        m_percent = 1.0f;
    }
    virtual void DropCallbacksAndResult() = 0;

private:
    std::string m_description;
    OperationStatus m_status = OperationStatus::None;
    std::string m_error;
    float m_percent = 0.0f;
    DownloadStatus m_download;
    bool m_released = false;
    std::function<void()> m_releaseHook;
};

template <typename T>
class ContentHandle;

template <typename T>
class ContentOperation final : public ContentOperationBase {
public:
    using Callback = std::function<void(const ContentHandle<T>&)>;

    using ContentOperationBase::ContentOperationBase;

    const T& Result() const { return m_result; }

    // Completing runs the completion callbacks at once (the content system does it in Update).
    void Succeed(T result) {
        m_result = std::move(result);
        Complete(OperationStatus::Succeeded, {});
    }
    // A failed operation answers an empty result, never a half-made one.
    void Fail(std::string error) {
        m_result = T{};
        Complete(OperationStatus::Failed, std::move(error));
    }
    // A callback added after completion runs at once.
    void AddCompleted(Callback callback);
    void FailOperation(std::string error) override { Fail(std::move(error)); }

private:
    void Complete(OperationStatus status, std::string error);
    void DropCallbacksAndResult() override {
        m_callbacks.clear();
        m_result = T{};
    }

    T m_result{};
    std::vector<Callback> m_callbacks;
};

// What callers hold for a content operation. Copies share the operation; Release on any copy
// releases it for all, and so does dropping the last copy. An invalid handle (default, or released)
// is done, has no status and an empty result, so nothing waiting on it hangs.
template <typename T>
class ContentHandle {
public:
    ContentHandle() = default;
    explicit ContentHandle(std::shared_ptr<ContentOperation<T>> operation)
        : m_operation(std::move(operation)) {}

    bool IsValid() const { return m_operation && !m_operation->IsReleased(); }
    bool IsDone() const { return !IsValid() || m_operation->IsDone(); }
    OperationStatus Status() const {
        return IsValid() ? m_operation->Status() : OperationStatus::None;
    }
    bool Succeeded() const { return Status() == OperationStatus::Succeeded; }
    const std::string& Error() const { return IsValid() ? m_operation->Error() : EmptyText(); }
    float PercentComplete() const { return IsValid() ? m_operation->Progress() : 0.0f; }
    DownloadStatus GetDownloadStatus() const {
        return IsValid() ? m_operation->Download() : DownloadStatus{};
    }
    const T& Result() const { return IsValid() ? m_operation->Result() : EmptyResult(); }
    // Runs on the main thread when the operation completes, or at once when it has.
    void OnCompleted(typename ContentOperation<T>::Callback callback) const {
        if (IsValid()) {
            m_operation->AddCompleted(std::move(callback));
        }
    }
    void Release() const {
        if (m_operation) {
            m_operation->Release();
        }
    }
    // For routines and anything else that waits on an AsyncOperation.
    std::shared_ptr<AsyncOperation> Operation() const { return m_operation; }
    const std::shared_ptr<ContentOperation<T>>& State() const { return m_operation; }

    bool operator==(const ContentHandle& other) const { return m_operation == other.m_operation; }

private:
    static const std::string& EmptyText() {
        static const std::string empty;
        return empty;
    }
    static const T& EmptyResult() {
        static const T empty{};
        return empty;
    }

    std::shared_ptr<ContentOperation<T>> m_operation;
};

template <typename T>
void ContentOperation<T>::AddCompleted(Callback callback) {
    if (!callback || IsReleased()) {
        return;
    }
    if (IsDone()) {
        callback(
            ContentHandle<T>(std::static_pointer_cast<ContentOperation<T>>(shared_from_this())));
        return;
    }
    m_callbacks.push_back(std::move(callback));
}

template <typename T>
void ContentOperation<T>::Complete(OperationStatus status, std::string error) {
    if (IsDone()) {
        return;
    }
    MarkDone(status, std::move(error));
    // Keeps the operation alive through callbacks that drop the last handle.
    auto self = std::static_pointer_cast<ContentOperation<T>>(shared_from_this());
    auto callbacks = std::exchange(m_callbacks, {});
    for (auto& callback : callbacks) {
        if (IsReleased()) {
            break;
        }
        callback(ContentHandle<T>(self));
    }
}

} // namespace engine
