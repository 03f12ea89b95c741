// Labels with markup: what the tags mean, and how tagged and wrapped lines are drawn.
#include "platform/ui/rich_text.h"

#include "tests/support/test_runtime.h"
#include "tests/ui/ui_fixture.h"

using namespace wx;
using namespace wxtest;

namespace {

// Checks markup first as data and then as pixels. The parse test compares the visible text and the
// list of runs, where a run is a stretch of text with one style. The rendering tests draw a label
// on a canvas and look at the screen, either counting pixels of one colour in a region or finding
// how far the lit pixels reach in a band of rows. Their label is blue by default, so red can only
// come from a tag.
TEST(RichTextParse, TagsNestAndUnknownOnesStayText) {
    struct Case {
        const char* in;
        const char* plain;
        int runs;
    };
    // A run ends wherever the style changes: "a ", "bold" and " word" make three. A bad colour
    // value, an unknown tag or a closing tag without an opening one stays in the text and starts
    // no run. A tag left open is still removed and holds to the end.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"a <b>bold</b> word", "a bold word", 3},
        {"<color=#ff0000>red <size=60>big</size></color>", "red big", 2},
        {"<color=#zz0000>x</color>", "<color=#zz0000>x</color>", 1},
        {"1 < 2 and </b> alone", "1 < 2 and </b> alone", 1},
        {"<i>open to the end", "open to the end", 1},
        {"<u>under</u>", "<u>under</u>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RichText::Strip(c.in), c.plain);
        EXPECT_EQ(static_cast<int>(RichText::Parse(c.in, 40, false).size()), c.runs);
    }
    auto runs = RichText::Parse("<b>x<color=#00ff0080>y<size=12>z</size></color></b>", 40, false);
    // Fatal, because the lines below index three runs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].bold && !runs[0].hasColor);
    EXPECT_TRUE(runs[1].bold && runs[1].hasColor);
    // Eight hex digits carry the alpha last: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(runs[1].color.a, 128 / 255.0f);
    // The size passed to Parse() holds until a size tag replaces it, while bold and colour carry
    // on into the inner tags.
    EXPECT_FLOAT_EQ(runs[1].size, 40);
    EXPECT_FLOAT_EQ(runs[2].size, 12);
    EXPECT_FALSE(RichText::HasTags("a < b > c"));
}

class RichTextRender : public RenderTest {
protected:
    Text* MakeText(const std::string& s, TextAnchor align, Vec2 size) {
        GameObject* canvas = MakeCanvas();
        GameObject* go = MakeRect("Label", canvas, {0, 0}, size);
        Text* t = go->AddComponent<Text>();
        t->text = s;
        t->fontSize = 60;
        t->alignment = align;
        t->color = Color(0, 0, 1);
        return t;
    }
    // Pixels of a colour "mostly" r, g or b in a region (screen pixels, top-left origin).
    int Count(int x0, int y0, int x1, int y1, int channel) {
        // Samples every second pixel in both directions, so the result is about a quarter of the
        // real area. The upper bounds x1 and y1 are left out.
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                uint32_t p = PixelAt(x, y);
                int c[3] = {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
                            static_cast<int>(p & 255)};
                // The other two channels are reached by wrapping round: for channel 2 they are 0
                // and 1. The gap between the limits leaves out dim edge pixels, which belong to no
                // colour.
                if (c[channel] > 150 && c[(channel + 1) % 3] < 60 && c[(channel + 2) % 3] < 60) ++n;
            }
        return n;
    }
    // Leftmost and rightmost lit columns of screen rows y0..y1.
    std::pair<int, int> Extent(int y0, int y1) {
        // If nothing is lit these values come back unchanged, so a negative second value means an
        // empty band.
        int lo = 10000, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 1334; x += 1)
                if (PixelAt(x, y) != kBlack) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
};

TEST_F(RichTextRender, ColourTagPaintsOnlyItsWords) {
    MakeText("<color=#ff0000>RED</color> BLUE", TextAnchor::MiddleLeft, {800, 100});
    Step();
    Render();
    // The label starts at x = 267; "RED" takes the first ~130 pixels.
    EXPECT_GT(Count(267, 330, 390, 420, 0), 20);
    EXPECT_EQ(Count(267, 330, 390, 420, 2), 0);
    // The two regions leave x 390 to 420 unread, around the space between the words, so that small
    // differences in glyph width do not matter.
    EXPECT_GT(Count(420, 330, 560, 420, 2), 20);
    EXPECT_EQ(Count(420, 330, 700, 420, 0), 0);
}

TEST_F(RichTextRender, WrappedLinesAreAlignedOneByOne) {
    struct Case {
        TextAnchor align;
        const char* name;
    };
    for (Case c : {Case{TextAnchor::UpperCenter, "centre"}, Case{TextAnchor::UpperRight, "right"},
                   Case{TextAnchor::UpperLeft, "left"}}) {
        // The same words with and without a tag, so that plain and tagged text must both wrap and
        // align the same way.
        for (const char* s : {"WWWWW WWWWWWW ii", "<b>WWWWW</b> WWWWWWW ii"}) {
            SCOPED_TRACE(std::string(c.name) + " " + s);
            Engine::ResetForTests();
            // 400 wide: two lines, a long one and a short one.
            MakeText(s, c.align, {400, 300});
            Step();
            Render();
            // The label spans y 225 to 525 and its text starts at the top, so these bands catch
            // the first and second lines at font size 60. They stay apart so that one line's
            // pixels are not taken for the other's.
            auto first = Extent(225, 285);
            auto second = Extent(300, 360);
            ASSERT_GE(second.second, 0) << "the text wraps onto a second line";
            int rectL = 467, rectR = 867;
            if (c.align == TextAnchor::UpperCenter) {
                // Both lines must be centred on 667 by their own widths. The tolerance allows for
                // the empty margin that glyphs have at their sides.
                EXPECT_NEAR((first.first + first.second) / 2.0, 667, 6);
                EXPECT_NEAR((second.first + second.second) / 2.0, 667, 6);
            } else if (c.align == TextAnchor::UpperRight) {
                EXPECT_NEAR(first.second, rectR, 8);
                EXPECT_NEAR(second.second, rectR, 8);
            } else {
                EXPECT_NEAR(first.first, rectL, 8);
                EXPECT_NEAR(second.first, rectL, 8);
            }
        }
    }
}

}  // namespace
