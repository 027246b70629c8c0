/*
 * Turns marked-up text into runs of equal style plus a list of link targets. Parse scans for '<'
 * and '>', ParseTag recognizes what lies between them, and the Parser keeps a stack of open tags
 * from which the style of the next piece of text is worked out. A refused tag is written as
 * ordinary text, so bad markup is never an error. PlainText runs the same parse and joins the text
 * of the runs.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color, Size, Link };

// An entry of the style stack. Of color, size and link, just the one that belongs to kind is read.
struct OpenTag {
    TagKind kind;
    std::optional<Color> color;
    int size = 0;
    int link = -1;
};

// The value is a view into the text being parsed, so a Tag must not outlive that text.
struct Tag {
    bool closing = false;
    TagKind kind = TagKind::Bold;
    std::string_view value;
};

// Strips one pair of matching quotes; a lone quote or a mixed pair stays part of the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                              (value.front() == '\'' && value.back() == '\''))) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // The first '=' splits name from value, so link=a=b has the value a=b.
    const auto equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    if (equals != std::string_view::npos) {
        if (tag.closing) {
            return std::nullopt;
        }
        tag.value = Unquote(body.substr(equals + 1));
    }
    // An opening color, size or link needs a value, while b and i refuse one: <color> and <b=1>
    // both end as nullopt. Names must match exactly, without spaces or capitals.
    const bool hasValue = equals != std::string_view::npos;
    if (name == "b" && !hasValue) {
        tag.kind = TagKind::Bold;
    } else if (name == "i" && !hasValue) {
        tag.kind = TagKind::Italic;
    } else if (name == "color" && (hasValue || tag.closing)) {
        tag.kind = TagKind::Color;
    } else if (name == "size" && (hasValue || tag.closing)) {
        tag.kind = TagKind::Size;
    } else if (name == "link" && (hasValue || tag.closing)) {
        tag.kind = TagKind::Link;
    } else {
        return std::nullopt;
    }
    return tag;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
};

class Parser {
public:
    explicit Parser(RichTextDocument& out) : m_out(out) {}

    void Literal(std::string_view text) {
        if (text.empty()) {
            return;
        }
        // Text whose style equals that of the last run is joined to it. With nothing open,
        // "a</b>c" arrives as "a", "</b>" and "c" and still ends as a single run.
        RichTextRun style = CurrentStyle();
        if (!m_out.runs.empty()) {
            RichTextRun& last = m_out.runs.back();
            if (SameStyle(last, style)) {
                last.text.append(text);
                return;
            }
        }
        style.text = std::string(text);
        m_out.runs.push_back(std::move(style));
    }

    // False when the tag is not applied (it then stays as text).
    bool Apply(const Tag& tag) {
        if (tag.closing) {
            // Closes the innermost open tag of this kind even when others were opened after it:
            // after <b><i></b> the text is still italic.
            for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
                if (it->kind == tag.kind) {
                    // base() of a reverse iterator points one past its element, so the iterator is
                    // advanced first to erase the element itself.
                    m_stack.erase(std::next(it).base());
                    return true;
                }
            }
            return false;
        }
        if (m_stack.size() >= RichText::kMaxNesting) {
            return false;
        }
        OpenTag open{tag.kind, std::nullopt, 0, -1};
        switch (tag.kind) {
        case TagKind::Color:
            open.color = RichText::ParseColor(tag.value);
            if (!open.color) {
                return false;
            }
            break;
        case TagKind::Size: {
            int size = 0;
            const auto* end = tag.value.data() + tag.value.size();
            const auto parsed = std::from_chars(tag.value.data(), end, size);
            // The whole value has to be a number: "12px" stops from_chars early and is refused, as
            // is 0, while 900 is accepted and cut to kMaxSize.
            if (parsed.ec != std::errc() || parsed.ptr != end || size <= 0) {
                return false;
            }
            open.size = std::min(size, RichText::kMaxSize);
            break;
        }
        case TagKind::Link:
            // The index is read before the append, so it names the new entry. A repeated id gets
            // another entry, which keeps neighbouring links in separate runs.
            open.link = static_cast<int>(m_out.links.size());
            m_out.links.emplace_back(tag.value);
            break;
        case TagKind::Bold:
        case TagKind::Italic:
            break;
        }
        m_stack.push_back(open);
        return true;
    }

private:
    // Walks from the outermost tag inwards, so the innermost of a kind wins and closing it
    // restores the outer one: <size=20><size=30> gives 30, and 20 again after one </size>.
    RichTextRun CurrentStyle() const {
        RichTextRun style;
        for (const OpenTag& open : m_stack) {
            switch (open.kind) {
            case TagKind::Bold:
                style.bold = true;
                break;
            case TagKind::Italic:
                style.italic = true;
                break;
            case TagKind::Color:
                style.color = open.color;
                break;
            case TagKind::Size:
                style.size = open.size;
                break;
            case TagKind::Link:
                style.link = open.link;
                break;
            }
        }
        return style;
    }

    static bool SameStyle(const RichTextRun& a, const RichTextRun& b) {
        return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size &&
               a.link == b.link;
    }

    RichTextDocument& m_out;
    std::vector<OpenTag> m_stack;
};

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        return Color::FromHex(value);
    }
    // The comparison is exact, so "Red" finds nothing and <color=Red> stays as text.
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) {
            return named.color;
        }
    }
    return std::nullopt;
}

RichTextDocument RichText::Parse(std::string_view text, bool markup) {
    RichTextDocument document;
    Parser parser(document);
    if (!markup) {
        parser.Literal(text);
        return document;
    }
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos || close - i - 1 > kMaxTagLength) {
            ++i;
            continue;
        }
        const std::optional<Tag> tag = ParseTag(text.substr(i + 1, close - i - 1));
        // The scan goes on one character later, not after the '>'. In "a < b <b>" the first '<'
        // gives the body " b <b", which is refused, and the real tag is still found.
        if (!tag) {
            ++i;
            continue;
        }
        // Text before the tag has to be written before Apply changes the stack, or it would take
        // the new style.
        parser.Literal(text.substr(literalStart, i - literalStart));
        if (!parser.Apply(*tag)) {
            parser.Literal(text.substr(i, close + 1 - i));
        }
        literalStart = close + 1;
        i = close + 1;
    }
    parser.Literal(text.substr(literalStart));
    return document;
}

std::string RichText::PlainText(std::string_view text) {
    std::string plain;
    for (const RichTextRun& run : Parse(text, true).runs) {
        plain += run.text;
    }
    return plain;
}

} // namespace engine
