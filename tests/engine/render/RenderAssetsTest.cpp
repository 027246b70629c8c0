/*
 * Checks how textures, sprites and materials are built from files in a folder and from sprite
 * fields in JSON documents. The fixture writes a tiny atlas, a broken picture and two material
 * files to a temporary folder and opens a FolderSource over it. Tests then load through
 * Assets::Load directly, or through ReadTemplate, which wraps a sprite description in a one-object
 * document. Refused input is judged by the text of the reason as well as by the failure. Sharing
 * is checked by comparing pointers with a further load of the same path.
 */
#include "RenderTestKit.h"

#include "engine/core/Assets.h"
#include "engine/core/Document.h"
#include "engine/core/FolderSource.h"
#include "engine/render/Material.h"

#include <fstream>

namespace engine::rendertest {
namespace {

class RenderAssetsTest : public RenderFixture {
protected:
    void SetUp() override {
        // The base step starts the app and its camera; an override that left it out would run
        // without a harness.
        RenderFixture::SetUp();
        // A 4x2 atlas: left half red, right half green.
        auto atlas = Texture2D::Create(4, 2);
        // Columns 0 and 1 are red, 2 and 3 green, so a rectangle starting at x = 2 covers just the
        // green half.
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                atlas->SetPixel32(x, y, x < 2 ? kRed : kGreen);
            }
        }
        WriteBytes("sprites/atlas.png", atlas->EncodeToPng());
        // The file exists but its content is no picture, which keeps a failed decode apart from a
        // missing file.
        WriteBytes("broken.png", {'n', 'o', 'p', 'e'});
        // Only green differs from 1 in this colour, so reading back 0.5 shows that the value came
        // from the file.
        m_folder.Write(
            "sheet.mat.json",
            R"({ "textures": { "_MainTex": "sprites/atlas.png" }, "color": [1, 0.5, 1, 1] })");
        // A number stands where a texture path belongs.
        m_folder.Write("bad.mat.json", R"({ "textures": { "_MainTex": 3 } })");
        m_source = std::make_shared<FolderSource>(m_folder.Path(), "test");
    }

    // The length is passed explicitly because PNG data holds zero bytes, which would cut a plain C
    // string short.
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        m_folder.Write(name,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // The argument is raw JSON pasted in as it stands. A path must therefore bring its own quotes,
    // while an object such as { "texture": ... } goes in directly.
    DocumentTree ReadTemplate(const std::string& spriteField) {
        const std::string text =
            R"({ "object": { "name": "Card", "components": [ { "class": "engine::SpriteRenderer", "fields": { "m_sprite": )" +
            spriteField + " } } ] } }";
        return Document::ParseTemplate(m_source.get(), "card.json", text);
    }

    // Declared before m_source so that it is destroyed after the source that reads from it.
    testing::TempFolder m_folder;
    std::shared_ptr<FolderSource> m_source;
};

TEST_F(RenderAssetsTest, TextureLoadsFromPngNamedByItsStem) {
    std::string error;
    auto texture = Assets::Load<Texture2D>(*m_source, "sprites/atlas.png", &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->Name(), "atlas");
    EXPECT_EQ(texture->AssetName(), "sprites/atlas.png");
    EXPECT_EQ(Rgba(texture->GetPixel32(0, 0)), Rgba(kRed));
    // Comparing shared pointers compares addresses, so this holds only if the second load returns
    // the same object, not an equal copy.
    EXPECT_EQ(Assets::Load<Texture2D>(*m_source, "sprites/atlas.png"), texture) << "shared";
    // The request names the base type Texture; the cast shows that a Texture2D was built for it.
    EXPECT_TRUE(std::dynamic_pointer_cast<Texture2D>(
        Assets::Load(Texture::StaticType(), *m_source, "sprites/atlas.png", error)));
}

TEST_F(RenderAssetsTest, BadOrMissingPicturesFailWithAReason) {
    std::string error;
    EXPECT_FALSE(Assets::Load<Texture2D>(*m_source, "broken.png", &error));
    // The search is case-sensitive, so the lower-case ending of the file name alone does not
    // satisfy it.
    EXPECT_NE(error.find("PNG"), std::string::npos) << error;
    EXPECT_FALSE(Assets::Load<Sprite>(*m_source, "absent.png", &error));
    EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
}

TEST_F(RenderAssetsTest, SpriteFileIsTheWholePictureCentredAtOneHundredPixelsPerUnit) {
    auto sprite = Assets::Load<Sprite>(*m_source, "sprites/atlas.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "atlas");
    EXPECT_EQ(sprite->TextureRect(), Rect(0.0f, 0.0f, 4.0f, 2.0f));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 100.0f);
    // 4 pixels at 100 pixels per unit make 0.04 units.
    EXPECT_FLOAT_EQ(sprite->Size().x, 0.04f);
}

TEST_F(RenderAssetsTest, DocumentsNameAWholeSpriteOrAnAtlasRectangle) {
    DocumentTree whole = ReadTemplate(R"("sprites/atlas.png")");
    ASSERT_TRUE(whole.Ok()) << whole.errors.front();
    auto* renderer = whole.roots.front()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer->GetSprite());
    EXPECT_EQ(renderer->GetSprite()->TextureRect().width, 4.0f);

    // The rectangle reads x, y, width, height. Here 2 + 2 = 4 reaches exactly the right edge of
    // the atlas, which is still inside.
    DocumentTree part = ReadTemplate(
        R"({ "texture": "sprites/atlas.png", "rect": [2, 0, 2, 2], "pivot": [0, 0], "pixelsPerUnit": 2 })");
    ASSERT_TRUE(part.Ok()) << part.errors.front();
    const auto& sprite = part.roots.front()->GetComponent<SpriteRenderer>()->GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->TextureRect(), Rect(2.0f, 0.0f, 2.0f, 2.0f));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 2.0f);
    // A sprite cut from a rectangle refers to the shared texture instead of loading its own.
    EXPECT_EQ(sprite->GetTexture(), Assets::Load<Texture2D>(*m_source, "sprites/atlas.png"));
}

// One refused sprite description. The name becomes the test's suffix, so it must be unique and
// made of letters and digits; json goes to ReadTemplate unchanged; message is a fragment expected
// in the first error.
struct BadSpriteField {
    const char* name;
    const char* json;
    const char* message;
};

class BadSpriteFieldTest : public RenderAssetsTest,
                           public ::testing::WithParamInterface<BadSpriteField> {};

TEST_P(BadSpriteFieldTest, DocumentIsRefusedNamingTheProblem) {
    DocumentTree tree = ReadTemplate(GetParam().json);
    // This must stop the test on failure, because front() on an empty error list is undefined.
    ASSERT_FALSE(tree.Ok());
    // One bad field refuses the whole document, not just the component that holds it.
    EXPECT_TRUE(tree.roots.empty());
    EXPECT_NE(tree.errors.front().find(GetParam().message), std::string::npos)
        << tree.errors.front();
    EXPECT_NE(tree.errors.front().find("m_sprite"), std::string::npos) << tree.errors.front();
}

// RectOutsideTexture asks for columns 3 to 5 of a picture 4 wide. The 1e300 cases are valid JSON
// numbers but lie beyond a float's range of about 3.4e38. PixelsPerUnitPastAFloat expects the
// key's own spelling, which sets it apart from the worded message for zero.
INSTANTIATE_TEST_SUITE_P(
    Render, BadSpriteFieldTest,
    ::testing::Values(
        BadSpriteField{"RectOutsideTexture",
                       R"({ "texture": "sprites/atlas.png", "rect": [3, 0, 2, 2] })", "not inside"},
        BadSpriteField{"EmptyRect", R"({ "texture": "sprites/atlas.png", "rect": [0, 0, 0, 2] })",
                       "empty"},
        BadSpriteField{"NoTexture", R"({ "rect": [0, 0, 1, 1] })", "texture"},
        BadSpriteField{"UnknownKey", R"({ "texture": "sprites/atlas.png", "size": 3 })", "size"},
        BadSpriteField{"ShortRect", R"({ "texture": "sprites/atlas.png", "rect": [0, 0, 1] })",
                       "rect"},
        BadSpriteField{"ZeroPixelsPerUnit",
                       R"({ "texture": "sprites/atlas.png", "pixelsPerUnit": 0 })",
                       "pixels per unit"},
        BadSpriteField{"RectPastAFloat",
                       R"({ "texture": "sprites/atlas.png", "rect": [0, 0, 1e300, 2] })", "rect"},
        BadSpriteField{"PixelsPerUnitPastAFloat",
                       R"({ "texture": "sprites/atlas.png", "pixelsPerUnit": -1e300 })",
                       "pixelsPerUnit"},
        BadSpriteField{"MissingFile", R"("sprites/none.png")", "none.png"},
        BadSpriteField{"NotAPng", R"("broken.png")", "PNG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderAssetsTest, MaterialFileNamesItsTexturesAndColour) {
    std::string error;
    auto material = Assets::Load<Material>(*m_source, "sheet.mat.json", &error);
    ASSERT_TRUE(material) << error;
    EXPECT_EQ(material->MainTexture(), Assets::Load<Texture2D>(*m_source, "sprites/atlas.png"));
    // A texture the file does not name stays empty and is no reason to fail.
    EXPECT_FALSE(material->MaskTexture());
    EXPECT_FLOAT_EQ(material->GetColor().g, 0.5f);
    EXPECT_FALSE(Assets::Load<Material>(*m_source, "bad.mat.json", &error));
    EXPECT_NE(error.find("_MainTex"), std::string::npos) << error;
}

} // namespace
} // namespace engine::rendertest
