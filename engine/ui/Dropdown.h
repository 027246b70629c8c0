#pragma once

#include "engine/core/BoundCallList.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/CallbackList.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

class Canvas;

// A control showing the chosen option (caption text and image) that opens a list of all
// options when clicked. The list is a copy of the template (an inactive child object holding
// a toggle as the item, with the item text and image below it), named "Dropdown List", drawn
// above everything on a canvas of its own, with one item per option (the chosen one on); a
// full-screen blocker below it closes the list when touched elsewhere. Choosing an item sets
// the value and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
    ENGINE_OBJECT(Dropdown, Selectable, "engine::Dropdown")
public:
    static constexpr const char* kListName = "Dropdown List";
    static constexpr const char* kBlockerName = "Blocker";
    static constexpr int kListSortingOrder = 30000;

    Dropdown() = default;

    int Value() const { return m_value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    const std::vector<DropdownOption>& Options() const { return m_options; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    RectTransform* Template() const { return m_template.Get(); }
    void SetTemplate(RectTransform* templateRect) { m_template = templateRect; }
    void SetCaptionText(Text* text) { m_captionText = text; }
    void SetCaptionImage(Image* image) { m_captionImage = image; }
    void SetItemText(Text* text) { m_itemText = text; }
    void SetItemImage(Image* image) { m_itemImage = image; }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    // The open list's object, or null.
    GameObject* List() const { return m_list.Get(); }

    BoundCallList& OnValueChangedCalls() { return m_onValueChanged; }
    int AddValueChangedListener(std::function<void(int)> listener);
    void RemoveValueChangedListener(int id);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int ClampValue(int value) const;
    void Set(int value, bool sendCallback);
    void Select(int index);
    GameObject* MakeBlocker();
    const Canvas* GetComponentInParentCanvas() const;

    Ref<RectTransform> m_template;
    Ref<Text> m_captionText;
    Ref<Image> m_captionImage;
    Ref<Text> m_itemText;
    Ref<Image> m_itemImage;
    int m_value = 0;
    std::vector<DropdownOption> m_options;
    BoundCallList m_onValueChanged;

    CallbackList<void(int)> m_listeners;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;

    ENGINE_FIELDS(m_template, m_captionText, m_captionImage, m_itemText, m_itemImage, m_value,
                  m_options, m_onValueChanged)
    ENGINE_METHODS(Show, Hide)
};

} // namespace engine
