#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/ARectTransform.h"

#include <string>

namespace engine {
class Text;
}

namespace Pemlo {

class EventParentsGateClosed;
class EventParentsGateCancelSendEvent;

// A link in a rich text: a click on a link whose id contains m_linkID opens m_linkURL, at once
// or, with m_requireParentalGate, after a passed gate. Only the text whose link was clicked
// waits for the gate. Addresses open through the desktop's opener (https and mailto only).
class LinkClickHyperlink : public Kavri::ARectTransform, public engine::IPointerClickHandler {
    ENGINE_OBJECT(LinkClickHyperlink, Kavri::ARectTransform, "Pemlo::LinkClickHyperlink")
public:
    LinkClickHyperlink() = default;

    engine::Text* text();
    bool isWaitingForGate() const { return m_clickHyperlinkParentsGatePressed; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    void OnGateClosed(const EventParentsGateClosed& evt);
    void OnGateCancelled(const EventParentsGateCancelSendEvent& evt);

    std::string m_linkID;
    std::string m_linkURL;
    bool m_requireParentalGate = false;

    // Runtime state.
    bool m_clickHyperlinkParentsGatePressed = false;
    engine::Ref<engine::Text> m_text;

    ENGINE_FIELDS(m_linkID, m_linkURL, m_requireParentalGate)
};

} // namespace Pemlo
