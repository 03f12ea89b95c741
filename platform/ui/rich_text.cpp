/*
 * Turns a marked-up string into runs of one style, then into pieces placed on lines. Parse scans
 * once, keeping the open tags in a Style and starting a new run at each tag that applies. Layout
 * cuts the runs into words, spaces and newlines, fills lines greedily, and sets the vertical
 * positions in a second pass, when the tallest piece of each line is known. Strip goes through
 * Parse too, so both agree on what counts as a tag.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace wx {

namespace {

enum class Tag { None, Bold, Italic, ColorTag, Size };

struct ParsedTag {
    Tag tag = Tag::None;
    bool closing = false;
    // Counts both brackets. It is set as soon as a '>' is found, even if the tag stays None, so
    // check the tag first.
    size_t length = 0;
    Color color;
    float size = 0;
};

bool ValidHex(const std::string& v) {
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    // Six or eight digits after the '#'. The cast matters because isxdigit is undefined for
    // negative char values.
    for (size_t i = 1; i < v.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
    return true;
}

// Reads the tag whose '<' is at `at`. For "<b>" at 0 the closing bracket is at 2, the body is "b"
// and the length 3. Anything not recognised comes back as None, which callers treat as plain text.
ParsedTag ReadTag(const std::string& s, size_t at) {
    ParsedTag t;
    size_t end = s.find('>', at);
    if (end == std::string::npos) return t;
    std::string body = s.substr(at + 1, end - at - 1);
    t.length = end - at + 1;
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body = body.substr(1);
    }
    if (body == "b") {
        t.tag = Tag::Bold;
    } else if (body == "i") {
        t.tag = Tag::Italic;
    } else if (t.closing && body == "color") {
        t.tag = Tag::ColorTag;
    } else if (t.closing && body == "size") {
        t.tag = Tag::Size;
    } else if (!t.closing && body.rfind("color=", 0) == 0) {
        std::string v = body.substr(6);
        // One matching pair of quotes around a colour is dropped; a size has to be a bare number.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        if (ValidHex(v)) {
            t.tag = Tag::ColorTag;
            t.color = Color::Hex(v.c_str());
        }
    } else if (!t.closing && body.rfind("size=", 0) == 0) {
        const char* start = body.c_str() + 5;
        char* stop = nullptr;
        float v = std::strtof(start, &stop);
        // The number must fill the whole value and be positive, so "20" is accepted while "20px",
        // "0" and an empty value leave the tag as text.
        if (stop != start && *stop == '\0' && v > 0) {
            t.tag = Tag::Size;
            t.size = v;
        }
    }
    return t;
}

// Counters and stacks rather than flags, so closing an inner tag brings back the outer one's
// style. Each kind is tracked apart, so tags of different kinds may close in any order.
struct Style {
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

}  // namespace

bool RichText::HasTags(const std::string& s) {
    // Resumes one character after a failed '<', so in "a < <b>" the second bracket is still found.
    for (size_t i = s.find('<'); i != std::string::npos; i = s.find('<', i + 1))
        if (ReadTag(s, i).tag != Tag::None) return true;
    return false;
}

// "a<b>b</b>c" with a regular label gives three runs: "a" regular, "b" bold, "c" regular. If the
// label itself is bold, closing tags cannot take that away.
std::vector<RichRun> RichText::Parse(const std::string& s, float baseSize, bool bold) {
    std::vector<RichRun> runs;
    Style st;
    RichRun cur;
    auto style = [&] {
        RichRun r;
        r.bold = bold || st.bold > 0;
        r.italic = st.italic > 0;
        r.hasColor = !st.colors.empty();
        if (r.hasColor) r.color = st.colors.back();
        r.size = st.sizes.empty() ? baseSize : st.sizes.back();
        return r;
    };
    cur = style();
    auto flush = [&] {
        // Neighbouring tags with no text between them produce no empty run.
        if (!cur.text.empty()) runs.push_back(cur);
        cur = style();
    };
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            ParsedTag t = ReadTag(s, i);
            bool applies = t.tag != Tag::None;
            // A closing tag with nothing open is plain text.
            if (applies && t.closing) {
                applies = (t.tag == Tag::Bold && st.bold > 0) ||
                          (t.tag == Tag::Italic && st.italic > 0) ||
                          (t.tag == Tag::ColorTag && !st.colors.empty()) ||
                          (t.tag == Tag::Size && !st.sizes.empty());
            }
            if (applies) {
                flush();
                switch (t.tag) {
                    case Tag::Bold:
                        st.bold += t.closing ? -1 : 1;
                        break;
                    case Tag::Italic:
                        st.italic += t.closing ? -1 : 1;
                        break;
                    case Tag::ColorTag:
                        // Popping needs a non-empty stack, which the check for closing tags above
                        // guarantees.
                        if (t.closing)
                            st.colors.pop_back();
                        else
                            st.colors.push_back(t.color);
                        break;
                    case Tag::Size:
                        if (t.closing)
                            st.sizes.pop_back();
                        else
                            st.sizes.push_back(t.size);
                        break;
                    case Tag::None:
                        break;
                }
                // flush() rebuilt cur from the styles before this tag; build it again so the
                // following text gets the new ones.
                cur = style();
                i += t.length;
                continue;
            }
        }
        // A '<' that starts no applicable tag lands here alone, and the characters after it are
        // scanned as usual.
        cur.text += s[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(const std::string& s) {
    std::string out;
    for (const RichRun& r : Parse(s, 1, false)) out += r.text;
    return out;
}

RichLayout RichText::Layout(Graphics& g, const std::vector<RichRun>& runs, float scale,
                            float wrapPx) {
    // Words are split into pieces at style changes; a word is never broken between lines.
    struct Token {
        std::string text;
        // Points into the caller's runs, which stay unchanged during the call; the finished pieces
        // hold copies.
        const RichRun* run;
        int px;
        TextFont font;
        float w, h;
        bool space, newline;
        bool joinsPrevious;  // no space before it: part of the same word
    };
    std::vector<Token> tokens;
    for (const RichRun& r : runs) {
        int px = std::max(1, static_cast<int>(std::lround(r.size * scale)));
        TextFont font = r.bold ? TextFont::Bold : TextFont::Regular;
        // Measured on a fixed sample, so the height depends on font and size and not on the
        // letters of a word.
        float lineH = g.MeasureText("Ag", px, font).y;
        size_t i = 0;
        while (i < r.text.size()) {
            char c = r.text[i];
            Token t{"", &r, px, font, 0, lineH, false, false, false};
            if (c == '\n') {
                t.newline = true;
                ++i;
            } else if (c == ' ') {
                t.text = " ";
                t.space = true;
                ++i;
            } else {
                size_t j = i;
                while (j < r.text.size() && r.text[j] != ' ' && r.text[j] != '\n') ++j;
                t.text = r.text.substr(i, j - i);
                i = j;
                // In "ab<b>cd</b>" the token "cd" joins "ab", so the two wrap as one word. This
                // looks at the last token, so it must run before the push.
                t.joinsPrevious = !tokens.empty() && !tokens.back().space && !tokens.back().newline;
            }
            if (!t.newline) t.w = g.MeasureText(t.text, px, font).x;
            tokens.push_back(std::move(t));
        }
    }
    RichLayout out;
    struct Line {
        float width = 0, ascent = 0, descent = 0;
        std::vector<size_t> items;
    };
    std::vector<Line> lines(1);
    // The baseline sits at about four fifths of a line: close enough to mix sizes on one line.
    constexpr float kAscent = 0.8f;
    auto place = [&](size_t k, float x) {
        Line& L = lines.back();
        L.items.push_back(k);
        // Only words are placed, so trailing spaces never add to a line's width.
        L.width = std::max(L.width, x + tokens[k].w);
        L.ascent = std::max(L.ascent, tokens[k].h * kAscent);
        L.descent = std::max(L.descent, tokens[k].h * (1 - kAscent));
    };
    std::vector<float> xs(tokens.size(), 0);
    float x = 0;
    for (size_t k = 0; k < tokens.size();) {
        const Token& t = tokens[k];
        if (t.newline) {
            // A blank line has no pieces to give it a height, so it takes that of its newline.
            if (lines.back().items.empty())
                lines.back().ascent = t.h * kAscent, lines.back().descent = t.h * (1 - kAscent);
            lines.emplace_back();
            x = 0;
            ++k;
            continue;
        }
        if (t.space) {
            // Spaces at the start of a line vanish; elsewhere they just move x on and yield no
            // piece.
            if (x > 0) {
                xs[k] = x;
                x += t.w;
            }
            ++k;
            continue;
        }
        // The whole word: this token and those joined to it.
        size_t end = k + 1;
        float ww = t.w;
        while (end < tokens.size() && tokens[end].joinsPrevious) ww += tokens[end++].w;
        // The x > 0 test keeps a word wider than the wrap width on the current line when that line
        // is empty, instead of leaving a blank line before it. The half pixel absorbs rounding.
        if (wrapPx > 0 && x > 0 && x + ww > wrapPx + 0.5f) {
            lines.emplace_back();
            x = 0;
        }
        for (size_t q = k; q < end; ++q) {
            xs[q] = x;
            place(q, x);
            x += tokens[q].w;
        }
        k = end;
    }
    float top = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& L = lines[li];
        // A last line left empty after a newline, or holding only spaces, borrows the last token's
        // height. With no tokens the result is one line of zero size.
        if (L.ascent == 0 && L.descent == 0 && !tokens.empty()) {
            L.ascent = tokens.back().h * kAscent;
            L.descent = tokens.back().h * (1 - kAscent);
        }
        // Pieces 20 and 40 high on one line have ascents 16 and 32. The baseline is then 32 below
        // the line's top, and the smaller piece starts at 16.
        float baseline = top + L.ascent;
        for (size_t k : L.items) {
            const Token& t = tokens[k];
            RichPiece p;
            p.text = t.text;
            p.px = t.px;
            p.font = t.font;
            p.hasColor = t.run->hasColor;
            p.color = t.run->color;
            p.x = xs[k];
            p.top = baseline - t.h * kAscent;
            p.line = static_cast<int>(li);
            out.pieces.push_back(std::move(p));
        }
        out.lineWidths.push_back(L.width);
        out.width = std::max(out.width, L.width);
        top += L.ascent + L.descent;
    }
    out.height = top;
    return out;
}

}  // namespace wx
