/*
 * Turns a click on a matching link in this object's text into opening an address, directly or by
 * way of the parental gate. In the gated case the click only raises a flag and sets the gate to
 * SEND_EVENT; the address opens later, when the closed event arrives and finds the flag still up.
 */
#include "app/core/gate/LinkClickHyperlink.h"

#include "app/core/gate/ParentsGateEvents.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "engine/core/GameObject.h"
#include "engine/services/Links.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(LinkClickHyperlink)

engine::Text* LinkClickHyperlink::text() {
    if (!m_text) {
        m_text = GetGameObject().GetComponent<engine::Text>();
    }
    return m_text.Get();
}

void LinkClickHyperlink::OnEnabled() {
    ARectTransform::OnEnabled();
    Kavri::EventManager::AddDontDestroyListener(this, &LinkClickHyperlink::OnGateClosed);
    Kavri::EventManager::AddDontDestroyListener(this, &LinkClickHyperlink::OnGateCancelled);
}

void LinkClickHyperlink::OnDisabled() {
    Kavri::EventManager::RemoveDontDestroyListener(this, &LinkClickHyperlink::OnGateClosed);
    Kavri::EventManager::RemoveDontDestroyListener(this, &LinkClickHyperlink::OnGateCancelled);
    // A gate still open for this text must not open its address once the text is gone.
    m_clickHyperlinkParentsGatePressed = false;
    ARectTransform::OnDisabled();
}

void LinkClickHyperlink::OnPointerClick(engine::PointerEventData& data) {
    engine::Text* label = text();
    if (!label) {
        return;
    }
    // The canvas's own event camera: the UI camera for texts under the menu group.
    const std::string linkId = label->LinkAt(data.position);
    // A substring test: with m_linkID "terms" the link id "terms_de" matches too, and an empty
    // m_linkID matches every non-empty id.
    if (linkId.empty() || linkId.find(m_linkID) == std::string::npos) {
        return;
    }
    if (!m_requireParentalGate) {
        engine::Links::OpenUrl(m_linkURL);
        return;
    }
    ParentsGateMenu::Show();
    if (ParentsGateMenu* gate = ParentsGateMenu::GetInstance()) {
        // Raised only when a gate instance exists; otherwise a later closed event from another
        // text's gate would open this address.
        m_clickHyperlinkParentsGatePressed = true;
        gate->Init(EMenuTabToOpen::SEND_EVENT);
    }
}

void LinkClickHyperlink::OnGateClosed(const EventParentsGateClosed&) {
    if (m_clickHyperlinkParentsGatePressed) {
        engine::Links::OpenUrl(m_linkURL);
    }
    // Lowered here already, so a second closed event opens nothing.
    m_clickHyperlinkParentsGatePressed = false;
}

void LinkClickHyperlink::OnGateCancelled(const EventParentsGateCancelSendEvent&) {
    m_clickHyperlinkParentsGatePressed = false;
}

} // namespace Pemlo
