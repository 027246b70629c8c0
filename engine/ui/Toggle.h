#pragma once

#include "engine/core/BoundCallList.h"
#include "engine/render/CallbackList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// An on/off control: a click flips it; its graphic (a check mark) shows while on. In a group,
// turning one on turns the others off. A value change runs the data calls and the code
// listeners (which receive the new value); the "without notify" setter runs neither.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_OBJECT(Toggle, Selectable, "engine::Toggle")
public:
    Toggle() = default;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    BoundCallList& OnValueChangedCalls() { return m_onValueChanged; }
    int AddValueChangedListener(std::function<void(bool)> listener);
    void RemoveValueChangedListener(int id);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Set(bool on, bool sendCallback);
    void ShowState();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
    BoundCallList m_onValueChanged;
    CallbackList<void(bool)> m_listeners;

    ENGINE_FIELDS(m_isOn, m_group, m_graphic, m_onValueChanged)
};

} // namespace engine
