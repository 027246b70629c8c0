/*
 * Lays out rich text, rasterises it into a texture and emits one textured quad per piece of the
 * layout. Refresh is the centre: it rebuilds the parsed document, the layout and the texture
 * together, and only when an input has changed. The queries that need the finished layout, and
 * PopulateMesh, call it first, so no separate update call is needed. The preferred sizes bypass it
 * and measure a freshly parsed copy, leaving the cached results alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiModule.h"

namespace engine {

ENGINE_REGISTER(Text)

Text::Text() = default;
Text::~Text() = default;

// The text's own font wins over the module's default; the result is null when there is neither.
const Font* Text::ResolveFont() const {
    if (m_font) {
        return m_font.get();
    }
    UiModule* module = UiModule::Current();
    const std::shared_ptr<Font> fallback = module ? module->DefaultFont() : nullptr;
    return fallback.get();
}

TextLayoutSettings Text::Settings(int size, float runScale) const {
    TextLayoutSettings settings;
    settings.font = ResolveFont();
    settings.fontSize = size;
    settings.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    settings.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    settings.lineSpacing = m_lineSpacing;
    settings.alignment = m_alignment;
    settings.wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    settings.truncate = m_verticalOverflow == VerticalWrapMode::Truncate;
    const RectTransform* rect = GetRectTransform();
    settings.extents = rect ? rect->Size() : Vector2();
    settings.runSizeScale = runScale;
    return settings;
}

void Text::Refresh() {
    const RectTransform* rect = GetRectTransform();
    // The key gathers the inputs that the layout depends on, including the rectangle's size, so
    // that resizing lays the text out again. A new setting that affects the layout must be added
    // here, or changing it will have no effect until something else changes.
    Key key{m_text,
            ResolveFont(),
            m_fontSize,
            m_fontStyle,
            m_lineSpacing,
            m_richText,
            m_alignment,
            m_horizontalOverflow,
            m_verticalOverflow,
            m_bestFit,
            m_minSize,
            m_maxSize,
            rect ? rect->Size() : Vector2()};
    if (m_key && *m_key == key) {
        return;
    }
    m_key = key;
    m_document = RichText::Parse(m_text, m_richText);
    // Cleared before the early return below, so that PopulateMesh draws nothing, rather than the
    // previous text, when there is no font.
    m_hasGlyphs = false;
    if (!key.font) {
        m_layout.Build(m_document, Settings(m_fontSize, 1.0f));
        return;
    }
    int size = Mathf::Clamp(m_fontSize, Font::kMinSize, Font::kMaxSize);
    if (m_bestFit) {
        // The largest size in range that fits; the minimum when none does.
        int low = Mathf::Clamp(std::min(m_minSize, m_maxSize), Font::kMinSize, Font::kMaxSize);
        // The two limits may be given in either order; both are also held to the sizes a font
        // supports.
        int high = Mathf::Clamp(std::max(m_minSize, m_maxSize), Font::kMinSize, Font::kMaxSize);
        size = low;
        const bool wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
        // This is a binary search, which relies on smaller sizes fitting whenever a larger one
        // does. From 10 to 40 it tries 25 first; if that fits, it goes on with 26 to 40, otherwise
        // with 10 to 24.
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            TextLayout trial;
            // Sizes set inside the text have to shrink or grow along with the base size. Trying 25
            // for a font size of 20 gives 1.25. The lower limit of 1 prevents a division by zero.
            const float scale =
                static_cast<float>(middle) / static_cast<float>(std::max(1, m_fontSize));
            trial.Build(m_document, Settings(middle, scale));
            if (trial.Fits(key.extents, wrap)) {
                size = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    m_usedSize = size;
    // The final layout must use the same scale as the trial that fitted, or it could overflow.
    const float runScale =
        m_bestFit ? static_cast<float>(size) / static_cast<float>(std::max(1, m_fontSize)) : 1.0f;
    m_layout.Build(m_document, Settings(size, runScale));
    // The texture is created once and passed in again for later rasterisations.
    if (!m_texture) {
        m_texture = Texture2D::Create(1, 1, "Text");
    }
    m_hasGlyphs = m_texture && m_layout.Rasterize(*m_texture);
}

int Text::CachedFontSize() {
    Refresh();
    return m_usedSize;
}

const TextLayout& Text::Layout() {
    Refresh();
    return m_layout;
}

std::vector<std::string> Text::LinkIds() {
    Refresh();
    return m_document.links;
}

void Text::PopulateMesh(UiMesh& mesh) {
    Refresh();
    const RectTransform* rect = GetRectTransform();
    if (!m_hasGlyphs || !rect || !m_texture) {
        return;
    }
    const Rect area = rect->GetRect();
    const float width = static_cast<float>(m_texture->Width());
    const float height = static_cast<float>(m_texture->Height());
    for (const TextPiece& piece : m_layout.Pieces()) {
        const Rect quad = m_layout.PieceArea(piece, area);
        const float u0 = static_cast<float>(piece.x) / width;
        const float u1 = static_cast<float>(piece.x + piece.width) / width;
        // Pieces are measured from the top of the texture but v runs from the bottom, so the rows
        // are flipped. In a texture 64 high, a piece at y 0 with height 16 covers v from 0.75 to
        // 1.
        const float v0 = (height - static_cast<float>(piece.y + piece.height)) / height;
        const float v1 = (height - static_cast<float>(piece.y)) / height;
        const Rect uv = Rect::MinMaxRect(u0, v0, u1, v1);
        if (piece.color) {
            mesh.AddQuad(quad, uv, *piece.color, true);
        } else {
            mesh.AddQuad(quad, uv);
        }
    }
}

// This does not refresh anything, so it gives null until a layout with a font has been built.
std::shared_ptr<Texture> Text::MainTexture() const {
    return m_texture;
}

std::string Text::LinkAt(Vector2 screenPoint) {
    const Canvas* canvas = GetCanvas();
    return LinkAt(screenPoint, canvas ? canvas->EventCamera() : nullptr);
}

std::string Text::LinkAt(Vector2 screenPoint, const Camera* camera) {
    Refresh();
    const RectTransform* rect = GetRectTransform();
    Vector2 local;
    if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint,
                                                                           camera, local)) {
        return {};
    }
    const Rect area = rect->GetRect();
    for (const TextPiece& piece : m_layout.Pieces()) {
        // A negative index marks a piece outside any link; the upper check guards the lookup in
        // the list of links.
        if (piece.link < 0 || static_cast<std::size_t>(piece.link) >= m_document.links.size()) {
            continue;
        }
        const Rect box = m_layout.PieceArea(piece, area);
        // Edges count as inside, so where two boxes touch, the earlier piece in the layout wins.
        if (local.x >= box.xMin() && local.x <= box.xMax() && local.y >= box.yMin() &&
            local.y <= box.yMax()) {
            return m_document.links[static_cast<std::size_t>(piece.link)];
        }
    }
    return {};
}

// Measured at the set font size, not at the one best fit has chosen, so the result does not depend
// on an earlier fit.
float Text::PreferredWidth() const {
    const RichTextDocument document = RichText::Parse(m_text, m_richText);
    return static_cast<float>(TextLayout::NaturalWidth(document, Settings(m_fontSize, 1.0f)));
}

float Text::PreferredHeight() const {
    const RichTextDocument document = RichText::Parse(m_text, m_richText);
    TextLayoutSettings settings = Settings(m_fontSize, 1.0f);
    // Truncation would cut the text to the current height, and the answer could then never exceed
    // the height the rectangle already has.
    settings.truncate = false;
    TextLayout layout;
    layout.Build(document, settings);
    return static_cast<float>(layout.FullHeight());
}

} // namespace engine
