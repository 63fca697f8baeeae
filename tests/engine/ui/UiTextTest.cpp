// Rich-text markup, line breaking and the text's glyph cache.
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

// Checks the way of a text from markup to glyph positions. RichText::Parse turns a string into
// styled characters, LayoutText breaks those into lines, and the Text component caches the glyph
// quads that come out and passes them through mesh modifiers. The parsing and line-breaking tests
// run without an engine; Plain and Lines turn their results back into UTF-8 strings that are easy
// to compare. The tests of Text use the canvas fixture and count layout and modifier runs to show
// when the cache is reused.
std::string Plain(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (auto& c : chars) s.push_back(c.cp);
    return EncodeUtf8(s);
}

TEST(UiRichTextTest, TagsStyleTheirSpanAndAnythingElseStaysAsTyped) {
    struct Case {
        const char* source;
        const char* shown;
    };
    // A tag disappears only when its name is known, its value is valid and its closing tag
    // matches. Otherwise it stays in the text letter by letter, as with five hex digits or a size
    // of 0.
    const Case cases[] = {
        {"a<color=#ff0000>b</color>c", "abc"},
        {"<color=#FF000080>x</color>", "x"},
        {"<size=30>big</size>", "big"},
        {"<color=#ffae00ff><size=28>获取:</size> </color>\n<size=26>{0}</size>", "获取: \n{0}"},
        {"an <unknown> tag", "an <unknown> tag"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"<color=#12345>bad hex</color>", "<color=#12345>bad hex</color>"},
        {"<color=#ff0000>never closed", "<color=#ff0000>never closed"},
        {"stray </color> close", "stray </color> close"},
        {"<color=red><size=20>crossed</color></size>",
         "<color=red>crossed</color>"},  // the crossed pair stays
        {"a < b > c", "a < b > c"},
        {"<size=0>zero</size>", "<size=0>zero</size>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Plain(RichText::Parse(c.source)), c.shown) << c.source;
        // StripTags has to agree with Parse on what counts as a tag, so both run on the same
        // table.
        EXPECT_EQ(RichText::StripTags(c.source), c.shown) << c.source;
    }

    auto chars = RichText::Parse("a<color=#ff0000>b<color=#00FF0080>c</color>d</color><size=40>e</size>");
    // Only a, b, c, d and e remain; the tags leave no entries of their own.
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_FALSE(chars[0].hasColor);
    EXPECT_TRUE(chars[1].hasColor);
    EXPECT_EQ(chars[1].color, Color::FromRGBA(255, 0, 0));
    EXPECT_EQ(chars[2].color, Color::FromRGBA(0, 255, 0, 128));  // the inner tag wins
    EXPECT_EQ(chars[3].color, Color::FromRGBA(255, 0, 0));       // and the outer one comes back
    EXPECT_FALSE(chars[4].hasColor);
    EXPECT_EQ(chars[4].size, 40);
    // A size of 0 means that no size tag applies, which the parser can rely on because it refuses
    // <size=0>.
    EXPECT_EQ(chars[3].size, 0);

    // Without markup every character shows.
    EXPECT_EQ(Plain(RichText::Parse("<color=#ff0000>x</color>", false)), "<color=#ff0000>x</color>");
}

TEST(UiRichTextTest, Utf8RoundTripsAndBrokenBytesBecomeReplacementMarks) {
    std::string s = "a中文€𝄞";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(s)), s);
    // The count is in code points, not bytes: the string takes 1 + 3 + 3 + 3 + 4 = 14 bytes.
    EXPECT_EQ(DecodeUtf8(s).size(), 5u);
    // E4 opens a three-byte sequence but only one more byte follows, and each of the two becomes
    // its own mark. The literal is split because "\xB8b" would be read as one longer hex escape.
    std::u32string broken = DecodeUtf8(std::string("a\xE4\xB8") + "b\xFF");
    EXPECT_EQ(broken, (std::u32string{U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD}));
}

// Every glyph 10 pixels wide, lines 20 high.
class FixedGlyphs : public GlyphSource {
public:
    float Advance(char32_t, int) override { return 10; }
    // The descent is negative, below the baseline. Size 20 gives 16, -4 and a line skip of 20.
    GlyphAtlas::FontMetrics Metrics(int px) override {
        GlyphAtlas::FontMetrics m;
        m.ascent = px * 0.8f;
        m.descent = -px * 0.2f;
        m.lineSkip = static_cast<float>(px);
        return m;
    }
};

// Every glyph is 10 wide, so a line holds width / 10 characters. Spaces at a line end stay in the
// result, while newlines do not appear in it.
std::vector<std::string> Lines(const std::string& text, float width) {
    FixedGlyphs glyphs;
    TextLayoutSettings st;
    st.pixelSize = 20;
    st.maxWidth = width;
    std::vector<StyledChar> chars = RichText::Parse(text);
    TextLayoutResult r = LayoutText(chars, st, glyphs);
    std::vector<std::string> out;
    for (const LaidLine& l : r.lines) {
        std::u32string s;
        // A line is a range of the shared glyph array, from first up to but not including first +
        // count.
        for (int i = l.first; i < l.first + l.count; ++i) s.push_back(r.glyphs[i].cp);
        out.push_back(EncodeUtf8(s));
    }
    return out;
}

using V = std::vector<std::string>;

TEST(UiTextLayoutTest, LatinWrapsByWordChineseByCharacter) {
    EXPECT_EQ(Lines("hello world", 80), (V{"hello ", "world"}));
    EXPECT_EQ(Lines("hello world", 200), (V{"hello world"}));
    // The first line measures 80 with its spaces and still counts as fitting into 60, because only
    // "hello" has to fit.
    EXPECT_EQ(Lines("hello   world", 60), (V{"hello   ", "world"}));  // spaces hang at the end
    EXPECT_EQ(Lines("abcdefghij", 40), (V{"abcd", "efgh", "ij"}));    // a word longer than the line
    EXPECT_EQ(Lines("一二三四五六七", 30), (V{"一二三", "四五六", "七"}));
    // Closing punctuation never starts a line; it takes the character before along.
    EXPECT_EQ(Lines("一二三，四", 30), (V{"一二", "三，四"}));
    // "ab 中文" is exactly 50 wide, so a line may fill the width completely.
    EXPECT_EQ(Lines("ab 中文cd", 50), (V{"ab 中文", "cd"}));  // a break fits on either side of Chinese
    // An empty line is kept, and a newline at the end opens one more, whereas an empty text has no
    // lines at all.
    EXPECT_EQ(Lines("a\n\nb\n", 100), (V{"a", "", "b", ""}));
    EXPECT_EQ(Lines("x", 0), (V{"x"}));
    EXPECT_TRUE(Lines("", 100).empty());
}

TEST(UiTextLayoutTest, LinesStackWithTheirTallestSize) {
    FixedGlyphs glyphs;
    TextLayoutSettings st;
    st.pixelSize = 20;
    // The scale applies to sizes from tags only: untagged characters stay at pixelSize 20, while
    // 80 becomes 40. The second line mixes both and takes its height from the larger, 40 * 1.5 =
    // 60.
    st.scale = 0.5f;
    st.lineSpacing = 1.5f;
    std::vector<StyledChar> chars = RichText::Parse("ab\nc<size=80>d</size>");
    TextLayoutResult r = LayoutText(chars, st, glyphs);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].height, 30);  // 20 * 1.5
    EXPECT_FLOAT_EQ(r.lines[1].height, 60);  // size 80 at half scale is 40 pixels
    EXPECT_FLOAT_EQ(r.lines[1].top, 30);
    EXPECT_FLOAT_EQ(r.height, 90);
    EXPECT_FLOAT_EQ(r.width, 20);
    // Index 3 is the d, since the newline leaves no glyph behind.
    EXPECT_EQ(r.glyphs[3].pixelSize, 40);
}

using UiTextTest = UiTest;

TEST_F(UiTextTest, UnchangedTextsAreNotLaidOutAgain) {
    Text* t = MakeText(root_, "T", Place::Center(600, 100), "Gold 100", 30);
    // The count is read after the first frames, so that later checks measure only additional
    // layouts.
    Frames(2);
    int runs = t->layoutCount();
    EXPECT_EQ(t->glyphs().size(), 7u);  // the space draws nothing
    Frames(3);
    t->SetText("Gold 100");
    EXPECT_EQ(t->layoutCount(), runs);  // drawn three times, set to the same text: laid out once
    t->SetText("Gold 1000");
    // No frame has run since SetText, so reading glyphs() has to bring the layout up to date
    // itself.
    EXPECT_EQ(t->glyphs().size(), 8u);
    EXPECT_EQ(t->layoutCount(), runs + 1);
    // A new size or rectangle lays it out again.
    float x0 = t->glyphs()[0].v[0].position.x;
    RectTransform::Of(t->gameObject())->SetSizeDelta({900, 100});
    t->alignment = Anchor::Left;
    // Positions are relative to the centre, so the left edge of a 900 wide rectangle is at -450.
    // The tolerance leaves room for the gap between the edge and the first glyph's quad.
    EXPECT_NEAR(t->glyphs()[0].v[0].position.x, -450, 3);
    EXPECT_NE(t->glyphs()[0].v[0].position.x, x0);
    std::string dump;
    EXPECT_TRUE(t->DumpText(dump));
    EXPECT_EQ(dump, "Gold 1000");
}

// Spreads characters apart: the k-th moves k * 10 units right.
class Spread : public ComponentT<Spread>, public TextMeshModifier {
public:
    int runs = 0;
    // Adds to the positions it is given, so it must receive freshly laid out glyphs; running it on
    // its own output would move them twice.
    void ModifyGlyphs(const Text&, std::vector<GlyphQuad>& glyphs) override {
        ++runs;
        for (size_t k = 0; k < glyphs.size(); ++k)
            for (auto& v : glyphs[k].v) v.position.x += 10.0f * static_cast<float>(k + 1);
    }
};

TEST_F(UiTextTest, MeshModifiersMoveGlyphsAfterLayout) {
    Text* t = MakeText(root_, "T", Place::Center(600, 100), "123", 30, Color::White(), Anchor::Left);
    float plain[3];
    // Taken before the modifier exists, as the reference for both the shifted and the restored
    // positions.
    for (int i = 0; i < 3; ++i) plain[i] = t->glyphs()[i].v[0].position.x;
    auto* spread = t->gameObject()->AddComponent<Spread>();
    // Adding the component must itself invalidate the cached glyphs, as nothing else changes
    // before this read.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(t->glyphs()[i].v[0].position.x, plain[i] + 10.0f * (i + 1), 1e-3) << i;
    Frames(3);
    EXPECT_EQ(spread->runs, 1);  // kept until something changes
    t->SetVerticesDirty();
    Frames(1);
    EXPECT_EQ(spread->runs, 2);
    spread->SetEnabled(false);
    // Disabling brings back the plain position, so the shift must not have been written into the
    // layout itself.
    EXPECT_NEAR(t->glyphs()[2].v[0].position.x, plain[2], 1e-3);
}

}  // namespace
}  // namespace uitest
