#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture2D;
class SpriteRenderer;
class Image;
} // namespace engine

namespace Pemlo {

// The painted sheets and their thumbnails, PNG files in the persistent data folder. The loaders
// never hand back the pack's own picture to be painted on: a sheet always paints on a copy, so
// a template picture is never changed, written over or released by the game.
class UpdateTexture2DChanges {
public:
    // Whether a picture name may become a file name in the data folder: a plain name (no
    // separators, not "." or "..", no control characters), at most 200 bytes.
    static bool IsPlainFileName(std::string_view name);
    // The data folder + "/" + name + suffix; empty (and an error logged) for an unsafe name.
    static std::string DataFilePath(std::string_view pictureName, std::string_view suffix);

    // The picture to paint on: the saved painting when its file decodes to texWidth by
    // texHeight pixels, else a copy of `originalTexture`. Either way a new texture, shown on
    // the renderer with a sprite of 100 pixels per unit centred on the object.
    static std::shared_ptr<engine::Texture2D>
    RetrievePaintedTexture(int texWidth, int texHeight, const std::string& filePath,
                           engine::SpriteRenderer* spriteRenderer,
                           const std::shared_ptr<engine::Texture2D>& originalTexture);

    // The picture of a sheet button: its thumbnail file when there is one that decodes (shown
    // on the image), else `originalTexture` as it was.
    static std::shared_ptr<engine::Texture2D> RetrieveThumbnailTexture(
        int texWidth, int texHeight, const std::string& filePath, engine::Image* image,
        const std::shared_ptr<engine::Texture2D>& originalTexture, bool firstLoad);

    // Encodes the picture as PNG and replaces the file atomically (temporary file, rename), so
    // an interrupted write leaves the previous file whole. False (logged) on failure.
    static bool UpdateTextureChanges(const std::string& filePath,
                                     const engine::Texture2D& textureToSave);
};

} // namespace Pemlo
