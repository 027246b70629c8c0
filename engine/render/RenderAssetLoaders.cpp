// How textures, sprites and materials are made from the files of an asset source.

#include "engine/core/AssetSource.h"
#include "engine/core/Assets.h"
#include "engine/core/FieldTraits.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace engine {

namespace {

// "cards/cat.png" is named "cat", as game code builds file names from picture names.
std::string StemOf(std::string_view name) {
    // Only the last dot of the last path part is cut, so "a/b.tar.png" gives "b.tar". A leading
    // dot does not start an extension: ".png" stays whole.
    const auto slash = name.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

// Serves requests for both Texture2D and Texture. Without a file the error names both the file and
// the source; for bad PNG data the error string is handed on to FromPngDeferred.
std::shared_ptr<Asset> LoadTexture(const AssetSource& source, std::string_view name,
                                   std::string& error) {
    auto bytes = source.Read(name);
    if (!bytes) {
        error = fmt::format("no file '{}' in {}", name, source.Label());
        return nullptr;
    }
    // Decoded when first drawn or read: loading a catalogue of pictures costs only their headers.
    auto texture = Texture2D::FromPngDeferred(std::move(*bytes), StemOf(name), &error);
    if (texture) {
        // The full name is kept beside the stem, as "cards/cat.png" and "items/cat.png" are both
        // named "cat".
        texture->SetAssetName(std::string(name));
    }
    return texture;
}

// Wants exactly `count` numbers. On failure `out` may already hold the first few, so callers must
// give up rather than use it, as those here do.
bool ReadNumbers(const Json& value, std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<float> number =
            value[i].is_number() ? FiniteNumber<float>(value[i]) : std::nullopt;
        if (!number) {
            return false;
        }
        out[i] = *number;
    }
    return true;
}

// The atlas form { "texture": "atlas.png", "rect": [x, y, w, h], "pivot": [px, py],
// "pixelsPerUnit": 100 }, which asset references hand over as JSON text.
std::shared_ptr<Sprite> LoadSpriteRect(const AssetSource& source, std::string_view text,
                                       std::string& error) {
    // Parsing without exceptions turns malformed text into a discarded value, which is no object,
    // so broken JSON and a wrong top-level type end in the same error.
    const Json form = Json::parse(text, nullptr, false);
    if (!form.is_object()) {
        error = "a sprite rectangle must be a JSON object";
        return nullptr;
    }
    // Unknown keys are refused so that a misspelt one such as "pivots" is reported instead of
    // quietly leaving the default in place.
    for (auto it = form.begin(); it != form.end(); ++it) {
        if (it.key() != "texture" && it.key() != "rect" && it.key() != "pivot" &&
            it.key() != "pixelsPerUnit") {
            error = "unknown sprite key '" + it.key() + "'";
            return nullptr;
        }
    }
    const auto file = form.find("texture");
    if (file == form.end() || !file->is_string()) {
        error = "a sprite rectangle needs \"texture\": a file name";
        return nullptr;
    }
    // Loaded before the other keys are read, because the default rectangle needs the texture's
    // size. On failure the error string given to Load is passed back as it stands.
    auto texture = Assets::Load<Texture2D>(source, file->get<std::string>(), &error);
    if (!texture) {
        return nullptr;
    }
    // Without further keys the sprite is the whole texture with its pivot in the middle: a 64x32
    // texture gives the rectangle 0, 0, 64, 32.
    float rect[4] = {0.0f, 0.0f, static_cast<float>(texture->Width()),
                     static_cast<float>(texture->Height())};
    float pivot[2] = {0.5f, 0.5f};
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
    // A missing key keeps the default, while one that is present but malformed fails the load. The
    // same holds for the two keys below.
    if (const auto it = form.find("rect"); it != form.end() && !ReadNumbers(*it, 4, rect)) {
        error = "\"rect\" must be [x, y, width, height]";
        return nullptr;
    }
    if (const auto it = form.find("pivot"); it != form.end() && !ReadNumbers(*it, 2, pivot)) {
        error = "\"pivot\" must be [x, y]";
        return nullptr;
    }
    if (const auto it = form.find("pixelsPerUnit"); it != form.end()) {
        const std::optional<float> number =
            it->is_number() ? FiniteNumber<float>(*it) : std::nullopt;
        if (!number) {
            error = "\"pixelsPerUnit\" must be a number a float can hold";
            return nullptr;
        }
        pixelsPerUnit = *number;
    }
    // Only the form of the numbers has been checked so far, not whether the rectangle fits the
    // texture; Create receives the error string for what it refuses.
    auto sprite = Sprite::Create(texture, Rect(rect[0], rect[1], rect[2], rect[3]),
                                 Vector2(pivot[0], pivot[1]), pixelsPerUnit, &error);
    if (sprite) {
        // Sprites cut from one atlas all take the texture's name, so the name alone does not tell
        // them apart.
        sprite->SetName(texture->Name());
    }
    return sprite;
}

// Takes either a picture's file name or the JSON text of an atlas rectangle. The first character
// decides, so a file whose name begins with '{' cannot be loaded as a sprite.
std::shared_ptr<Asset> LoadSprite(const AssetSource& source, std::string_view name,
                                  std::string& error) {
    if (!name.empty() && name.front() == '{') {
        return LoadSpriteRect(source, name, error);
    }
    // Going through Assets::Load means the picture is requested as a Texture2D asset in its own
    // right, not read privately for this sprite.
    auto texture = Assets::Load<Texture2D>(source, name, &error);
    if (!texture) {
        return nullptr;
    }
    auto sprite = Sprite::Create(texture);
    if (sprite) {
        sprite->SetName(StemOf(name));
        sprite->SetAssetName(std::string(name));
    }
    return sprite;
}

// { "textures": { "_MainTex": "sheet.png", "_MaskTex": "lines.png" }, "color": [r, g, b, a] }
std::shared_ptr<Asset> LoadMaterial(const AssetSource& source, std::string_view name,
                                    std::string& error) {
    const auto bytes = source.Read(name);
    if (!bytes) {
        error = fmt::format("no file '{}' in {}", name, source.Label());
        return nullptr;
    }
    // As with sprite rectangles, broken JSON gives a discarded value and fails the object test
    // below instead of throwing.
    const Json form = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!form.is_object()) {
        error = "a material must be a JSON object";
        return nullptr;
    }
    // The material is filled while the keys are walked. An error at any key returns null and drops
    // the partly filled material, so callers get a complete one or none; an empty object {} gives
    // one with nothing set.
    auto material = Material::Create(StemOf(name));
    for (auto it = form.begin(); it != form.end(); ++it) {
        if (it.key() == "textures") {
            if (!it->is_object()) {
                error = "\"textures\" must map property names to file names";
                return nullptr;
            }
            for (auto t = it->begin(); t != it->end(); ++t) {
                if (!t->is_string()) {
                    error = "texture '" + t.key() + "' must be a file name";
                    return nullptr;
                }
                // One texture that fails to load fails the whole material, with the error string
                // that Load was given.
                auto texture = Assets::Load<Texture2D>(source, t->get<std::string>(), &error);
                if (!texture) {
                    return nullptr;
                }
                material->SetTexture(t.key(), std::move(texture));
            }
        } else if (it.key() == "color") {
            // Exactly four numbers are needed, so [1, 0, 0] without alpha is an error. Their range
            // is not limited here.
            float c[4] = {};
            if (!ReadNumbers(*it, 4, c)) {
                error = "\"color\" must be [r, g, b, a]";
                return nullptr;
            }
            material->SetColor(Color(c[0], c[1], c[2], c[3]));
        } else {
            error = "unknown material key '" + it.key() + "'";
            return nullptr;
        }
    }
    return material;
}

// Registration happens as a side effect of initialising this constant at program start, so
// RegisterLoader has to work that early, before other static objects can be relied on. The &&
// chain stops at the first refusal, leaving the types after it unregistered.
[[maybe_unused]] const bool kLoadersRegistered =
    Assets::RegisterLoader(Texture2D::StaticType(), LoadTexture) &&
    Assets::RegisterLoader(Texture::StaticType(), LoadTexture) &&
    Assets::RegisterLoader(Sprite::StaticType(), LoadSprite) &&
    Assets::RegisterLoader(Material::StaticType(), LoadMaterial);

} // namespace

} // namespace engine
