/*
 * Lets a held pointer paint on a sprite's picture with a brush, highlighter, pattern, crayon or
 * bucket, making its own sample picture and tools where none are assigned. OnStarted sets up the
 * canvas texture and copies its bytes into m_bytes; painting changes that buffer and Upload sends
 * all of it back to the texture. OnFrame turns the pointer into a pixel, Paint joins it to the
 * previous one and StampAt writes the pixels. Releasing the pointer ends the stroke, and
 * CombineMask burns the line art over the paint.
 */
#include "app/games/creative/colouring/FloodFillTest.h"

#include "app/games/creative/colouring/ColorUtils.h"
#include "app/games/creative/colouring/CrayonStamp.h"
#include "app/games/creative/colouring/TextureFloodFill.h"
#include "app/games/creative/colouring/UpdateTexture2DChanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ENGINE_REGISTER(FloodFillTest)

namespace {

using Pemlo::ColoringGame::ColorUtils;

constexpr int kRadius = 20;
constexpr int kLineSteps = 6;

} // namespace

// Draws three ring outlines into the picture and the same pixels into the mask, so the lines burnt
// in later fall exactly on those drawn here. The mask is written with the picture's coordinates
// and so needs the same size.
void FloodFillTest::DrawTestRings(engine::Texture2D& picture, engine::Texture2D& mask) {
    const int w = picture.Width(), h = picture.Height();
    picture.Fill({255, 255, 255, 255});
    const float rings[3][3] = {{w * 0.25f, h * 0.5f, h * 0.3f},
                               {w * 0.6f, h * 0.55f, h * 0.35f},
                               {w * 0.82f, h * 0.3f, h * 0.18f}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (const auto& ring : rings) {
                const float d = std::hypot(x - ring[0], y - ring[1]);
                // Keeps pixels less than 3 from the circle on either side, a line about 6 pixels
                // wide. On an 800 by 500 picture the first ring has its centre at (200, 250) and
                // radius 150.
                if (std::fabs(d - ring[2]) < 3.0f) {
                    picture.SetPixel32(x, y, {43, 35, 64, 255});
                    mask.SetPixel32(x, y, {43, 35, 64, 255});
                }
            }
        }
    }
}

void FloodFillTest::OnCreated() {
    Component::OnCreated();
    engine::Time::SetTargetFrameRate(30);
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
}

void FloodFillTest::OnStarted() {
    Component::OnStarted();
    m_spriteRenderer =
        engine::Ref<engine::SpriteRenderer>(GetGameObject().GetComponent<engine::SpriteRenderer>());
    if (!m_spriteRenderer) {
        return;
    }
    auto sprite = m_spriteRenderer->GetSprite();
    auto original =
        sprite ? std::dynamic_pointer_cast<engine::Texture2D>(sprite->GetTexture()) : nullptr;
    if (!original) {
        original = engine::Texture2D::Create(800, 500, "TestSheet");
        m_maskTexture = engine::Texture2D::Create(800, 500, "TestSheetLines");
        DrawTestRings(*original, *m_maskTexture);
    }
    if (!m_crayonPaintTexture) {
        m_crayonPaintTexture = engine::Texture2D::Create(24, 24, "TestCrayon");
        for (int i = 0; i < 24 * 24; i += 2) {
            m_crayonPaintTexture->SetPixel32(i % 24, i / 24 + (i / 24) % 2, {255, 255, 255, 255});
        }
    }
    if (!m_patternTexture) {
        m_patternTexture = engine::Texture2D::Create(16, 16, "TestPattern");
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Diagonal stripes 4 pixels wide: x + y from 0 to 3 is the first colour, 4 to 7
                // the second. The cycle of 8 divides 16, so the tile repeats without a seam.
                const bool stripe = ((x + y) / 4) % 2 == 0;
                m_patternTexture->SetPixel32(x, y,
                                             stripe ? engine::Color32{255, 210, 63, 255}
                                                    : engine::Color32{77, 124, 255, 255});
            }
        }
    }
    m_width = original->Width();
    m_height = original->Height();
    m_coloringTexture = Pemlo::UpdateTexture2DChanges::RetrievePaintedTexture(
        m_width, m_height, std::string(), m_spriteRenderer.Get(), original);
    if (!m_coloringTexture) {
        return;
    }
    if (auto material = m_spriteRenderer->GetMaterial()) {
        material->SetTexture(engine::Material::kMainTexture, m_coloringTexture);
        material->SetTexture(engine::Material::kMaskTexture, m_maskTexture);
    }
    // From here on the buffer is the master copy, since each upload overwrites the texture with
    // it.
    m_bytes.assign(m_coloringTexture->RawData().begin(), m_coloringTexture->RawData().end());
    m_marked.assign(static_cast<std::size_t>(m_width) * m_height, 0);
}

// Local space has its origin at the middle of the picture, so half the size is added after scaling
// to pixels. With a width of 800 and 100 pixels per unit, local x 1.5 gives 400 + 150 = 550. The
// result is not clamped; StampAt skips pixels outside the canvas.
engine::Vector2 FloodFillTest::PixelOf(const engine::Vector3& world) const {
    const engine::Vector3 local = GetGameObject().GetTransform().InverseTransformPoint(world);
    const auto sprite = m_spriteRenderer->GetSprite();
    const float ppu = sprite ? sprite->PixelsPerUnit() : 100.0f;
    return {std::nearbyint(m_width / 2.0f + local.x * ppu),
            std::nearbyint(m_height / 2.0f + local.y * ppu)};
}

void FloodFillTest::OnFrame() {
    Component::OnFrame();
    if (!m_coloringTexture || !m_mainCam) {
        return;
    }
    const bool held = engine::Input::GetMouseButton(0);
    if (!held) {
        // The flag makes the mask burn once per release instead of on every idle frame.
        if (!m_isMaskCombined) {
            CombineMask();
        }
        m_hasPrevious = false;
        m_notDrawingOnCurrentDrag = false;
    } else if (!m_notDrawingOnCurrentDrag) {
        m_isMaskCombined = false;
        const engine::Vector3 world = m_mainCam->ScreenToWorldPoint(engine::Input::MousePosition());
        if (engine::Physics2D::OverlapPoint(
                {world.x, world.y},
                engine::LayerMask{static_cast<std::uint32_t>(m_interactableLayer)})) {
            Paint(PixelOf(world));
        } else {
            // Dropping the previous point means a stroke that leaves the sheet and returns starts
            // afresh, with no line drawn across the gap. A press that began off the sheet is
            // ignored until it is released.
            m_hasPrevious = false;
            if (!m_isPreviouslyTouchingScreen) {
                m_notDrawingOnCurrentDrag = true;
            }
        }
    }
    // Set last, because the check above needs the value from the frame before to tell a new press
    // from a continued one.
    m_isPreviouslyTouchingScreen = held;
}

void FloodFillTest::Paint(engine::Vector2 pixel) {
    // The bucket has no line to join, so it fills and returns without touching the previous point.
    // It runs on each frame the pointer is held over the sheet.
    if (m_eColoringTool == ETool::BUCKET) {
        Pemlo::TextureFloodFill::FloodFillBytes(m_bytes, m_width, m_height,
                                                static_cast<int>(pixel.x),
                                                static_cast<int>(pixel.y), 0.05f, m_selectedColor);
        Upload();
        return;
    }
    // Marks last for one call, so overlapping stamps along a segment change a pixel once, while
    // the next frame may change it again.
    std::fill(m_marked.begin(), m_marked.end(), 0);
    if (!m_hasPrevious) {
        StampAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    } else if (m_eColoringTool == ETool::BRUSH || m_eColoringTool == ETool::HIGHLIGHTER) {
        // Straight line, one stamp per pixel of distance.
        const engine::Vector2 from = m_previousDragPos;
        const float distance = (pixel - from).Magnitude();
        // Starts at step 1 because the previous frame already stamped the start. From (10, 10) to
        // (13, 14) the distance is 5, giving five stamps, the first at (11, 11) after rounding. A
        // still pointer gets one step, which also avoids dividing by zero.
        const int steps = std::max(1, static_cast<int>(distance));
        for (int i = 1; i <= steps; ++i) {
            const engine::Vector2 at = from + (pixel - from) * (static_cast<float>(i) / steps);
            StampAt(static_cast<int>(std::nearbyint(at.x)), static_cast<int>(std::nearbyint(at.y)));
        }
    } else {
        // A 4-connected walk, one stamp every few steps.
        int x = static_cast<int>(m_previousDragPos.x), y = static_cast<int>(m_previousDragPos.y);
        const int x1 = static_cast<int>(pixel.x), y1 = static_cast<int>(pixel.y);
        const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
        const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
        int err = dx + dy, counter = 0;
        while (true) {
            // The walk moves along one axis at a time and counts the points it visits, start
            // included. From (0, 0) to (12, 0) it stamps at x 5 and x 11. The count starts again
            // at zero on each call.
            if (++counter >= kLineSteps) {
                StampAt(x, y);
                counter = 0;
            }
            if (x == x1 && y == y1) {
                break;
            }
            const int e2 = 2 * err;
            if (e2 > dy) {
                err += dy;
                x += sx;
            } else if (e2 < dx) {
                err += dx;
                y += sy;
            }
        }
    }
    m_previousDragPos = pixel;
    m_hasPrevious = true;
    Upload();
}

void FloodFillTest::StampAt(int x, int y) {
    const auto pixelAt = [&](int px, int py) -> std::uint8_t* {
        if (px < 0 || py < 0 || px >= m_width || py >= m_height) {
            return nullptr;
        }
        return &m_bytes[(static_cast<std::size_t>(py) * m_width + px) * 4];
    };
    const engine::Color32 c = m_selectedColor;
    const engine::Color32 clean = ColorUtils::ToBytes(m_defaultCanvasColor);
    switch (m_eColoringTool) {
    case ETool::BRUSH:
    case ETool::HIGHLIGHTER:
    case ETool::PATTERN:
        for (int py = y - kRadius; py <= y + kRadius; ++py) {
            for (int px = x - kRadius; px <= x + kRadius; ++px) {
                const int d2 = (px - x) * (px - x) + (py - y) * (py - y);
                std::uint8_t* p = pixelAt(px, py);
                // The highlighter skips the distance test and so covers a 41 by 41 square. The
                // other tools paint a disc whose edge is left out: an offset of (12, 16) gives
                // 400, which is not below 20 squared.
                if (!p || (m_eColoringTool != ETool::HIGHLIGHTER && d2 >= kRadius * kRadius)) {
                    continue;
                }
                std::uint8_t& marked = m_marked[static_cast<std::size_t>(py) * m_width + px];
                if (marked) {
                    continue; // each pixel changes once a frame
                }
                marked = 1;
                engine::Color32 out = c;
                // On clean paper the highlighter lays down the plain colour; over anything else it
                // blends halfway with what is there. Without the marks, overlapping stamps in one
                // segment would blend repeatedly.
                if (m_eColoringTool == ETool::HIGHLIGHTER &&
                    !(p[0] == clean.r && p[1] == clean.g && p[2] == clean.b && p[3] == clean.a)) {
                    out = ColorUtils::ToBytes(
                        ColorUtils::SlerpColor(ColorUtils::FromBytes({p[0], p[1], p[2], p[3]}),
                                               ColorUtils::FromBytes(c), 0.5f));
                } else if (m_eColoringTool == ETool::PATTERN && m_patternTexture) {
                    // Sampled by canvas position, not by distance from the stamp, so neighbouring
                    // stamps continue the same tiling. In a 16 wide pattern, canvas column 35
                    // reads column 3.
                    out = m_patternTexture->GetPixel32(px % m_patternTexture->Width(),
                                                       py % m_patternTexture->Height());
                }
                p[0] = out.r, p[1] = out.g, p[2] = out.b, p[3] = out.a;
            }
        }
        break;
    case ETool::CRAYON:
        if (m_crayonPaintTexture) {
            const Pemlo::ColoringGame::CrayonStamp stamp{
                m_crayonPaintTexture->RawData(), m_crayonPaintTexture->Width(),
                m_crayonPaintTexture->Height(),
                static_cast<int>(m_crayonPaintTexture->Width() * 0.5f)};
            // Required by the stamp call but not used afterwards, because Upload sends the whole
            // picture.
            int x0 = 0, y0 = 0;
            stamp.Stamp(
                m_bytes, m_width, m_height, x, y, c, [] { return true; }, x0, y0);
        }
        break;
    case ETool::BUCKET:
        break;
    }
}

void FloodFillTest::CombineMask() {
    // The sizes must match because one width is used to address both byte arrays. The flag below
    // is set even when they differ, so the attempt is not repeated every frame.
    if (m_maskTexture && m_maskTexture->Width() == m_width && m_maskTexture->Height() == m_height) {
        ColorUtils::BurnMask(m_bytes, m_maskTexture->RawData(), m_width, {0, 0, m_width, m_height},
                             m_alphaValueThreshold);
        Upload();
    }
    m_isMaskCombined = true;
}

void FloodFillTest::Upload() {
    m_coloringTexture->LoadRawData(m_bytes);
    m_coloringTexture->Apply();
}

void FloodFillTest::OnClickClearCanvas() {
    if (!m_coloringTexture) {
        return;
    }
    const engine::Color32 clean = ColorUtils::ToBytes(m_defaultCanvasColor);
    for (std::size_t i = 0; i + 3 < m_bytes.size(); i += 4) {
        m_bytes[i] = clean.r, m_bytes[i + 1] = clean.g, m_bytes[i + 2] = clean.b,
        m_bytes[i + 3] = clean.a;
    }
    // The line art lives in the same bytes as the paint and was wiped with it, so it has to be
    // burnt in again.
    CombineMask();
}

void FloodFillTest::SaveImage() {
    StartRoutine(SaveImageCO());
}

engine::Routine FloodFillTest::SaveImageCO() {
    // Waits until the frame is drawn, so that the screen holds the current painting when it is
    // read. The references are checked after the wait, as the objects may have gone in the
    // meantime.
    co_await engine::EndOfFrame();
    if (!m_spriteRenderer || !m_mainCam) {
        co_return;
    }
    const engine::Bounds bounds = m_spriteRenderer->WorldBounds();
    // The sheet's world corners are projected to screen pixels, so the image has the size shown on
    // screen, not that of the canvas. Corners at x 100 and 900 give a width of 800.
    const engine::Vector3 bottomLeft = m_mainCam->WorldToScreenPoint(bounds.Min());
    const int width =
        static_cast<int>(m_mainCam->WorldToScreenPoint(bounds.Max()).x - bottomLeft.x);
    const int height = static_cast<int>(
        m_mainCam->WorldToScreenPoint({bounds.Min().x, bounds.Max().y, 0.0f}).y - bottomLeft.y);
    if (width <= 0 || height <= 0) {
        co_return;
    }
    auto shot = engine::Texture2D::Create(width, height, "SavedImage");
    if (shot && shot->ReadPixels(
                    {static_cast<int>(bottomLeft.x), static_cast<int>(bottomLeft.y), width, height},
                    0, 0)) {
        m_savedImage = Pemlo::UpdateTexture2DChanges::UpdateTextureChanges("SavedImage.png", *shot);
    }
}
