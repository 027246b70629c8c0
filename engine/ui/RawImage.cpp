/*
 * Draws a texture as one quad and can size the element to the pixels shown.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiMesh.h"

namespace engine {

ENGINE_REGISTER(RawImage)

void RawImage::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !m_texture) {
        return;
    }
    // With both anchors at one point the size delta is the size itself. A texture 256 wide with uv
    // width 0.5 gives 128, and Abs keeps mirrored uvs positive.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({static_cast<float>(m_texture->Width()) * Mathf::Abs(m_uvRect.width),
                        static_cast<float>(m_texture->Height()) * Mathf::Abs(m_uvRect.height)});
}

void RawImage::PopulateMesh(UiMesh& mesh) {
    if (const RectTransform* rect = GetRectTransform()) {
        mesh.AddQuad(rect->GetRect(), m_uvRect);
    }
}

} // namespace engine
