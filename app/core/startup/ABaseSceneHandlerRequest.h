#pragma once

#include <memory>

namespace Pemlo {

// What the start-up chain hands from one request to the next: whether the device was online
// when the chain started.
struct SHandlerRequest {
    explicit SHandlerRequest(bool isOnline_) : isOnline(isOnline_) {}
    bool isOnline;
};

// One link of the base scene's start-up chain. It does its work and hands the request to its
// successor, at once or when a callback, a notice or a download says so; a request without a
// successor ends the chain. The base scene handler owns the links; callbacks that come later
// hold them weakly, so a chain that went with its scene is never resumed.
class ABaseSceneHandlerRequest : public std::enable_shared_from_this<ABaseSceneHandlerRequest> {
public:
    virtual ~ABaseSceneHandlerRequest() = default;
    void SetNext(const std::shared_ptr<ABaseSceneHandlerRequest>& successor) {
        m_successor = successor;
    }
    virtual void HandleRequest(SHandlerRequest handlerRequest) = 0;

protected:
    void PassOn(SHandlerRequest handlerRequest) {
        if (auto next = m_successor.lock()) {
            next->HandleRequest(handlerRequest);
        }
    }
    // Makes this the request that waits for an outside answer.
    void BecomeActive();
    bool IsActive() const;
    std::weak_ptr<ABaseSceneHandlerRequest> Weak() { return weak_from_this(); }

    std::weak_ptr<ABaseSceneHandlerRequest> m_successor;
};

} // namespace Pemlo
