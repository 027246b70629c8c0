#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text with one style.
struct RichTextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    // 0: the text's own size.
    int size = 0;
    // -1: not part of a link; else an index into RichTextDocument::links.
    int link = -1;
};

struct RichTextDocument {
    std::vector<RichTextRun> runs;
    std::vector<std::string> links;
};

// The markup subset of texts: <b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N> and
// <link="id"> (or <link=id>), each closed by its </...> tag. An unknown or malformed tag, a
// closing tag with nothing of its kind open, and tags nested deeper than kMaxNesting stay as
// literal text; a tag left open applies to the end.
class RichText {
public:
    static constexpr std::size_t kMaxTagLength = 128;
    static constexpr std::size_t kMaxNesting = 32;
    static constexpr int kMaxSize = 500;

    static RichTextDocument Parse(std::string_view text, bool markup);
    // The text without the tags that Parse understands.
    static std::string PlainText(std::string_view text);
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine
