#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/ARectTransform.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace Pemlo {

// Gives the image on its object a white rounded-rectangle sprite, nine-sliced so the corners
// keep their radius at any size; the image's colour tints it. The shell's panels, keys and
// display boxes use it where the pipeline has no picture of that shape.
class RoundedImage : public Kavri::ARectTransform {
    ENGINE_OBJECT(RoundedImage, Kavri::ARectTransform, "Pemlo::RoundedImage")
public:
    static constexpr int kMaxRadius = 256;

    void OnCreated() override;

    // The shared sprite of a corner radius (canvas units, 1 to kMaxRadius).
    static std::shared_ptr<engine::Sprite> SpriteFor(int radius);

private:
    // Canvas units.
    int m_cornerRadius = 40;
    ENGINE_FIELDS(m_cornerRadius)
};

} // namespace Pemlo
