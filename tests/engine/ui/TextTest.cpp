/*
 * Checks text from markup to pixels: how RichText::Parse splits a string into styled runs, how
 * Text and TextLayout break, truncate, scale and measure it, and what ends up in the mesh or the
 * rasterized texture. The parser cases are a table and need no scene. The TextTest cases change a
 * Text component and read its layout straight away, which works because the layout follows changes
 * of text, settings and rectangle without a frame in between. Kerned widths are compared with
 * recorded fixture values, and a missing font must give an empty mesh and one logged error.
 */
#include "UiTestSupport.h"

#include "engine/core/Settings.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"
#include "tests/engine/FixtureFiles.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine::test {
namespace {

// An expected run. The constructor's defaults stand for unstyled text, so a table row names only
// what differs: size 0 means that no size was set, and an empty link means that the run belongs to
// none.
struct RunExpect {
    RunExpect(std::string text_, bool bold_ = false, bool italic_ = false,
              std::optional<Color> color_ = std::nullopt, int size_ = 0, std::string link_ = {})
        : text(std::move(text_)), bold(bold_), italic(italic_), color(color_), size(size_),
          link(std::move(link_)) {}
    std::string text;
    bool bold;
    bool italic;
    std::optional<Color> color;
    int size;
    std::string link;
};

struct MarkupCase {
    const char* name;
    const char* input;
    // Passed on to Parse. When it is false, tags are ordinary characters.
    bool markup;
    std::vector<RunExpect> runs;
};

// A tag that is not understood stays in the text and does not split the run, and neither does the
// closing tag that goes with it. In "<i><b>x</b>y</i>" the bold ends before y while the italic
// goes on, which gives two runs.
const MarkupCase kMarkupCases[] = {
    {"plain", "plain text", true, {{"plain text"}}},
    {"bold in the middle", "a <b>b</b> c", true, {{"a "}, {"b", true}, {" c"}}},
    {"nested styles", "<i><b>x</b>y</i>", true, {{"x", true, true}, {"y", false, true}}},
    {"hex colour", "<color=#FF0000>red</color>", true, {{"red", false, false, Color(1, 0, 0, 1)}}},
    {"named colour", "<color=white>w</color>", true, {{"w", false, false, Color::White()}}},
    {"size", "<size=30>big</size>", true, {{"big", false, false, std::nullopt, 30}}},
    {"quoted link",
     "<link=\"home\">go</link> now",
     true,
     {{"go", false, false, std::nullopt, 0, "home"}, {" now"}}},
    {"bare link", "<link=id2>go</link>", true, {{"go", false, false, std::nullopt, 0, "id2"}}},
    {"unknown tag stays", "<u>x</u>", true, {{"<u>x</u>"}}},
    {"stray closing tag stays", "</b>x", true, {{"</b>x"}}},
    {"bad colour stays", "<color=nope>x</color>", true, {{"<color=nope>x</color>"}}},
    {"bad size stays", "<size=1x>x</size>", true, {{"<size=1x>x</size>"}}},
    {"comparison is text", "a < b > c", true, {{"a < b > c"}}},
    {"unclosed applies to the end", "<b>to the end", true, {{"to the end", true}}},
    {"markup off", "<b>x</b>", false, {{"<b>x</b>"}}},
};

class RichTextMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextMarkup, SplitsIntoStyledRuns) {
    const MarkupCase& c = GetParam();
    const RichTextDocument document = RichText::Parse(c.input, c.markup);
    // Fatal on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(document.runs.size(), c.runs.size());
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        const RichTextRun& run = document.runs[i];
        const RunExpect& expect = c.runs[i];
        EXPECT_EQ(run.text, expect.text) << i;
        EXPECT_EQ(run.bold, expect.bold) << i;
        EXPECT_EQ(run.italic, expect.italic) << i;
        EXPECT_EQ(run.color.has_value(), expect.color.has_value()) << i;
        // A mismatch in presence was reported just above, so the values are read only when both
        // exist.
        if (run.color && expect.color) {
            EXPECT_EQ(*run.color, *expect.color) << i;
        }
        EXPECT_EQ(run.size, expect.size) << i;
        // A run holds an index into the document's list of links, and a negative index means no
        // link.
        const std::string link = run.link >= 0 ? document.links[run.link] : "";
        EXPECT_EQ(link, expect.link) << i;
    }
}

// The row names contain spaces, which GoogleTest does not accept in test names, so they go through
// CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextMarkup, ::testing::ValuesIn(kMarkupCases),
                         [](const auto& info) { return CaseName(info); });

TEST(RichTextTest, NestingIsBounded) {
    std::string open;
    // Eight tags more than the limit, so exactly eight should be left over as text.
    for (std::size_t i = 0; i < RichText::kMaxNesting + 8; ++i) {
        open += "<b>";
    }
    const RichTextDocument document = RichText::Parse(open + "x", true);
    // The leftover tags and the x have the same style, so they form one run.
    ASSERT_EQ(document.runs.size(), 1u);
    // The tags past the limit stay as text, in bold.
    std::string rest;
    for (int i = 0; i < 8; ++i) {
        rest += "<b>";
    }
    EXPECT_EQ(document.runs[0].text, rest + "x");
    EXPECT_TRUE(document.runs[0].bold);
    EXPECT_EQ(RichText::PlainText("<b>a</b><i>b</i>"), "ab");
}

class TextTest : public ::testing::Test {
protected:
    testing::Harness harness;
    GameObject* canvas = MakeCanvas("Canvas");

    // `min` is the lower-left corner on the canvas. Text is set at size 20, which the widths and
    // heights in the tests assume.
    Text* MakeText(const std::string& content, Vector2 size, Vector2 min = {100, 100}) {
        GameObject* object = MakeBox("Text", canvas->GetTransform(), min, size);
        Text* text = object->AddComponent<Text>();
        text->SetText(content);
        text->SetFontSize(20);
        return text;
    }
};

TEST_F(TextTest, WrapsAtSpacesAndLineBreaks) {
    Text* text = MakeText("hello wide world", {2000, 200});
    EXPECT_EQ(text->Layout().LineCount(), 1);
    const int oneLine = text->Layout().Height();
    // At 80 wide no two of the three words fit on one line, so each gets its own.
    RectOf(text->GetGameObject()).SetSizeDelta({80, 200});
    EXPECT_EQ(text->Layout().LineCount(), 3);
    EXPECT_LE(text->Layout().Width(), 80);
    text->SetText("a\nb\n\nc");
    // The empty line between the two consecutive breaks counts as a line.
    EXPECT_EQ(text->Layout().LineCount(), 4);
    // With Overflow the rectangle's width no longer breaks lines, so the text may be wider than
    // 80.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetText("hello wide world");
    EXPECT_EQ(text->Layout().LineCount(), 1);
    EXPECT_GT(text->Layout().Width(), 80);
    // A word wider than the line is broken between characters.
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text->SetText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GT(text->Layout().LineCount(), 1);
    EXPECT_LE(text->Layout().Width(), 80);
    EXPECT_GT(oneLine, 0);
}

TEST_F(TextTest, TruncatesLinesThatDoNotFit) {
    Text* text = MakeText("one\ntwo\nthree", {300, 30});
    // A second line at size 20 does not fit into a height of 30. Dropped lines are not counted.
    EXPECT_EQ(text->Layout().LineCount(), 1);
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text->Layout().LineCount(), 3);
    text->SetLineSpacing(2.0f);
    // Three lines at normal spacing take roughly 3 * 20, so double spacing has to exceed that.
    EXPECT_GT(text->Layout().Height(), 3 * 20);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* text = MakeText("Hello there", {300, 40});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(120);
    const int small = text->CachedFontSize();
    EXPECT_GE(small, 8);
    // Strictly between the limits at the upper end: the box, and not the maximum of 120, has to
    // decide the size.
    EXPECT_LT(small, 120);
    EXPECT_LE(text->Layout().FullHeight(), 40);
    EXPECT_EQ(text->Layout().LineCount(), 1);
    RectOf(text->GetGameObject()).SetSizeDelta({600, 80});
    // Twice the width and height must allow a larger size, which also shows that the cached size
    // follows the rectangle.
    EXPECT_GT(text->CachedFontSize(), small);
    // Nothing fits: the minimum.
    RectOf(text->GetGameObject()).SetSizeDelta({5, 2});
    EXPECT_EQ(text->CachedFontSize(), 8);
}

TEST_F(TextTest, DrawsGlyphsWithRichColoursKept) {
    Text* text = MakeText("plain <color=#00FF00>green</color>", {400, 50});
    text->SetColor(Color(1, 0, 0, 0.5f));
    UiMesh mesh;
    text->PopulateMesh(mesh);
    ASSERT_FALSE(mesh.Empty());
    ASSERT_NE(text->MainTexture(), nullptr);
    EXPECT_GT(text->MainTexture()->Width(), 10);
    bool own = false;
    bool tinted = false;
    // Glyphs with a colour from the markup carry it in the vertex and are flagged as such. The
    // others stay white although the text is set to red, so the component's own colour is not part
    // of the mesh.
    for (const UiVertex& v : mesh.Vertices()) {
        own = own || (v.ownColor && v.color == Color(0, 1, 0, 1));
        tinted = tinted || (!v.ownColor && v.color == Color::White());
    }
    EXPECT_TRUE(own);
    EXPECT_TRUE(tinted);
    // Drawn glyphs sit inside the rectangle for top-left alignment.
    const Rect area = RectOf(text->GetGameObject()).GetRect();
    for (const UiVertex& v : mesh.Vertices()) {
        // Half a unit of slack at the left and top edges, the ones that top-left alignment puts
        // the text against.
        EXPECT_GE(v.position.x, area.xMin() - 0.5f);
        EXPECT_LE(v.position.y, area.yMax() + 0.5f);
    }
    // Tinting through the interface replaces the text's own colour.
    ITintable& tintable = *text;
    tintable.SetTintColor(Color::Blue());
    EXPECT_EQ(text->GetColor(), Color::Blue());
}

TEST_F(TextTest, LinkIdAtAScreenPoint) {
    Text* text =
        MakeText("Read the <link=\"terms\">terms</link> and <link=rules>rules</link>", {600, 40});
    harness.Step();
    const Rect area = RectOf(text->GetGameObject()).GetRect();
    // Finds the screen position of a piece's centre: PieceArea gives its box in the text's local
    // space, and the transform takes that to world space, which equals screen space on this
    // canvas.
    auto screenOf = [&](const TextPiece& piece) {
        const Rect box = text->Layout().PieceArea(piece, area);
        const Vector3 world =
            text->GetTransform().TransformPoint({box.Center().x, box.Center().y, 0});
        return Vector2(world.x, world.y);
    };
    std::map<std::string, Vector2> centres;
    for (const TextPiece& piece : text->Layout().Pieces()) {
        centres[piece.text] = screenOf(piece);
    }
    // Checked before the lookups below, because operator[] would silently insert a zero vector for
    // a piece that is absent.
    ASSERT_TRUE(centres.count("terms"));
    ASSERT_TRUE(centres.count("rules"));
    EXPECT_EQ(text->LinkAt(centres["terms"]), "terms");
    EXPECT_EQ(text->LinkAt(centres["rules"]), "rules");
    EXPECT_EQ(text->LinkAt(centres["Read the "]), "");
    EXPECT_EQ(text->LinkAt({5, 5}), "");
    // Ids come in text order, and quoted and bare ones read the same.
    EXPECT_EQ(text->LinkIds(), (std::vector<std::string>{"terms", "rules"}));
}

// Titles set with the font's kerning pairs: as wide, measured and drawn, as a shaping
// typesetter sets them (tests/fixtures/make_fixtures.py records what PIL over HarfBuzz does).
TEST(TextKerningTest, TitlesAreAsWideAsAShapingTypesetterSetsThem) {
    const nlohmann::json cases = fixture_files::Json("text/kerned_widths.json");
    ASSERT_TRUE(cases.is_array()) << "missing text fixture";
    ASSERT_FALSE(cases.empty());
    for (const nlohmann::json& c : cases) {
        const std::string label =
            c["text"].get<std::string>() + " at " + std::to_string(c["size"].get<int>());
        SCOPED_TRACE(label);
        // The settings hold a raw pointer to the font, so this shared pointer has to outlive the
        // layout's use of it.
        const std::shared_ptr<Font> font = Font::LoadBuiltin(c["font"].get<std::string>());
        ASSERT_NE(font, nullptr);
        TextLayoutSettings settings;
        settings.font = font.get();
        settings.fontSize = c["size"].get<int>();
        // Without wrapping or truncation in a very wide area, the measured width depends on the
        // title alone.
        settings.wrap = false;
        settings.truncate = false;
        settings.extents = {4000, 400};
        TextLayout layout;
        layout.Build(RichText::Parse(c["text"].get<std::string>(), false), settings);
        // Hinting rounds each glyph's advance to whole pixels; kerning moves these titles by 7
        // to 19 pixels.
        EXPECT_NEAR(layout.Width(), c["advance"].get<double>(), 3.0);
        // Where kerning saves no more than 6 pixels, the rounding tolerance of 3 makes kerned and
        // unkerned widths hard to tell apart, so the check is left out.
        if (c["unkerned"].get<double>() - c["advance"].get<double>() > 6.0) {
            EXPECT_LT(layout.Width(), c["unkerned"].get<double>() - 4.0);
        }
        // Pieces split at kerned pairs meet edge to edge, so no glyph is drawn twice.
        const std::vector<TextPiece>& pieces = layout.Pieces();
        ASSERT_FALSE(pieces.empty());
        // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].x + pieces[i].width, pieces[i + 1].x);
        }
        // The last piece ends exactly at the measured width, so nothing is counted beyond the
        // pieces.
        EXPECT_EQ(pieces.back().x + pieces.back().width, layout.Width());
        Texture2D texture;
        ASSERT_TRUE(layout.Rasterize(texture));
        // Finds the inked columns as a half-open range: ink in columns 3 to 10 gives left 3, right
        // 11 and a width of 8. With no ink at all, -1 - INT_MAX still fits an int and fails the
        // comparison.
        int left = INT_MAX;
        int right = -1;
        const std::span<const std::uint8_t> pixels = texture.RawData();
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) {
                // Four bytes per pixel with alpha last. At width 100, pixel (5, 2) has its alpha
                // at (2 * 100 + 5) * 4 + 3 = 823. The cast makes the whole sum size_t.
                if (pixels[(static_cast<std::size_t>(y) * texture.Width() + x) * 4 + 3] > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
            }
        }
        EXPECT_NEAR(right - left, c["ink"].get<int>(), 3);
    }
}

TEST(TextFontTest, MissingFontIsLoggedAndDrawsNothing) {
    // Set before the harness and the text exist, so the font is already looked up in the folder
    // that does not exist.
    Settings::Set("ui.fontFolder", "/nonexistent-font-folder");
    {
        testing::Harness harness;
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* object = MakeBox("Text", canvas->GetTransform(), {0, 0}, {100, 30});
        Text* text = object->AddComponent<Text>();
        text->SetText("hello");
        harness.Step(3);
        UiMesh mesh;
        text->PopulateMesh(mesh);
        EXPECT_TRUE(mesh.Empty());
        // Three frames and an explicit PopulateMesh must log the error once in total, not once per
        // attempt.
        EXPECT_EQ(harness.Log().Count(LogLevel::Error, "cannot read font"), 1u);
    }
    // Runs after the inner scope has destroyed the harness. The checks above are EXPECTs, which do
    // not return early, so the setting is removed even when one of them fails.
    Settings::Unset("ui.fontFolder");
}

} // namespace
} // namespace engine::test
