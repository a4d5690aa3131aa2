/*
 * Checks how a text is broken into lines, truncated, scaled to fit and kept by its view. Most
 * tests derive the width of the box from the measured width of a sample text, so they do not
 * depend on the exact metrics of the font. Lines are then compared as one string with a bar
 * between them. For scaling, the search lays out one box per scale and asks a penalty system to
 * rate it, which the tests replace with one that records the scales. Hyphenators are optional, and
 * a null one leaves long words to be cut by the line breaker.
 */
#include "kits/text/text_box.h"
#include "kits/text/text_box_view.h"
#include "platform/base/assert.h"
#include "platform/graphics/image.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::FloatNear;

Font font() { return Font::system(20); }

AttributedString styled(const QString& text, ParagraphStyle style = {})
{
    return AttributedString(text, {.font = font(), .paragraphStyle = style});
}

// A width that holds this text and no letter more.
float roomFor(const QString& text) { return Typesetter(styled(text)).createLine({0, int(text.size())}).width() + 1; }

// The dictionary is loaded on the first call and shared by the tests after that.
TextHyphenatorPtr norwegian()
{
    static const auto hyphenator = QELOpenOfficeHyphenator::withBundleName("Hyphenate", "hyph_nb_NO", "nb_NO");
    return hyphenator;
}

TextBoxPtr boxOf(const QString& text, Size size, unsigned maxLines = 10, double scale = 1,
    const TextHyphenatorPtr& hyphenator = nullptr)
{
    return QELTextBoxHelper::boxWithScaleFactor(styled(text), scale, maxLines, size, hyphenator);
}

// Shows the lines as drawn, with added hyphens and ellipses included.
QString shown(const QELTextBox& box)
{
    QStringList lines;
    for (const QELTextLine& line : box.lines())
        lines.append(line.lineRef().string());
    return lines.join('|');
}

TEST(LineBreaking, DecidesWhatToDoWithACutWord)
{
    // Breaks at spaces and at hyphens in the text come first, and a soft hyphen turns visible
    // where it is used. Without a hyphenator, a word is cut only when it is too long for a line of
    // its own: "hundrehundre" moves down whole and is cut there. The added hyphen needs room too,
    // so space for "hundreh" yields "hundre-". A no-break space and a letter with its combining
    // ring stay together.
    const struct {
        QString text;
        QString room;
        bool hyphenates;
        QString lines;
    } cases[] = {
        {"the automobile", "the automob", false, "the |automobile"},
        {"hundrehundre", "hundreh", false, "hundre-|hundre"},
        {"hundre-hundre", "hundre-hu", false, "hundre-|hundre"},
        {"hundre\u00adhund", "hundre", false, "hundre-|hund"},
        {"hundre\u00ad\thund", "hundre", false, "hundre-|\thund"},
        {"hundrea\u030ahund", "hundreå", false, "hundre-|a\u030ahund"},
        {"er 100\u00a0000", "er 100 00", false, "er |100\u00a0000"},
        {"en\nto", "en to tre", false, "en|to"},
        {"hund \nhund", "hund", false, "hund|hund"},
        {"hundre hundrehundre", "hundre h", false, "hundre |hundre-|hundre"},
        {"stortingsrepresentant", "stortingsrepr", true, "stortingsre-|presentant"},
        {"ny STORTINGSREPRESENTANT", "ny STORTINGSREPR", true, "ny STORTINGSRE-|PRESENTANT"},
        {"vil frede blåbærsyltetøy", "vil frede blå", true, "vil frede |blåbærsyl-|tetøy"},
        {"blåbærsyltetøy", "blåbærsy", true, "blå-|bærsyl-|tetøy"},
    };
    for (const auto& each : cases) {
        const auto box = boxOf(each.text, {roomFor(each.room), 500}, 10, 1, each.hyphenates ? norwegian() : nullptr);
        EXPECT_EQ(shown(*box), each.lines);
        EXPECT_FALSE(box->truncates());
    }
}

TEST(LineBreaking, NoLetterIsLostAtAnyWidth)
{
    const QString text = "Blåbærsyltetøy til 17. mai–frokosten \U0001F600 på sørlandskysten";
    // The first widths are narrower than a letter, and the lines must still make progress. The
    // emoji is two UTF-16 units, which must not be separated.
    for (float width = 1; width < 300; width += 1.7f) {
        const auto box = QELTextBoxHelper::boxWithScaleFactor(styled(text), 0.5, 1000, {width, 1000}, norwegian());
        // Hyphens may be added and spaces lost at the breaks, so both are left out. The text
        // itself has a dash but no hyphen, so this hides no loss.
        EXPECT_EQ(shown(*box).remove('|').remove('-').remove(' '), QString(text).remove(' ')) << width;
    }
}

TEST(LineBreaking, TheLastLineEndsInOneEllipsis)
{
    const auto box = boxOf("Hello, world.\nBye", {500, 500}, 1);
    EXPECT_EQ(shown(*box), "Hello, world…");
    // The range covers the 13 characters of the first line and its line break, including the full
    // stop that gave way to the ellipsis.
    EXPECT_EQ(box->range(), (Range{0, 14}));
    // 3 of 17 characters are missing, which is 17.6%.
    EXPECT_THAT(box->description().toStdString(), testing::HasSubstr("numberOfLines: 1, truncates: 17.6%"));

    // The height is too small for a second line, so the first is also the last. It is cut inside
    // the word, with an ellipsis and no hyphen.
    EXPECT_EQ(
        shown(*boxOf("hundre hundrehundrehundre", {roomFor("hundre hu…"), font().lineHeight() * 1.9f})), "hundre hu…");
    // There is no room for an ellipsis beside the letter, and the letter wins.
    EXPECT_EQ(shown(*boxOf("iii", {roomFor("i"), 500}, 1)), "i");
}

TEST(LineBreaking, LinesAreStackedByTheirMultipleAndAligned)
{
    const auto text = styled("hund hundre", {.alignment = TextAlignment::Center, .lineHeightMultiple = 0.8f});
    const auto box = QELTextBoxHelper::boxWithScaleFactor(text, 1, 4, {80, 5000}, nullptr);
    ASSERT_EQ(box->lines().size(), 2u);
    // The height asked for is 5000, but the box limits it to 1000.
    EXPECT_EQ(box->baseSize().height, 1000);
    // Heights count upwards from the bottom, so the first baseline lies one ascent below the top.
    EXPECT_NEAR(box->firstBaseline(), 1000 - font().ascent(), 0.001);
    // The multiple applies to the distance between lines, not to the first one: 1 + 0.8 = 1.8.
    EXPECT_NEAR(box->typographicHeight(), 1.8 * font().lineHeight(), 0.001);
    // The 1 that roomFor() adds is taken off again. The space at the end of the line does not
    // count for centring.
    EXPECT_NEAR(box->lines()[0].xPosition(), (80 - (roomFor("hund") - 1)) / 2, 0.01);
    EXPECT_EQ(box->heightForHeightConstraint(font().lineHeight() + 1).count, 1);
}

TEST(TextBox, WithoutRoomOrTextThereAreNoLines)
{
    // This is the least height that a line needs. A box lower by a ten-thousandth stays empty.
    const float touching = font().ascent() + font().descent();
    for (const auto& box : {boxOf("hund", {100, touching - 0.0001f}), boxOf("hund", {0, 100}, 1),
             boxOf("hund", {-5, 100}, 1), boxOf("hund", {100, 100}, 0)}) {
        EXPECT_TRUE(box->lines().empty());
        EXPECT_EQ(box->typographicBounds(), Rect{});
        EXPECT_EQ(box->amountOfTextNotTruncated(), 0);
    }
    const auto empty
        = QELTextBoxHelper::boxWithAttributedString({}, 0.5, 4, {100, 100}, QELTextPenaltySystem::bestFit(), nullptr);
    // With no text there is nothing to shrink, so the scale stays 1 although 0.5 is allowed.
    EXPECT_EQ(empty->scaleFactor(), 1);
    EXPECT_EQ(empty->amountOfTextNotTruncated(), 1);
}

TEST(TextBox, AShadowNeedsBlurOrAPositiveOffset)
{
    const auto box = boxOf("hund", {100, 40});
    const auto picture = [&](Shadow shadow) {
        return Image::draw({100, 40}, [&](QPainter& painter) { box->drawAtPoint(painter, {5, 5}, shadow); }).pixels();
    };
    const QImage plain = picture({});
    EXPECT_EQ(picture({{0, 2}, 0, Color::black()}), plain);
    // A blurred shadow in a clear colour must leave no trace.
    EXPECT_EQ(picture({{2, 2}, 3, Color::clear()}), plain);
    EXPECT_NE(picture({{1, 1}, 0, Color::black()}), plain);
    EXPECT_NE(picture({{0, 0}, 1, Color::black()}), plain);
}

struct Search {
    std::vector<double> scales;
    TextBoxPtr best;
};

// Records each scale that is tried. The constant penalty makes all boxes equally good, so what
// remains visible is the order of the search and when it stops.
Search search(const QString& text, double minimumScale, Size size, float penalty)
{
    Search result;
    const auto recording = std::make_shared<QELTextPenaltySystem>([&](const QELTextBox& box) {
        result.scales.push_back(box.scaleFactor());
        return penalty;
    });
    result.best = QELTextBoxHelper::boxWithAttributedString(styled(text), minimumScale, 1, size, recording, nullptr);
    return result;
}

TEST(ScaleSearch, RefinesCoarseStepsAndKeepsTheFirstOfEqualBoxes)
{
    const Search all = search("hund", 0.55, {100, 100}, 1);
    ASSERT_EQ(all.scales.size(), 15u);
    // The ends and the middle of 1 to 0.55 come first. Then the gaps are halved: 0.8875 lies
    // between 1 and 0.775, 0.6625 between 0.775 and 0.55, and 0.94375 between 1 and 0.8875.
    EXPECT_THAT(std::vector(all.scales.begin(), all.scales.begin() + 6),
        testing::Pointwise(DoubleNear(1e-6), {1., 0.775, 0.55, 0.8875, 0.6625, 0.94375}));
    // With equal penalties the first box stays the best, so text is not shrunk without a gain.
    EXPECT_EQ(all.best->scaleFactor(), 1);
    EXPECT_EQ(search("hund", 1, {100, 100}, 1).scales.size(), 1u);
    EXPECT_EQ(search("hund", 0, {100, 100}, 1).scales.size(), 33u);
}

TEST(ScaleSearch, StopsEarly)
{
    // A low enough penalty at full size ends the search at once. A slightly higher one lets the
    // coarse steps run but is good enough to skip the refinement.
    EXPECT_EQ(search("hund", 0.5, {100, 100}, 0.053f).scales.size(), 1u);
    EXPECT_EQ(search("hund", 0.5, {100, 100}, 0.06f).scales.size(), 3u);
    // The penalty of 1 made the search above go on. Here the text is too long even at the smallest
    // scale, so refining is left out.
    EXPECT_THAT(search("altfor langt for denne boksen", 0.5, {50, 100}, 1).scales, ElementsAre(1, 0.75, 0.5));
}

TEST(ScaleSearch, ShrinksATitleRatherThanHyphenateIt)
{
    const auto box = QELTextBoxHelper::boxWithAttributedString(styled("stortingsrepresentant"), 0.5, 4,
        {roomFor("stortingsrepresentant") * 0.8f, 200}, QELTextPenaltySystem::leastTruncationAndHyphenation(),
        norwegian());
    EXPECT_EQ(shown(*box), "stortingsrepresentant");
    // The word fits at about 0.8. Halving the steps gives 0.75, 0.875, 0.8125 and then 0.78125,
    // the largest of the scales tried that has room for it.
    EXPECT_EQ(box->scaleFactor(), 0.78125f);
}

TEST(Penalties, RankBoxesAsThePresetsSay)
{
    const auto scores = [](const TextBoxPtr& box) {
        return std::vector{QELTextPenaltySystem::bestFit()->penaltyWithTextBox(*box),
            QELTextPenaltySystem::leastTruncation()->penaltyWithTextBox(*box),
            QELTextPenaltySystem::leastTruncationAndHyphenation()->penaltyWithTextBox(*box)};
    };
    const auto are = [](float a, float b, float c) { return testing::Pointwise(FloatNear(1e-4), {a, b, c}); };
    const Size size{roomFor("hundreh"), 500};
    // The line and its break take 8 of 10 characters, so a share of 0.2 is cut. The other two
    // presets rate the same loss much higher.
    EXPECT_THAT(scores(boxOf("hundreh\nab", size, 1)), are(0.2f, 0.76f, 0.92f));
    // bestFit does not mind the smaller scale; the other two do.
    EXPECT_THAT(scores(boxOf("hund", size, 1, 0.5)), are(0, 0.35f, 0.4f));
    // An added hyphen matters to the last preset alone, and the next case shows that a hyphen from
    // the text itself costs nothing.
    EXPECT_THAT(scores(boxOf("hundrehund\nhund", size)), are(0, 0, 0.8333f));
    EXPECT_THAT(scores(boxOf("hund-hund\nhund", size)), are(0, 0, 0));

    // A penalty above 1 is refused when it is used, not when the system is made.
    const QELTextPenaltySystem broken([](const QELTextBox&) { return 1.2f; });
    EXPECT_THROW(broken.penaltyWithTextBox(*boxOf("a", size)), AssertionFailure);
}

TEST(Hyphenators, PutSoftHyphensWhereThePatternsBreak)
{
    const auto marked = [](const TextHyphenatorPtr& hyphenator, const QString& text) {
        return hyphenator->addSoftHyphensToString(text).replace(softHyphen, '-');
    };
    EXPECT_EQ(marked(norwegian(), "«Blåbærsyltetøy», sa han."), "«Blå-bærsyl-te-tøy», sa han.");
    // The ring is a character of its own here. The word must be recognised all the same, and the
    // hyphen goes after the ring, not before it.
    EXPECT_EQ(marked(norwegian(), "bla\u030abær"), "bla\u030a-bær");
    // Digits attached to a word keep it from being hyphenated, though "syltetøy" alone would be.
    EXPECT_EQ(marked(norwegian(), "syltetøy2000"), "syltetøy2000");
    EXPECT_EQ(marked(QELOSHyphenator::withLocale("en_US"), "the naïve hyphenation"), "the naïve hy-phen-ation");

    // An unknown language gives a null hyphenator, not an exception.
    EXPECT_FALSE(QELOpenOfficeHyphenator::withBundleName("Hyphenate", "hyph_xx_XX", "xx_XX"));
    EXPECT_FALSE(QELOSHyphenator::withLocale("xx_XX"));
}

TEST(TextBoxView, KeepsEveryLineAtItsOwnHeight)
{
    for (const char* text : {"Nyheter", "Kultur og\nunderholdning"}) {
        for (float size = 10; size < 60; size += 2.5f) {
            const auto view = make<QELTextBoxView>(Rect{0, 0, 600, 400});
            view->setAttributedString(AttributedString(text, {.font = Font::system(size)}));
            view->calculateTextBox();
            const float height = view->textBox()->typographicBounds().height;
            // Allows from the exact height up to one more, so the result may be rounded up but not
            // down, which could cut off the last line.
            EXPECT_NEAR(view->intrinsicHeight(), height + 0.5, 0.501);

            // Uses the exact height, not the rounded one. The new frame discards the box, and the
            // next one must still find room for all lines.
            view->setFrame({0, 0, 600, height});
            ASSERT_FALSE(view->textBox());
            view->calculateTextBox();
            EXPECT_FALSE(view->textBox()->truncates()) << text << size;
        }
    }
}

TEST(TextBoxView, MayKeepItsBoxWhileThatFits)
{
    const auto view = make<QELTextBoxView>(Rect{0, 0, 200, 100});
    view->setRedrawIfShrinking(true);
    view->setAttributedString(styled("hundre hundre"));
    view->calculateTextBox();
    // The view is wider and lower now, but the text still fits, so neither this nor the new
    // hyphenator discards the box.
    view->setFrame({0, 0, 300, 50});
    view->setHyphenator(norwegian());
    EXPECT_TRUE(view->textBox());

    // The width no longer holds both words on one line, so the box has to go. intrinsicHeight()
    // then works out the two lines without a call to calculateTextBox().
    view->setBounds({0, 0, 100, 50});
    EXPECT_FALSE(view->textBox());
    EXPECT_EQ(view->intrinsicHeight(), std::ceil(2 * font().lineHeight()));
    view->setFrame({});
    EXPECT_EQ(view->intrinsicHeight(), 0);
}

} // namespace
} // namespace lumora
