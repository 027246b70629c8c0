/*
 * Paints on a sheet's picture and keeps the result on disk. OnFrame turns a held pointer into
 * ColorSheet calls, which fill an area or place stamps in m_coloringTexBytes, the working copy in
 * memory. Mark collects the changed area in two rectangles: m_frameDirty, which UpdateTexture
 * uploads and empties, and m_strokeDirty, over which EndStroke lays the line art when the pointer
 * is released. OnCreated must find the template texture before OnEnabled can restore the painting,
 * and OnDisabled closes an open stroke and saves. A thumbnail request ends the sheet: it captures
 * the screen, then destroys the object.
 */
#include "app/games/creative/colouring/ColoringSheet.h"

#include "app/games/creative/colouring/ColorUtils.h"
#include "app/games/creative/colouring/ColoringGameManager.h"
#include "app/games/creative/colouring/ColoringStickersScript.h"
#include "app/games/creative/colouring/CrayonStamp.h"
#include "app/games/creative/colouring/StickersSaveData.h"
#include "app/games/creative/colouring/TextureFloodFill.h"
#include "app/games/creative/colouring/UpdateTexture2DChanges.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "framework/events/EventManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Pemlo::ColoringGame {

ENGINE_REGISTER(ColoringSheet)

namespace {
// The cast keeps the bit pattern, so -1 becomes a mask with all 32 bits set.
engine::LayerMask Mask(int bits) {
    return engine::LayerMask{static_cast<std::uint32_t>(bits)};
}
} // namespace

// Gathers what painting depends on: camera, renderer, template texture, its size and the two file
// paths. Without a template an error is logged and OnEnabled restores no painting.
void ColoringSheet::OnCreated() {
    Component::OnCreated();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    m_spriteRenderer =
        engine::Ref<engine::SpriteRenderer>(GetGameObject().GetComponent<engine::SpriteRenderer>());
    if (m_spriteRenderer) {
        m_coloringSprite = m_spriteRenderer->GetSprite();
    }
    // A texture of another kind makes the cast give null, which is then handled like a missing
    // picture.
    if (m_coloringSprite) {
        m_templateTexture =
            std::dynamic_pointer_cast<engine::Texture2D>(m_coloringSprite->GetTexture());
    }
    if (m_templateTexture) {
        m_coloringTexWidth = m_templateTexture->Width();
        m_coloringTexHeight = m_templateTexture->Height();
        // Both paths are built from the texture's name, so the names must differ between sheets
        // for their paintings to stay apart.
        m_filePath = UpdateTexture2DChanges::DataFilePath(m_templateTexture->Name(), ".png");
        m_thumbnailFilePath =
            UpdateTexture2DChanges::DataFilePath(m_templateTexture->Name(), "Thumbnail.png");
    } else {
        engine::Log::ErrorF("[Coloring] the sheet '{}' has no picture to paint on",
                            GetGameObject().Name());
    }
    SetTextures();
    InitClearCanvas();
}

// Gives the material the line art only. The main texture follows in OnEnabled, once the painted
// copy has been retrieved.
void ColoringSheet::SetTextures() {
    if (!m_spriteRenderer) {
        return;
    }
    std::shared_ptr<engine::Material> material = m_spriteRenderer->GetMaterial();
    if (material) {
        material->SetTexture(engine::Material::kMaskTexture, m_maskTexture);
        material->SetName(GetGameObject().Name() + "(Material)");
    }
}

// A cleared canvas gets the eraser's colour, so HighlightPainting, which compares with that
// colour, finds the same red, green and blue on cleared paper as on erased paper.
void ColoringSheet::InitClearCanvas() {
    m_cleanCanvasColor = ColorUtils::ToBytes(m_eraserColor);
}

// Restores the painting only while there is no texture yet, so disabling and enabling again keeps
// the current one. The listeners are added here and removed in OnDisabled, and the two must stay
// paired.
void ColoringSheet::OnEnabled() {
    Component::OnEnabled();
    if (m_templateTexture && !m_coloringTexture) {
        m_coloringTexture = UpdateTexture2DChanges::RetrievePaintedTexture(
            m_coloringTexWidth, m_coloringTexHeight, m_filePath, m_spriteRenderer.Get(),
            m_templateTexture);
        if (m_coloringTexture) {
            const auto raw = m_coloringTexture->RawData();
            // The stamps write to this copy and the texture receives changed blocks later. Pixels
            // are four bytes each, row by row: in a picture 100 wide, pixel (3, 2) starts at byte
            // (2 * 100 + 3) * 4 = 812.
            m_coloringTexBytes.assign(raw.begin(), raw.end());
            if (m_spriteRenderer) {
                if (auto material = m_spriteRenderer->GetMaterial()) {
                    material->SetTexture(engine::Material::kMainTexture, m_coloringTexture);
                }
            }
        }
    }
    Kavri::EventManager::AddListener(this, &ColoringSheet::OnSelectCrayon);
    Kavri::EventManager::AddListener(this, &ColoringSheet::OnSelectPattern);
}

void ColoringSheet::OnDisabled() {
    Component::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &ColoringSheet::OnSelectCrayon);
    Kavri::EventManager::RemoveListener(this, &ColoringSheet::OnSelectPattern);
    if (m_coloringTexture) {
        // False means a stroke is still open. Closing it first puts the line art over the last
        // paint, so the saved picture includes it.
        if (!m_isMaskCombined) {
            EndStroke();
        }
        UpdateTexture2DChanges::UpdateTextureChanges(m_filePath, *m_coloringTexture);
    }
}

// Asked afresh on each call, so a change of tool takes effect at once. With no manager the result
// is NONE, for which Stamp draws nothing.
EColoringTool ColoringSheet::Tool() const {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    return manager ? manager->selectedTool : EColoringTool::NONE;
}

engine::Color32 ColoringSheet::CurrentColor() const {
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    return manager ? manager->selectedColor : engine::Color32{255, 255, 255, 255};
}

// Returns true only if a sticker lay under the pointer and was removed; OnFrame then keeps that
// press from erasing paint as well.
bool ColoringSheet::EraseStickerUnderPointer() {
    engine::Camera* camera = m_mainCam.Get();
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    if (!camera || !manager) {
        return false;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::MousePosition());
    engine::Collider2D* hit =
        engine::Physics2D::OverlapPoint({world.x, world.y}, Mask(m_stickersLayer));
    ColoringStickersScript* sticker =
        hit ? hit->GetGameObject().GetComponent<ColoringStickersScript>() : nullptr;
    if (!sticker) {
        return false;
    }
    // The list and the saved record are updated while the sticker still exists, because its
    // stickersData is needed to find the record. Destroy comes after that, and Save writes the
    // shortened record.
    manager->RemoveStickerFromList(*sticker);
    StickersSaveData& record = StickersSaveData::GetInstance();
    record.RemoveSticker(manager->currentCanvasIndex(), sticker->stickersData());
    engine::Destroy(&sticker->GetGameObject());
    record.Save();
    return true;
}

// Runs the pointer's states: erasing a sticker, released, painting, or a drag that is barred from
// painting until release. A stroke stays open from the first held frame until the pointer is up.
void ColoringSheet::OnFrame() {
    Component::OnFrame();
    // Once a thumbnail has been requested the sheet is about to be destroyed, so no further input
    // may change the picture.
    if (m_grabbing || !m_coloringTexture) {
        return;
    }
    const bool held = engine::Input::GetMouseButton(0);
    if (Tool() == EColoringTool::ERASER) {
        // Only the frame of the press looks for a sticker. A drag that began on paper therefore
        // passes over stickers without removing them.
        if (engine::Input::GetMouseButtonDown(0) && EraseStickerUnderPointer()) {
            m_isErasingSticker = true;
        }
        if (engine::Input::GetMouseButtonUp(0)) {
            m_isErasingSticker = false;
        }
    }
    // Swallows the rest of the press that removed a sticker. The test of held also ends this state
    // when the tool was changed before release, since the check above runs only for the eraser.
    if (m_isErasingSticker) {
        if (!held) {
            m_isErasingSticker = false;
        }
        return;
    }
    if (!held) {
        if (!m_isMaskCombined) {
            EndStroke();
        }
        // The zero vector means there is no previous point, so the next touch starts with a single
        // stamp instead of a line from the old position.
        m_previousDragPos = {};
        m_notDrawingOnCurrentDrag = false;
    } else if (!m_notDrawingOnCurrentDrag) {
        // Set for a held frame even if the pointer is off the sheet. Closing such a stroke does no
        // harm, as CombineMask and UpdateTexture return on empty rectangles.
        m_isMaskCombined = false;
        const engine::Vector3 mouse = engine::Input::MousePosition();
        engine::Camera* camera = m_mainCam.Get();
        bool onSheet = false;
        engine::Vector3 world;
        // A button or panel over the sheet takes the touch: no paint goes through it.
        if (camera && !engine::EventSystem::IsScreenPointOverUI({mouse.x, mouse.y})) {
            world = camera->ScreenToWorldPoint(mouse);
            onSheet = engine::Physics2D::OverlapPoint({world.x, world.y},
                                                      Mask(m_interactableLayer)) != nullptr;
        }
        if (onSheet) {
            ColorSheet({world.x, world.y});
        } else {
            // Leaving the sheet breaks the line, so coming back elsewhere does not draw a streak
            // across the gap. If the press itself began off the sheet or on the UI, the whole drag
            // is barred, even when it later moves over the paper.
            m_previousDragPos = {};
            if (!m_isPreviouslyTouchingScreen) {
                m_notDrawingOnCurrentDrag = true;
            }
        }
    }
    m_isPreviouslyTouchingScreen = held;
}

// The order matters: CombineMask adds its area to m_frameDirty, and UpdateTexture then uploads it.
// The stroke rectangle is emptied in between so the next stroke starts with none.
void ColoringSheet::EndStroke() {
    CombineMask(m_strokeDirty);
    m_strokeDirty = {};
    UpdateTexture();
    m_isMaskCombined = true;
    m_previousDragPos = {};
}

// Converts a world point to a picture pixel, measured from the sprite's middle, so the pivot has
// to be the centre. The factor comes from the width and serves both axes. At scale 1, a sprite
// 1000 pixels and 10 units wide has 100 pixels per unit, so local x = 2 gives 500 + 200 = 700.
engine::Vector2 ColoringSheet::WorldToPixelCoordinates(engine::Vector2 worldPos) const {
    const engine::Transform& transform = GetGameObject().GetTransform();
    const engine::Vector3 local = transform.InverseTransformPoint({worldPos.x, worldPos.y, 0.0f});
    const std::shared_ptr<engine::Sprite> sprite =
        m_spriteRenderer ? m_spriteRenderer->GetSprite() : nullptr;
    if (!sprite) {
        return {};
    }
    const float rectWidth = sprite->TextureRect().width;
    const float rectHeight = sprite->TextureRect().height;
    const float boundsWidth = sprite->LocalBounds().Size().x;
    const float f = boundsWidth > 0.0f ? rectWidth / boundsWidth * transform.LocalScale().x : 0.0f;
    return {std::nearbyint(rectWidth / 2.0f + local.x * f),
            std::nearbyint(rectHeight / 2.0f + local.y * f)};
}

// Takes inclusive corners and clips them to the picture, so callers may pass stamps that hang over
// an edge. From x0 = -5 to x1 = 4, the columns 0 to 4 remain, a width of 5. A rectangle wholly
// outside changes nothing.
void ColoringSheet::Mark(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_coloringTexWidth - 1);
    y1 = std::min(y1, m_coloringTexHeight - 1);
    if (x1 < x0 || y1 < y0) {
        return;
    }
    const engine::PixelRect block{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // The same block goes into both rectangles because they are emptied at different times: one
    // after an upload, the other when the stroke closes or the canvas is cleared.
    m_frameDirty = engine::PixelRect::Union(m_frameDirty, block);
    m_strokeDirty = engine::PixelRect::Union(m_strokeDirty, block);
}

// Handles one held frame over the sheet. Flood fill works from the touched pixel alone; the other
// tools stamp at the first point and then follow the line from the previous one.
void ColoringSheet::ColorSheet(engine::Vector2 worldPos) {
    if (!m_coloringTexture) {
        return;
    }
    const engine::Vector2 pixel = WorldToPixelCoordinates(worldPos);
    const int x = static_cast<int>(pixel.x);
    const int y = static_cast<int>(pixel.y);
    const EColoringTool tool = Tool();
    if (tool == EColoringTool::FLOODFILL) {
        const engine::PixelRect changed = TextureFloodFill::FloodFillBytes(
            m_coloringTexBytes, m_coloringTexWidth, m_coloringTexHeight, x, y,
            m_floodFillColorThreshold, CurrentColor());
        if (!changed.Empty()) {
            // XMax and YMax lie one past the block while Mark expects the last pixel inside, hence
            // the subtraction.
            Mark(changed.x, changed.y, changed.XMax() - 1, changed.YMax() - 1);
            UpdateTexture();
        }
        return;
    }
    // Pixel positions are rounded to whole numbers, so this small limit matches only (0, 0), the
    // value used for no previous point.
    if ((m_previousDragPos - engine::Vector2{}).SqrMagnitude() < 1e-10f) {
        Stamp(tool, x, y);
    } else {
        ColorBetween(m_previousDragPos, pixel);
    }
    m_previousDragPos = pixel;
    // One upload after the stamps of this frame, covering their joint rectangle, instead of one
    // per stamp.
    UpdateTexture();
}

void ColoringSheet::Stamp(EColoringTool tool, int x, int y) {
    switch (tool) {
    case EColoringTool::BRUSH:
    case EColoringTool::ERASER:
        BrushEraserPainting(x, y);
        break;
    case EColoringTool::CRAYON:
        CrayonPainting(x, y);
        break;
    case EColoringTool::HIGHLIGHTER:
        HighlightPainting(x, y);
        break;
    case EColoringTool::PATTERN:
        PatternPainting(x, y);
        break;
    default:
        break;
    }
}

// Walks from start to end with Bresenham's error term, but moves along one axis per step, so a
// diagonal is climbed as a staircase. From (0, 0) to (3, 3) it visits 7 points. Both ends are
// whole pixels, which lets the equality test stop the loop.
void ColoringSheet::ColorBetween(engine::Vector2 start, engine::Vector2 end) {
    int x0 = static_cast<int>(start.x), y0 = static_cast<int>(start.y);
    const int x1 = static_cast<int>(end.x), y1 = static_cast<int>(end.y);
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int counter = 0;
    // Spaces the stamps by a quarter of the brush width, since neighbouring stamps overlap widely.
    // Width 20 gives 5, so a stamp falls on every sixth visited point; a width below 4 gives 0 and
    // stamps each point.
    const int every = m_brushWidth >> 2;
    const EColoringTool tool = Tool();
    while (true) {
        if (++counter > every) {
            Stamp(tool, x0, y0);
            counter = 0;
        }
        if (x0 == x1 && y0 == y1) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 > dy) {
            err += dy;
            x0 += sx;
        } else if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Derives the sizes from m_brushWidth and must run before a stamp uses them. Width 10 gives 20,
// 100 and 400: the side of the stamp's square, the squared radius for the disc test, and the
// square's pixel count.
void ColoringSheet::SetBrushSizes() {
    m_brushSizeX1 = 2 * m_brushWidth;
    m_brushSizeSquared = m_brushWidth * m_brushWidth;
    m_brushSizeX4 = 4 * m_brushWidth * m_brushWidth;
}

// The stamps' common walk: dx and dy over -w .. w - 1 (a disc keeps dx^2 + dy^2 <= w^2), pixels
// outside the picture skipped, then the stamp's rectangle marked changed.
template <typename F>
void ColoringSheet::ForEachStampPixel(int x, int y, bool disc, F&& paint) {
    // With w = 2 the square covers offsets -2 to 1, 16 pixels, of which the disc keeps 11. The
    // disc test reads m_brushSizeSquared, so SetBrushSizes must have run for the current width.
    // The callback gets a pointer to one pixel's four bytes and may write only those.
    const int w = m_brushWidth;
    for (int dy = -w; dy < w; ++dy) {
        const int py = y + dy;
        if (py < 0 || py >= m_coloringTexHeight) {
            continue;
        }
        for (int dx = -w; dx < w; ++dx) {
            const int px = x + dx;
            if (px < 0 || px >= m_coloringTexWidth ||
                (disc && dx * dx + dy * dy > m_brushSizeSquared)) {
                continue;
            }
            paint(
                px, py,
                &m_coloringTexBytes[(static_cast<std::size_t>(py) * m_coloringTexWidth + px) * 4]);
        }
    }
    Mark(x - w, y - w, x + w - 1, y + w - 1);
}

// The eraser is a brush with the paper colour. It also wipes line art in the working bytes, which
// EndStroke lays back over the stroke's area.
void ColoringSheet::BrushEraserPainting(int x, int y) {
    SetBrushSizes();
    if (m_brushSizeX4 <= 0) {
        return;
    }
    const engine::Color32 c =
        Tool() == EColoringTool::ERASER ? ColorUtils::ToBytes(m_eraserColor) : CurrentColor();
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    ForEachStampPixel(x, y, true, [&](int, int, std::uint8_t* p) { std::memcpy(p, bytes, 4); });
}

// Stamps a full square, not a disc, and tints instead of covering: other colours move a twentieth
// of the way towards the chosen one per stamp, so repeated passes grow stronger.
void ColoringSheet::HighlightPainting(int x, int y) {
    SetBrushSizes();
    if (m_brushSizeX4 <= 0) {
        return;
    }
    const engine::Color32 c = CurrentColor();
    const engine::Color brush = ColorUtils::FromBytes(c);
    const engine::Color32 eraser = ColorUtils::ToBytes(m_eraserColor);
    ForEachStampPixel(x, y, false, [&](int, int, std::uint8_t* p) {
        // Paper and pixels already of the colour take the colour at once (bytes compared).
        const bool paper =
            p[0] == eraser.r && p[1] == eraser.g && p[2] == eraser.b && c.a == eraser.a;
        const bool same = p[0] == c.r && p[1] == c.g && p[2] == c.b;
        engine::Color32 out = c;
        if (!paper && !same) {
            // The pixel enters the blend with the brush's alpha instead of its own, so both ends
            // of the blend agree in alpha.
            const engine::Color pixel{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, brush.a};
            out = ColorUtils::ToBytes(ColorUtils::SlerpColor(pixel, brush, 0.05f));
        }
        p[0] = out.r;
        p[1] = out.g;
        p[2] = out.b;
        p[3] = out.a;
    });
}

void ColoringSheet::PatternPainting(int x, int y) {
    // Read at the first stamp when no selection event came first (the tool was preset).
    if (m_patternBytes.empty()) {
        ReadPatternTexture();
    }
    // The width test also protects the remainder operations below from dividing by zero.
    if (m_patternBytes.empty() || m_patternTexWidth <= 0 || m_brushSizeX4 <= 0) {
        return;
    }
    const int pw = m_patternTexWidth;
    const int n = static_cast<int>(m_patternBytes.size());
    const engine::Color32 c = CurrentColor();
    // The colour's alpha counts twice. At 255 the result equals m_alphaStrength; at 128 it is
    // about 0.25 of it.
    const float alpha = (c.a / 255.0f) * (c.a / 255.0f) * m_alphaStrength;
    ForEachStampPixel(x, y, true, [&](int px, int py, std::uint8_t* p) {
        const int u = px % pw; // column of the tile
        const int v = py % pw; // row of the tile
        // The tile is stored column by column, so the column is multiplied by the height. For a 64
        // by 64 tile, pixel (70, 3) gives u = 6, v = 3 and index (3 + 6 * 64) * 4 = 1548. Taking u
        // and v from picture coordinates keeps the pattern aligned between overlapping stamps.
        int index = (v + u * m_patternTexHeight) * 4;
        // Keeps the four bytes read below inside the tile's data.
        index = std::clamp(index % n, 0, n - 4);
        const std::uint8_t* tile = &m_patternBytes[static_cast<std::size_t>(index)];
        // The tile scales the chosen colour channel by channel: at strength 1 a white tile pixel
        // gives the colour itself and a black one gives black.
        const engine::Color out{c.r / 255.0f * (tile[0] / 255.0f * m_alphaStrength),
                                c.g / 255.0f * (tile[1] / 255.0f * m_alphaStrength),
                                c.b / 255.0f * (tile[2] / 255.0f * m_alphaStrength), alpha};
        const engine::Color32 bytes = ColorUtils::ToBytes(out);
        p[0] = bytes.r;
        p[1] = bytes.g;
        p[2] = bytes.b;
        p[3] = bytes.a;
    });
}

void ColoringSheet::CrayonPainting(int xPos, int yPos) {
    if (m_crayonBytes.empty()) {
        ReadCrayonTexture(); // the tool may be chosen before the sheet opened
    }
    if (m_crayonBytes.empty()) {
        return;
    }
    const CrayonStamp stamp{m_crayonBytes, m_crayonTexWidth, m_crayonTexHeight, m_crayonWidthHalf};
    int x0 = 0, y0 = 0;
    // The callback is a random test that gives the crayon its gaps: the higher m_crayonIntensity,
    // the more often it passes. At 0 it never passes, as the draws start at 0. The stamp reports
    // its corner through x0 and y0, which Mark needs afterwards.
    stamp.Stamp(
        m_coloringTexBytes, m_coloringTexWidth, m_coloringTexHeight, xPos, yPos, CurrentColor(),
        [this] { return m_crayonIntensity > static_cast<float>(engine::Random::Range(0, 10)); }, x0,
        y0);
    Mark(x0, y0, x0 + m_crayonTexWidth, y0 + m_crayonTexHeight - 2);
}

// Burns the line art into the working bytes within the given area. It extends only m_frameDirty,
// so the caller still has to call UpdateTexture to show the result.
void ColoringSheet::CombineMask(const engine::PixelRect& area) {
    if (!m_maskTexture || !m_coloringTexture || area.Empty()) {
        return;
    }
    // The two pictures are matched pixel by pixel, so their sizes must be equal. The result is
    // remembered, which also limits the error message to once per sheet.
    if (!m_maskSizeChecked) {
        m_maskSizeChecked = true;
        m_maskFits = m_maskTexture->Width() == m_coloringTexWidth &&
                     m_maskTexture->Height() == m_coloringTexHeight;
        if (!m_maskFits) {
            engine::Log::ErrorF("[Coloring] the line art of '{}' is {}x{}, its picture {}x{}; "
                                "lines are not laid over the paint",
                                GetGameObject().Name(), m_maskTexture->Width(),
                                m_maskTexture->Height(), m_coloringTexWidth, m_coloringTexHeight);
        }
    }
    if (!m_maskFits) {
        return;
    }
    const engine::PixelRect block =
        engine::PixelRect::Intersect(area, {0, 0, m_coloringTexWidth, m_coloringTexHeight});
    ColorUtils::BurnMask(m_coloringTexBytes, m_maskTexture->RawData(), m_coloringTexWidth, block,
                         m_alphaValueThreshold);
    m_frameDirty = engine::PixelRect::Union(m_frameDirty, block);
}

void ColoringSheet::UpdateTexture() {
    if (!m_coloringTexture || m_frameDirty.Empty()) {
        return; // nothing stamped: no upload
    }
    // Copies the block out of the full-width picture into tightly packed rows, as SetPixels32
    // receives only the block. For a block 5 wide and 3 high, 15 pixels are gathered and row 1
    // starts at pixel 5. The copy relies on Color32 being four bytes in r, g, b, a order.
    const engine::PixelRect block = m_frameDirty;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(block.width) * block.height);
    for (int row = 0; row < block.height; ++row) {
        std::memcpy(
            &pixels[static_cast<std::size_t>(row) * block.width],
            &m_coloringTexBytes
                [(static_cast<std::size_t>(block.y + row) * m_coloringTexWidth + block.x) * 4],
            static_cast<std::size_t>(block.width) * 4);
    }
    m_coloringTexture->SetPixels32(block, pixels);
    m_coloringTexture->Apply();
    // Emptied only after the upload, so the next call sends just the newer changes.
    m_frameDirty = {};
}

// Fills the picture with the paper colour and lays the line art back at once. Nothing is written
// to disk here; that happens when the sheet is disabled.
void ColoringSheet::ClearCanvas() {
    if (!m_coloringTexture) {
        return;
    }
    const engine::Color32 c = m_cleanCanvasColor;
    for (std::size_t i = 0; i + 3 < m_coloringTexBytes.size(); i += 4) {
        m_coloringTexBytes[i] = c.r;
        m_coloringTexBytes[i + 1] = c.g;
        m_coloringTexBytes[i + 2] = c.b;
        m_coloringTexBytes[i + 3] = c.a;
    }
    const engine::PixelRect whole{0, 0, m_coloringTexWidth, m_coloringTexHeight};
    // Set here and not left to CombineMask, which returns early without fitting line art; the
    // cleared picture would then not be uploaded.
    m_frameDirty = whole;
    CombineMask(whole);
    UpdateTexture();
    // The whole picture has just been combined, so any stroke in progress has nothing left to
    // burn.
    m_strokeDirty = {};
    m_isMaskCombined = true;
}

// Reads the crayon ahead of the first stamp, but only if the manager already reports the crayon as
// the tool. CrayonPainting catches the other cases.
void ColoringSheet::OnSelectCrayon(const EventSelectCrayon&) {
    if (m_crayonBytes.empty() && Tool() == EColoringTool::CRAYON) {
        ReadCrayonTexture();
    }
}

// Without a texture the bytes stay empty, and CrayonPainting then draws nothing.
void ColoringSheet::ReadCrayonTexture() {
    if (!m_crayonPaintTexture) {
        return;
    }
    const auto raw = m_crayonPaintTexture->RawData();
    m_crayonBytes.assign(raw.begin(), raw.end());
    m_crayonTexWidth = m_crayonPaintTexture->Width();
    m_crayonTexHeight = m_crayonPaintTexture->Height();
    // Truncated to whole pixels: a crayon 33 wide has a half width of 16.
    m_crayonWidthHalf = static_cast<int>(m_crayonTexWidth * 0.5f);
    m_texWidthMinusCrayonWidth = m_coloringTexWidth - m_crayonTexWidth;
    m_texHeightMinusCrayonHeight = m_coloringTexHeight - m_crayonTexHeight;
}

void ColoringSheet::OnSelectPattern(const EventSelectPattern&) {
    if (m_patternBytes.empty() && Tool() == EColoringTool::PATTERN) {
        ReadPatternTexture();
    }
}

void ColoringSheet::ReadPatternTexture() {
    // Refusing an empty texture keeps the tile width above zero whenever the bytes are filled,
    // which the remainders in PatternPainting need.
    if (!m_patternTexture || m_patternTexture->Width() <= 0 || m_patternTexture->Height() <= 0) {
        return;
    }
    m_patternTexWidth = m_patternTexture->Width();
    m_patternTexHeight = m_patternTexture->Height();
    const auto raw = m_patternTexture->RawData();
    m_patternBytes.resize(raw.size());
    // Column by column: for each column, its pixels from row 0 upwards.
    std::size_t out = 0;
    // Turns the row order of the raw data into column order. A 2 by 2 tile with rows A B and C D
    // is stored as A C B D, the layout PatternPainting indexes.
    for (int x = 0; x < m_patternTexWidth; ++x) {
        for (int y = 0; y < m_patternTexHeight; ++y) {
            std::memcpy(&m_patternBytes[out],
                        &raw[(static_cast<std::size_t>(y) * m_patternTexWidth + x) * 4], 4);
            out += 4;
        }
    }
    // PatternPainting does not compute the brush sizes itself, so they must be ready before its
    // first stamp.
    SetBrushSizes();
}

// Starts the closing of the sheet: the routine it launches saves a thumbnail and destroys the
// object. If a grab is already running, or the camera or renderer is missing, the call does
// nothing and the sheet stays.
void ColoringSheet::GrabTextureForThumbnail() {
    engine::Camera* camera = m_mainCam.Get();
    if (m_grabbing || !camera || !m_spriteRenderer) {
        return;
    }
    m_grabbing = true;
    // Finishes the open stroke now, so the frame about to be captured shows the line art over the
    // last paint.
    if (!m_isMaskCombined) {
        EndStroke();
    }
    // Three projected corners give the sheet's size on screen: width along the x axis, height
    // along the y axis. A left edge at 100 and a right edge at 900.5 give 800 pixels, as fractions
    // are cut off.
    const engine::Bounds bounds = m_spriteRenderer->WorldBounds();
    const engine::Vector3 bottomLeft = camera->WorldToScreenPoint(bounds.Min());
    const int width = static_cast<int>(camera->WorldToScreenPoint(bounds.Max()).x - bottomLeft.x);
    const int height = static_cast<int>(
        camera->WorldToScreenPoint({bounds.Min().x, bounds.Max().y, 0.0f}).y - bottomLeft.y);
    StartRoutine(SaveThumbnailImageCO(width, height, bottomLeft));
}

engine::Routine ColoringSheet::SaveThumbnailImageCO(int width, int height,
                                                    engine::Vector3 bottomLeft) {
    // Waits until the frame has been drawn, because ReadPixels takes its pixels from the rendered
    // screen.
    co_await engine::EndOfFrame();
    if (width > 0 && height > 0) {
        std::shared_ptr<engine::Texture2D> shot =
            engine::Texture2D::Create(width, height, "Thumbnail");
        // A failed capture skips the write, so no thumbnail is saved from it, and the sheet still
        // closes below.
        if (shot && shot->ReadPixels({static_cast<int>(bottomLeft.x),
                                      static_cast<int>(bottomLeft.y), width, height},
                                     0, 0)) {
            UpdateTexture2DChanges::UpdateTextureChanges(m_thumbnailFilePath, *shot);
        }
    }
    // Set whether or not a picture was captured, so it tells that the attempt is over, not that a
    // file was written.
    m_textureSaved = true;
    // Destroying disables the sheet, which writes the painting.
    engine::Destroy(&GetGameObject());
}

} // namespace Pemlo::ColoringGame
