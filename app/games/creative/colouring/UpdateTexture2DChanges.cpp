/*
 * Reads painted pictures back from PNG files, writes them out again and builds their file paths.
 * Reading falls back to the original picture when a file is missing, too large or does not decode,
 * so a bad file costs the saved painting but not the sheet. DataFilePath() answers a refused name
 * with an empty path, which the loaders treat as "no file" and the writer turns into false, so
 * callers may pass it straight on.
 */
#include "app/games/creative/colouring/UpdateTexture2DChanges.h"

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/Image.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

namespace Pemlo {

namespace {

// Painted sheets are a few MB; anything much larger is not ours.
constexpr std::uintmax_t kMaxPngBytes = 64u * 1024u * 1024u;

// A missing file is the ordinary case of a sheet not painted yet and gives nothing without a log
// entry; a file that is there but too large is logged.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never pulled into memory. A file of exactly
    // 64 MB still passes.
    if (ec || size > kMaxPngBytes) {
        engine::Log::WarningF("[Coloring] '{}' is unreadable or too large; it is ignored", path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A stream that did not open has its fail bit set without the end-of-file bit, and ends here
    // instead of passing as an empty file.
    if (!in.good() && !in.eof()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<engine::PngImage> Decode(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    engine::PngImage image;
    std::string error;
    if (!engine::Png::Decode(*bytes, image, error)) {
        engine::Log::WarningF("[Coloring] '{}' does not decode ({}); the sheet's own picture is "
                              "shown instead",
                              path, error);
        return std::nullopt;
    }
    return image;
}

} // namespace

bool UpdateTexture2DChanges::IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        // Plain char may be signed, and the bytes of accented letters in UTF-8 would then be
        // negative and be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

std::string UpdateTexture2DChanges::DataFilePath(std::string_view pictureName,
                                                 std::string_view suffix) {
    const std::string name = std::string(pictureName) + std::string(suffix);
    // Both checks are needed. An empty picture name with ".png" would pass as a whole name, and a
    // 198-byte name passes alone but reaches 202 bytes with that suffix.
    if (!IsPlainFileName(pictureName) || !IsPlainFileName(name)) {
        engine::Log::ErrorF("[Coloring] the picture name '{}' is not a plain file name; its "
                            "painting is not saved (rename the picture in the pack)",
                            pictureName);
        return {};
    }
    return (engine::PersistentDataPath() / name).string();
}

// Returns null without an original, when the texture cannot be created, or when neither the saved
// painting nor the original fits the requested size. The renderer keeps its sprite in those cases.
std::shared_ptr<engine::Texture2D> UpdateTexture2DChanges::RetrievePaintedTexture(
    int texWidth, int texHeight, const std::string& filePath,
    engine::SpriteRenderer* spriteRenderer,
    const std::shared_ptr<engine::Texture2D>& originalTexture) {
    if (!originalTexture) {
        return nullptr;
    }
    const std::string& originalName = originalTexture->Name();
    std::shared_ptr<engine::Texture2D> painted =
        engine::Texture2D::Create(texWidth, texHeight, originalName + "(Clone)");
    if (!painted) {
        return nullptr;
    }
    bool restored = false;
    if (std::optional<engine::PngImage> image = Decode(filePath)) {
        if (image->width == texWidth && image->height == texHeight) {
            // Takes the load's own answer, so pixels the texture refuses lead to the copy of the
            // original below.
            restored = painted->LoadRawData(image->pixels);
        } else {
            // A picture of another size (the pack changed): the saved painting no longer fits.
            engine::Log::WarningF("[Coloring] '{}' is {}x{}, the sheet {}x{}; the sheet starts "
                                  "clean",
                                  filePath, image->width, image->height, texWidth, texHeight);
        }
    }
    if (!restored) {
        const auto source = originalTexture->RawData();
        // The original is copied byte for byte without scaling, so its size must equal the
        // requested one.
        if (originalTexture->Width() != texWidth || originalTexture->Height() != texHeight ||
            !painted->LoadRawData(source)) {
            return nullptr;
        }
    }
    painted->Apply();
    // The renderer is optional, and a sprite that cannot be made does not stop the painted texture
    // from being returned.
    if (spriteRenderer) {
        std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(painted);
        if (sprite) {
            sprite->SetName(originalName + "(Sprite New)");
            spriteRenderer->SetSprite(sprite);
        }
    }
    return painted;
}

// The thumbnail takes its size from the decoded file, not from the caller. On the fallback paths
// the original itself is returned, not a copy, and the image is left alone, so the result must not
// be painted on.
std::shared_ptr<engine::Texture2D> UpdateTexture2DChanges::RetrieveThumbnailTexture(
    int, int, const std::string& filePath, engine::Image* image,
    const std::shared_ptr<engine::Texture2D>& originalTexture, bool) {
    std::optional<engine::PngImage> decoded = Decode(filePath);
    if (!decoded || !originalTexture) {
        return originalTexture;
    }
    const std::string& originalName = originalTexture->Name();
    std::shared_ptr<engine::Texture2D> thumbnail =
        engine::Texture2D::Create(decoded->width, decoded->height, originalName + "(Retreived)");
    if (!thumbnail || !thumbnail->LoadRawData(decoded->pixels)) {
        return originalTexture;
    }
    thumbnail->Apply();
    if (image) {
        if (std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(thumbnail)) {
            sprite->SetName(originalName + "(Sprite New Retreived)");
            image->SetSprite(sprite);
        }
    }
    // The texture shown before is dropped with its last holder, never destroyed here: it may
    // be the pack's picture.
    return thumbnail;
}

bool UpdateTexture2DChanges::UpdateTextureChanges(const std::string& filePath,
                                                  const engine::Texture2D& textureToSave) {
    // No log entry here, since DataFilePath() has already reported the name it refused.
    if (filePath.empty()) {
        return false;
    }
    const std::vector<std::uint8_t> png = textureToSave.EncodeToPng();
    // Encoding is finished and checked before the file is touched, so a failed encode cannot
    // replace a good painting with an empty file.
    if (png.empty()) {
        engine::Log::ErrorF("[Coloring] '{}' could not be encoded; the file is left as it was",
                            filePath);
        return false;
    }
    std::string error;
    if (!engine::FileUtil::WriteAtomically(filePath, png, error)) {
        engine::Log::ErrorF("[Coloring] '{}' could not be written ({}); the file is left as it "
                            "was",
                            filePath, error);
        return false;
    }
    return true;
}

} // namespace Pemlo
