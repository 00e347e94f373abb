// Rich text markup, and wrapping and measuring with the real font.
#include "UIFixture.h"

namespace uitest {
namespace {

// Checks that markup is split into styled runs, and that text set in a real font is measured,
// wrapped, fitted, aligned, drawn and cached as expected. The markup tests compare tables and need
// no engine. The layout tests run on the UI fixture's canvas, build Text widgets or call
// Text::Layout and Font directly, and are skipped where no font is available. Font's path, cache
// capacity and idle budget are shared by the whole process, so a test that changes one saves the
// old value first and puts it back as its last step.
struct RichCase {
    const char* markup;
    std::vector<TextRun> runs;
};

// The defaults describe text outside any tag; size 0 stands for a run with no size of its own.
TextRun Plain(std::string text, bool bold = false, bool italic = false, int size = 0) {
    TextRun r;
    r.text = std::move(text);
    r.bold = bold;
    r.italic = italic;
    r.size = size;
    return r;
}
// hasColor is set together with color, since a run without a colour tag still has a color field.
TextRun Colored(std::string text, Color c, bool bold = false) {
    TextRun r = Plain(std::move(text), bold);
    r.hasColor = true;
    r.color = c;
    return r;
}

TEST(RichText, ParsesTagsIntoStyledRuns) {
    // A colour of eight digits carries alpha in the last two: 80 is 128, so the alpha is 128 /
    // 255, about 0.5, while six digits give alpha 1. A tag with a bad value stays in the text
    // whole, so its characters appear in the expected run.
    const RichCase cases[] = {
        {"plain", {Plain("plain")}},
        {"a <b>bold</b> word", {Plain("a "), Plain("bold", true), Plain(" word")}},
        {"<i>slanted</i>", {Plain("slanted", false, true)}},
        {"<color=#FF0000>red</color> and <color=#00ff0080>half green</color>",
         {Colored("red", {1, 0, 0, 1}), Plain(" and "),
          Colored("half green", {0, 1, 0, 128 / 255.f})}},
        {"<size=40>big</size>small", {Plain("big", false, false, 40), Plain("small")}},
        {"<b><color=#0000FF>both</color></b>", {Colored("both", {0, 0, 1, 1}, true)}},
        {"<color=red>named</color>", {Colored("named", {1, 0, 0, 1})}},
        {"line one\nline two", {Plain("line one\nline two")}},
        {"得分 <b>100</b> 分", {Plain("得分 "), Plain("100", true), Plain(" 分")}},
        // Not tags: shown as written.
        {"5 < 6 > 4", {Plain("5 < 6 > 4")}},
        {"<color=#GGGGGG>x</color>", {Plain("<color=#GGGGGG>x</color>")}},
        {"<size=big>x", {Plain("<size=big>x")}},
        {"</b>stray", {Plain("</b>stray")}},
        {"<unknown>tag", {Plain("<unknown>tag")}},
        // Unclosed tags style the rest; adjacent equal styles merge.
        {"<b>open", {Plain("open", true)}},
        {"<b>a</b><b>b</b>", {Plain("ab", true)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        // Comparing whole vectors also checks the number of runs, so an empty run left between two
        // tags or two equal neighbours left unmerged fails here.
        EXPECT_EQ(ParseRichText(c.markup), c.runs);
    }
    // The space between the two tagged parts belongs to the text and must survive.
    EXPECT_EQ(StripRichText("<b>Mission</b> <color=#FFCC00>完成</color>"), "Mission 完成");
}

class TextLayoutTest : public UIFixture {
protected:
    // The base SetUp comes first because it makes the engine and the canvas. A skip raised here
    // keeps the test body from running, while TearDown still runs.
    void SetUp() override {
        UIFixture::SetUp();
        if (!Font::Available()) GTEST_SKIP() << "no font file on this machine";
    }
    // The box is centred on the canvas, so its mesh coordinates run from minus half to plus half
    // of size. Tests change further fields on the returned widget before they ask for its layout.
    Text* MakeText(const std::string& s, Vector2 size, int fontSize = 30) {
        Text* t = Widget<Text>("text", {}, size);
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
};

TEST_F(TextLayoutTest, MeasuresChineseAndEnglishInOneString) {
    Vector2 en = Font::Measure("Mission", 30);
    Vector2 zh = Font::Measure("任务", 30);
    Vector2 both = Font::Measure("Mission 任务", 30);
    EXPECT_GT(en.x, 30);
    EXPECT_GT(zh.x, 40);  // two full-width characters
    // The joined string also holds a space, so it must be strictly wider than its two parts
    // together.
    EXPECT_GT(both.x, en.x + zh.x);
    EXPECT_GT(en.y, 25);
    // Bigger sizes measure bigger, and bold is wider.
    EXPECT_GT(Font::Measure("Mission", 60).x, en.x * 1.8f);
    EXPECT_GE(Font::Measure("Mission", 30, true).x, en.x);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    Text* t = MakeText("Bring your Plane to a Lower Altitude.", {260, 500});
    const TextLayout& l = t->layout();
    ASSERT_GE(l.lines.size(), 2u);
    for (auto& line : l.lines) {
        EXPECT_LE(line.width, 260.5f);
        // This has to be fatal: the next line calls front(), which is undefined on an empty
        // vector.
        ASSERT_FALSE(line.pieces.empty());
        EXPECT_NE(line.pieces.front().text.front(), ' ');  // no leading blank on a wrapped line
    }
    // Nothing lost: the words come back in order.
    std::string joined;
    // A blank goes in after each line because wrapping may drop the one it broke at; without it
    // the words on either side of a break would run together.
    for (auto& line : l.lines) {
        for (auto& p : line.pieces) joined += p.text;
        joined += ' ';
    }
    EXPECT_NE(joined.find("Bring"), std::string::npos);
    EXPECT_LT(joined.find("Bring"), joined.find("Altitude."));

    // There are no spaces in this string, so it can only wrap by breaking between characters.
    Text* zh = MakeText("将飞机降到较低的高度将飞机降到较低的高度", {200, 500});
    ASSERT_GE(zh->layout().lines.size(), 2u);
    for (auto& line : zh->layout().lines) EXPECT_LE(line.width, 200.5f);
}

// Chinese breaks between characters, but a stop, a comma or a closing quote never begins a
// line and an opening quote never ends one: at every width the text wraps to, no line starts
// with a lone "。", nothing is lost and every line still fits.
TEST_F(TextLayoutTest, ChineseNeverStartsALineWithClosingPunctuation) {
    // The marks are strings rather than chars because most of them take several bytes in UTF-8.
    const std::vector<std::string> closers = {"。", "，", "、", "！", "？", "」", "）", "”", "：", "；", "."};
    const std::vector<std::string> openers = {"「", "（", "“"};
    const std::string texts[] = {
        "驾驶水上飞机降落在海上的蓝色区域。小心海浪，保持低速！",
        "飞过所有的圆环，然后在跑道上的「停止区」内停下。",
        "乘客在等你（请放下起落架）。准备好了吗？",
        "Fly 圆环, then 停下. OK",
    };
    for (const std::string& s : texts) {
        const float full = Font::Measure(s, 30).x;
        // Counts the widths at which the text really wrapped, so that the checks on line starts
        // and ends cannot pass merely because every layout had one line.
        int wrapsSeen = 0;
        // From three characters a line up: narrower, a mark and its character cannot share one.
        for (float w = 100.f; w < full + 40.f; w += 7.f) {
            SCOPED_TRACE(s + " at width " + std::to_string(w));
            TextLayout l = Text::Layout(s, 30, FontStyle::Normal, false, w, -1, 1.f, false, 1.f);
            if (l.lines.size() > 1) ++wrapsSeen;
            std::string joined;
            // The first line's start and the last line's end are fixed by the text and not by a
            // break, so each is left out of its check below.
            for (size_t i = 0; i < l.lines.size(); ++i) {
                const auto& line = l.lines[i];
                ASSERT_FALSE(line.pieces.empty());
                std::string text;
                for (auto& p : line.pieces) text += p.text;
                joined += text;
                EXPECT_LE(line.width, w + 0.5f) << text;
                if (i > 0) {
                    // Searching backwards from position 0 can only match at the very start, which
                    // makes this a test for a prefix.
                    for (const auto& c : closers) EXPECT_NE(text.rfind(c, 0), 0u) << "line starts with " << c;
                }
                if (i + 1 < l.lines.size()) {
                    for (const auto& o : openers) {
                        // The size comparison comes first because the subtraction is unsigned and
                        // would wrap round for a line shorter than the mark.
                        const bool endsWith =
                            text.size() >= o.size() && text.compare(text.size() - o.size(), o.size(), o) == 0;
                        EXPECT_FALSE(endsWith) << "line ends with " << o;
                    }
                }
            }
            // Spaces are dropped from both sides, since a break may swallow one. Going byte by
            // byte is sound in UTF-8, where the space byte never occurs inside a longer character.
            std::string expect;
            for (char ch : s)
                if (ch != ' ') expect += ch;
            std::string got;
            for (char ch : joined)
                if (ch != ' ') got += ch;
            EXPECT_EQ(got, expect);
        }
        // Widths go 100, 107, 114 and so on, so six wrapping widths mean the text was still too
        // wide at 135.
        EXPECT_GT(wrapsSeen, 5);
    }
}

TEST_F(TextLayoutTest, LineBreaksAndSpacingSetTheHeight) {
    Text* one = MakeText("one", {800, 500});
    Text* three = MakeText("one\ntwo\nthree", {800, 500});
    // The height of one line is the unit for everything below, so the test does not depend on the
    // font's own metrics.
    float h1 = one->preferredHeight();
    EXPECT_EQ(three->layout().lines.size(), 3u);
    EXPECT_NEAR(three->preferredHeight(), 3 * h1, 0.5f);
    three->lineSpacing = 1.5f;
    // Three lines at a spacing of 1.5 come to 4.5 single heights.
    EXPECT_NEAR(three->preferredHeight(), 4.5f * h1, 0.5f);
    // Overflowing lines are cut in a box that holds two of them.
    three->lineSpacing = 1.f;
    // Two lines fit with one unit to spare against rounding, while the third would need a full h1
    // more.
    three->rectTransform()->sizeDelta = {800, h1 * 2 + 1};
    EXPECT_EQ(three->layout().lines.size(), 2u);
    three->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(three->layout().lines.size(), 3u);
}

TEST_F(TextLayoutTest, OverflowKeepsOneLineAndPreferredWidthIgnoresTheBox) {
    Text* t = MakeText("a rather long line of text for a tiny box", {50, 500});
    // Asked for while the text still wraps in a box 50 wide, so a value above 200 shows that the
    // box plays no part in it.
    float wide = t->preferredWidth();
    EXPECT_GT(wide, 200);
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_EQ(t->layout().lines.size(), 1u);
    EXPECT_NEAR(t->layout().lines[0].width, wide, 1.f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = MakeText("COMPLETE", {300, 200});
    // With wrapping off, a size that is too large shows up as a line that is too wide.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 200;
    const TextLayout& l = t->layout();
    // Strict bounds on both sides show that the box decided the size, not the minimum or the
    // maximum.
    EXPECT_GT(l.fontSize, 10);
    EXPECT_LT(l.fontSize, 200);
    EXPECT_LE(l.width, 300.5f);
    // One size larger, laid out with no width limit, already passes 300; together with the check
    // above this pins the result as the largest that fits.
    EXPECT_GT(Text::Layout("COMPLETE", l.fontSize + 1, FontStyle::Normal, true, -1, -1, 1, false, 1)
                  .width,
              300.f);
}

TEST_F(TextLayoutTest, RichTextPiecesKeepTheirColourAndSize) {
    Text* t = MakeText("<color=#FF0000>红色</color> <size=60>BIG</size>", {1000, 300});
    const TextLayout& l = t->layout();
    ASSERT_EQ(l.lines.size(), 1u);
    // The space between the two tags is a piece of its own, so the large word has index 2.
    ASSERT_EQ(l.lines[0].pieces.size(), 3u);
    EXPECT_TRUE(l.lines[0].pieces[0].hasColor);
    EXPECT_EQ(l.lines[0].pieces[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(l.lines[0].pieces[2].pixelSize, 60);
    // Strictly greater, because the space lies between the end of the first piece and the start of
    // the third.
    EXPECT_GT(l.lines[0].pieces[2].x, l.lines[0].pieces[0].x + l.lines[0].pieces[0].width);
}

TEST_F(TextLayoutTest, AlignmentMovesLinesWithinTheBox) {
    Text* t = MakeText("hi", {600, 200});
    // Builds a fresh mesh on each call so that the alignment just set is the one measured. The
    // check for an empty mesh is not fatal, because a gtest ASSERT cannot be used in a lambda that
    // returns a value; the fallback of 0 avoids indexing an empty vector.
    auto firstQuadX = [&] {
        UIMesh m;
        t->PopulateMesh(m, 1);
        EXPECT_FALSE(m.parts().empty());
        return m.parts().empty() ? 0.f : m.parts()[0].vertices[0].position.x;
    };
    t->alignment = TextAnchor::UpperLeft;
    float left = firstQuadX();
    t->alignment = TextAnchor::MiddleCenter;
    float centre = firstQuadX();
    t->alignment = TextAnchor::LowerRight;
    float right = firstQuadX();
    // The box is 600 wide about the centre, so its left edge is at -300. Each further alignment
    // would move a text of no width by 300; asking for only 200 leaves room for the width of the
    // word.
    EXPECT_NEAR(left, -300, 1.f);
    EXPECT_GT(centre, left + 200);
    EXPECT_GT(right, centre + 200);
}

TEST_F(TextLayoutTest, RenderedStringsAreCachedAndTheCacheIsBounded) {
    Font::ClearCache();
    auto a = Font::Render("Speed 120", 24);
    ASSERT_TRUE(a);
    EXPECT_GT(a->width(), 0);
    // Pointer equality shows that the second call returned the same texture and did not draw
    // another. The bold variant must be a separate entry.
    EXPECT_EQ(Font::Render("Speed 120", 24), a);
    EXPECT_NE(Font::Render("Speed 120", 24, true), a);
    // Glyphs are white, their coverage in alpha.
    bool opaque = false;
    // The search ends at the first nearly opaque pixel: the break leaves the row and the loop
    // condition stops the rows.
    for (int y = 0; y < a->height() && !opaque; ++y)
        for (int x = 0; x < a->width(); ++x)
            if (a->GetPixel(x, y).a > 0.9f) {
                EXPECT_EQ(a->GetPixel(x, y).r, 1.f);
                opaque = true;
                break;
            }
    EXPECT_TRUE(opaque);
    size_t keep = Font::cacheCapacity();
    Font::SetCacheCapacity(8);
    // Fifty different strings go through a cache with room for eight, and it must end up exactly
    // full.
    for (int i = 0; i < 50; ++i) Font::Render("altitude " + std::to_string(i), 20);
    EXPECT_EQ(Font::cacheSize(), 8u);
    Font::SetCacheCapacity(keep);
}

// A read-out that changes every frame must not fill the cache with stale numbers: texts no
// one holds any more are kept up to a byte budget, texts still shown stay whatever their size.
TEST_F(TextLayoutTest, TextsNoOneHoldsAreKeptOnlyUpToTheIdleBudget) {
    Font::ClearCache();
    const size_t keep = Font::idleCacheBytes();
    auto shown = Font::Render("A title that stays on screen", 48);
    ASSERT_TRUE(shown);
    // Four bytes a pixel, the same reckoning for the title and for one number, so both can be
    // compared with the byte budget.
    const size_t shownBytes = static_cast<size_t>(shown->width() * shown->height() * 4);
    auto first = Font::Render("altitude 0", 20);
    ASSERT_TRUE(first);
    const size_t oneNumber = static_cast<size_t>(first->width() * first->height() * 4);
    // Letting go of the texture makes this entry idle; while it was held, it would have stayed
    // outside the budget.
    first.reset();
    // Room for about three numbers, far less than the title alone.
    Font::SetIdleCacheBytes(oneNumber * 3 + oneNumber / 2);
    // The title alone is larger than the whole budget, so only being held can keep it in the
    // cache.
    ASSERT_LT(Font::idleCacheBytes(), shownBytes);
    for (int i = 1; i < 50; ++i) Font::Render("altitude " + std::to_string(i), 20);
    // The budget is three and a half times the size of a one-digit number, and later numbers have
    // two digits, so the bounds leave some slack around three idle entries plus the title.
    EXPECT_LE(Font::cacheSize(), 5u) << "the title and the last few numbers";
    EXPECT_GE(Font::cacheSize(), 3u);
    EXPECT_EQ(Font::Render("A title that stays on screen", 48), shown) << "held, so still cached";
    auto last = Font::Render("altitude 49", 20);
    auto again = Font::Render("altitude 49", 20);
    EXPECT_EQ(last, again);
    Font::SetIdleCacheBytes(keep);
}

// Every size is measured and drawn at that size, in whatever order sizes are asked for.
TEST_F(TextLayoutTest, SizesAskedForInAnyOrderMeasureAndDrawAtTheirOwnSize) {
    Font::ClearCache();
    const Vector2 small = Font::Measure("Speed 224", 20);
    const FontMetrics smallMetrics = Font::Metrics(20);
    const Vector2 big = Font::Measure("Speed 225", 40);
    ASSERT_GT(small.x, 0.f);
    // The strings differ only in the last digit, so doubling the size should about double the
    // width; the tolerance covers that digit and rounding.
    EXPECT_NEAR(big.x / small.x, 2.f, 0.25f);
    EXPECT_GT(Font::Metrics(40).height, smallMetrics.height * 3 / 2);
    // Back and forth, with texts not measured before, and drawn in between.
    auto drawnBig = Font::Render("Speed 226", 40);
    const Vector2 smallAgain = Font::Measure("Speed 227", 20);
    auto drawnSmall = Font::Render("Speed 228", 20);
    ASSERT_TRUE(drawnBig && drawnSmall);
    EXPECT_NEAR(smallAgain.x, small.x, 2.f);
    // A drawn texture should be about as wide as the measurement at its own size; one drawn at the
    // other size would be off by roughly a factor of two.
    EXPECT_NEAR(static_cast<float>(drawnSmall->width()), small.x, 3.f);
    EXPECT_NEAR(static_cast<float>(drawnBig->width()), big.x, 3.f);
    EXPECT_EQ(Font::Metrics(20).height, smallMetrics.height);
}

// Uses no fixture, so it also runs on machines where the layout tests are skipped.
TEST(TextWithoutFont, FailsSoftly) {
    std::string real = Font::path();
    Font::SetPath("/nonexistent/contrail-font.ttf");
    EXPECT_FALSE(Font::Available());
    EXPECT_EQ(Font::Measure("abc", 20).x, 0.f);
    EXPECT_EQ(Font::Render("abc", 20), nullptr);
    // The path is shared by the process, so later tests would find no font if it were not put
    // back.
    Font::SetPath(real);
}

}  // namespace
}  // namespace uitest
