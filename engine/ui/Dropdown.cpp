/*
 * Keeps a chosen index into a list of options, shows that option in the caption, and builds a
 * temporary pop-up list to change it. Show copies the template, makes one item per option and puts
 * a blocker behind the list; an item's toggle leads to Select, which sets the value and hides the
 * list. m_list doubles as the open state, so it is set as soon as the copy exists and cleared in
 * Hide. Changes of value go through Set, where the index is clamped before listeners hear of it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/App.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(Dropdown)

namespace {

// The '/'-joined names from `root` down to `target`; nullopt when target is not below root.
std::optional<std::string> PathBelow(const GameObject& root, const GameObject& target) {
    // Names are gathered from the target upwards and joined in reverse. When target is root itself
    // the path is empty, which differs from nullopt.
    std::vector<const std::string*> names;
    for (const GameObject* object = &target; object; object = object->Parent()) {
        if (object == &root) {
            std::string path;
            for (auto it = names.rbegin(); it != names.rend(); ++it) {
                path += (path.empty() ? "" : "/") + **it;
            }
            return path;
        }
        names.push_back(&object->Name());
    }
    return std::nullopt;
}

template <typename T>
T* FindAlong(GameObject& root, const std::optional<std::string>& path) {
    if (!path) {
        return nullptr;
    }
    // An empty path means the root object itself, so a text or image sitting directly on the item
    // is found too.
    Transform* found = path->empty() ? &root.GetTransform() : root.GetTransform().Find(*path);
    return found ? found->GetGameObject().GetComponent<T>() : nullptr;
}

void EnsureSortingCanvas(GameObject& object, const Canvas* root, int order) {
    Canvas* canvas = object.GetComponent<Canvas>();
    if (!canvas) {
        canvas = object.AddComponent<Canvas>();
    }
    // Applied to an existing canvas as well, so a template that brings its own canvas still gets
    // the wanted order. The root's sorting layer is copied because layers are compared before
    // orders.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    if (root) {
        canvas->SetSortingLayerName(root->SortingLayerName());
    }
    if (!object.GetComponent<GraphicRaycaster>()) {
        object.AddComponent<GraphicRaycaster>();
    }
}

} // namespace

int Dropdown::ClampValue(int value) const {
    if (m_options.empty()) {
        return 0;
    }
    return std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool sendCallback) {
    value = ClampValue(value);
    // Setting the current value again redraws the caption but calls no listeners. The comparison
    // uses the clamped value: with three options, SetValue(7) becomes 2 and is silent if 2 is
    // already chosen.
    if (value == m_value) {
        RefreshShownValue();
        return;
    }
    // Value and caption are updated before the callbacks, so a listener that reads Value() sees
    // the new one.
    m_value = value;
    RefreshShownValue();
    if (sendCallback) {
        m_onValueChanged.Invoke();
        m_listeners.Invoke("[UI] dropdown value", m_value);
    }
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    m_options = std::move(options);
    // A shorter list can pull the value down, for example from 4 to 1 when two options remain;
    // listeners are not told.
    m_value = ClampValue(m_value);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        m_options.push_back({text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    m_options.insert(m_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index is clamped here as well, so the lookup stays inside the list whatever m_value
    // holds. With no options the caption text is emptied and the image disabled.
    const DropdownOption* option =
        m_options.empty() ? nullptr : &m_options[static_cast<std::size_t>(ClampValue(m_value))];
    if (Text* caption = m_captionText.Get()) {
        caption->SetText(option ? option->text : std::string());
    }
    if (Image* image = m_captionImage.Get()) {
        image->SetSprite(option ? option->image : nullptr);
        image->SetEnabled(option && option->image);
    }
}

int Dropdown::AddValueChangedListener(std::function<void(int)> listener) {
    return m_listeners.Add(std::move(listener));
}

void Dropdown::RemoveValueChangedListener(int id) {
    m_listeners.Remove(id);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    Show();
}

void Dropdown::Show() {
    // A click while the list is open does nothing here, so there is at most one list at a time.
    if (!IsActiveAndEnabled() || !IsInteractable() || IsExpanded()) {
        return;
    }
    RectTransform* templateRect = m_template.Get();
    if (!templateRect) {
        Log::ErrorF("[UI] dropdown '{}' has no template", GetGameObject().Name());
        return;
    }
    GameObject& templateObject = templateRect->GetGameObject();
    const Toggle* templateItem = templateObject.GetComponentInChildren<Toggle>(true);
    if (!templateItem) {
        Log::ErrorF("[UI] the template of dropdown '{}' has no item toggle",
                    GetGameObject().Name());
        return;
    }
    const GameObject& itemSource = templateItem->GetGameObject();
    // The item, text and image references point into the template, not into its copy. Their paths
    // are recorded so the matching objects can be found again in the copied list and in each
    // copied item.
    const std::optional<std::string> itemPath = PathBelow(templateObject, itemSource);
    const std::optional<std::string> textPath =
        m_itemText ? PathBelow(itemSource, m_itemText->GetGameObject()) : std::nullopt;
    const std::optional<std::string> imagePath =
        m_itemImage ? PathBelow(itemSource, m_itemImage->GetGameObject()) : std::nullopt;

    const bool templateWasActive = templateObject.ActiveSelf();
    // The template is switched off while it is copied so that the list can be filled before it
    // becomes active at the end of Show; the template's own state is then put back.
    templateObject.SetActive(false);
    GameObject* list = Instantiate(templateObject, &GetTransform());
    templateObject.SetActive(templateWasActive);
    if (!list) {
        return;
    }
    list->SetName(kListName);
    // Stored before the checks below, because Hide needs it to destroy the half-built list when
    // they fail.
    m_list = list;
    const Canvas* ownCanvas = GetComponentInParentCanvas();
    const Canvas* rootCanvas = ownCanvas ? ownCanvas->RootCanvas() : nullptr;
    EnsureSortingCanvas(*list, rootCanvas, kListSortingOrder);

    // An empty path means the toggle sits on the template's root; there is then no item below the
    // list to repeat, and the error branch is taken.
    Transform* itemTransform =
        itemPath && !itemPath->empty() ? list->GetTransform().Find(*itemPath) : nullptr;
    GameObject* item = itemTransform ? &itemTransform->GetGameObject() : nullptr;
    auto* itemRect = item ? dynamic_cast<RectTransform*>(&item->GetTransform()) : nullptr;
    auto* content = itemRect ? dynamic_cast<RectTransform*>(itemRect->Parent()) : nullptr;
    if (!item || !itemRect || !content) {
        Log::ErrorF("[UI] the item of dropdown '{}' must be below the template",
                    GetGameObject().Name());
        Hide();
        return;
    }
    // The copied item serves as the pattern for the others and stays hidden itself.
    item->SetActive(false);
    const float itemHeight = itemRect->Size().y;
    const Vector2 itemStart = itemRect->AnchoredPosition();
    // The callbacks hold a Ref instead of a bare pointer, so a toggle that outlives the dropdown
    // finds null and does nothing.
    Ref<Dropdown> self(this);
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        const DropdownOption& option = m_options[i];
        GameObject* copy = Instantiate(*item, content);
        if (!copy) {
            continue;
        }
        copy->SetName("Item " + std::to_string(i) + ": " + option.text);
        // Items are stacked downwards from the pattern's position: with a height of 20 and a start
        // of -10, the first three sit at -10, -30 and -50.
        if (auto* rect = dynamic_cast<RectTransform*>(&copy->GetTransform())) {
            rect->SetAnchoredPosition(
                {itemStart.x, itemStart.y - itemHeight * static_cast<float>(i)});
        }
        if (Text* text = FindAlong<Text>(*copy, textPath)) {
            text->SetText(option.text);
        }
        if (Image* image = FindAlong<Image>(*copy, imagePath)) {
            image->SetSprite(option.image);
            image->SetEnabled(option.image != nullptr);
        }
        copy->SetActive(true);
        if (Toggle* toggle = copy->GetComponent<Toggle>()) {
            // Set silently and before the listener is added, so marking the chosen item does not
            // count as a choice.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == m_value);
            const int index = static_cast<int>(i);
            // The toggle's new state is ignored: clicking the chosen item turns it off, yet still
            // selects it and closes the list.
            toggle->AddValueChangedListener([self, index](bool) {
                if (Dropdown* dropdown = self.Get()) {
                    dropdown->Select(index);
                }
            });
        }
    }
    // The content holds the items; the list shrinks when they need less room than it has.
    const float contentHeight = itemHeight * static_cast<float>(m_options.size());
    const float oldContentHeight = content->Size().y;
    content->SetSizeWithCurrentAnchors(RectAxis::Vertical, contentHeight);
    if (auto* listRect = dynamic_cast<RectTransform*>(&list->GetTransform())) {
        const float extra = oldContentHeight - contentHeight;
        // With content 200 high and three items of 20, extra is 140 and a list 300 high becomes
        // 160. The list never grows here, and it keeps its height if shrinking would leave
        // nothing.
        if (extra > 0.0f && listRect->Size().y - extra > 0.0f) {
            const Vector2 size = listRect->SizeDelta();
            listRect->SetSizeDelta({size.x, size.y - extra});
        }
    }
    // Null when there is no root canvas; the list then opens without a blocker.
    m_blocker = MakeBlocker();
    list->SetActive(true);
}

const Canvas* Dropdown::GetComponentInParentCanvas() const {
    for (const GameObject* object = &GetGameObject(); object; object = object->Parent()) {
        // The search starts at the dropdown's own object and passes over disabled canvases.
        if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

GameObject* Dropdown::MakeBlocker() {
    const Canvas* ownCanvas = GetComponentInParentCanvas();
    Canvas* root = ownCanvas ? ownCanvas->RootCanvas() : nullptr;
    if (!root) {
        return nullptr;
    }
    GameObject* blocker =
        GameObject::Create(kBlockerName, &root->GetTransform(), TransformKind::Rect);
    if (!blocker) {
        return nullptr;
    }
    if (auto* rect = dynamic_cast<RectTransform*>(&blocker->GetTransform())) {
        // Anchors at opposite corners with zero offsets stretch the blocker over the whole root
        // canvas.
        rect->SetLayout({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    }
    // One below the list's order, 29999 against 30000, so the list's items get the touches that
    // fall on them.
    EnsureSortingCanvas(*blocker, root, kListSortingOrder - 1);
    Image* image = blocker->AddComponent<Image>();
    // The image is invisible but gives the raycaster a graphic to hit.
    image->SetColor(Color::Clear());
    Button* button = blocker->AddComponent<Button>();
    button->SetTransition(Transition::None);
    Ref<Dropdown> self(this);
    button->OnClick().AddListener([self] {
        if (Dropdown* dropdown = self.Get()) {
            dropdown->Hide();
        }
    });
    return blocker;
}

void Dropdown::Select(int index) {
    // Once one item has closed the list, a further toggle callback from it can no longer change
    // the value.
    if (!IsExpanded()) {
        return;
    }
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    const App* app = App::Current();
    if (!app || app->IsShuttingDown()) {
        // Everything goes with the app.
        m_list.Reset();
        m_blocker.Reset();
        return;
    }
    // Either object may be missing, as after a failed Show. Clearing the references below makes
    // IsExpanded false at once, whenever the destruction itself takes place.
    if (GameObject* list = m_list.Get()) {
        Destroy(list);
    }
    if (GameObject* blocker = m_blocker.Get()) {
        Destroy(blocker);
    }
    m_list.Reset();
    m_blocker.Reset();
}

void Dropdown::OnEnabled() {
    Selectable::OnEnabled();
    if (RectTransform* templateRect = m_template.Get();
        templateRect && templateRect->GetGameObject().ActiveSelf()) {
        templateRect->GetGameObject().SetActive(false);
    }
    // The value and options are both stored fields, so the value is brought into range before it
    // is shown.
    m_value = ClampValue(m_value);
    RefreshShownValue();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    // The blocker hangs under the root canvas, not under this object, so it would stay behind and
    // catch touches if it were not removed here.
    Hide();
}

} // namespace engine
