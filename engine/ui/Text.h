#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class Camera;
class Texture2D;

enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM(HorizontalWrapMode, Wrap, Overflow)
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM(VerticalWrapMode, Truncate, Overflow)

// A text drawn with SDL2_ttf inside the element's rectangle: font (DejaVu Sans when none is
// given), size, style, colour, alignment, wrapping, line spacing, best fit (the largest size
// between the minimum and the maximum that fits) and the rich-text subset of RichText. Glyphs
// are drawn at one pixel per canvas unit and re-drawn only when the text or its layout changes.
class Text : public Graphic, public ILayoutElement {
    ENGINE_OBJECT(Text, Graphic, "engine::Text")
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const std::shared_ptr<Font>& GetFont() const { return m_font; }
    void SetFont(std::shared_ptr<Font> font) { m_font = std::move(font); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool rich) { m_richText = rich; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }
    bool ResizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool fit) { m_bestFit = fit; }
    int ResizeTextMinSize() const { return m_minSize; }
    void SetResizeTextMinSize(int size) { m_minSize = size; }
    int ResizeTextMaxSize() const { return m_maxSize; }
    void SetResizeTextMaxSize(int size) { m_maxSize = size; }

    // The size the text is drawn at (after best fit).
    int CachedFontSize();
    // The laid-out text for the current rectangle.
    const TextLayout& Layout();
    // Link ids of the text in order of appearance.
    std::vector<std::string> LinkIds();
    // The id of the link under a screen point ("" when none). `camera` is the canvas's event
    // camera (null for overlays); without one given, the canvas's own is used.
    std::string LinkAt(Vector2 screenPoint);
    std::string LinkAt(Vector2 screenPoint, const Camera* camera);

    void PopulateMesh(UiMesh& mesh) override;
    std::shared_ptr<Texture> MainTexture() const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 1.0f;
        bool richText = true;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        bool bestFit = false;
        int minSize = 0;
        int maxSize = 0;
        Vector2 extents;
        bool operator==(const Key&) const = default;
    };

    const Font* ResolveFont() const;
    TextLayoutSettings Settings(int size, float runScale) const;
    void Refresh();

    std::string m_text;
    std::shared_ptr<Font> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;

    std::optional<Key> m_key;
    RichTextDocument m_document;
    TextLayout m_layout;
    int m_usedSize = 0;
    std::shared_ptr<Texture2D> m_texture;
    bool m_hasGlyphs = false;

    ENGINE_FIELDS(m_text, m_font, m_fontSize, m_fontStyle, m_lineSpacing, m_richText, m_alignment,
                  m_horizontalOverflow, m_verticalOverflow, m_bestFit, m_minSize, m_maxSize)
};

} // namespace engine
