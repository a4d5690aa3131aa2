/*
 * Checks fonts, attributed strings, line breaking and the drawing of text. Small helpers turn a
 * layout into something that can be compared: its width, the strings of its lines, or a picture of
 * it. Expected widths are measured with the same fonts rather than written down as numbers. Where
 * the look matters, whole pictures are compared, or the amount of ink in them.
 */
#include "platform/graphics/image.h"
#include "platform/graphics/text_layout.h"
#include "support/printers.h"

#include <QPainter>

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace lumora {
namespace {

using testing::ElementsAre;

AttributedString styled(const QString& text, ParagraphStyle style = {})
{
    return AttributedString(text, {.font = Font::system(20), .paragraphStyle = style});
}

float widthOf(const QString& text) { return TextLayout(styled(text)).size().width; }

// Gives the text as it is shown, including a hyphen or an ellipsis that the layout put in.
QStringList linesOf(const TextLayout& layout)
{
    QStringList lines;
    for (const auto& each : layout.lines())
        lines.append(each.line.string());
    return lines;
}

// The canvas and the starting point are the same for every text, so two pictures are equal only if
// their glyphs and positions are.
QImage picture(const AttributedString& text, std::optional<Shadow> shadow = {})
{
    return Image::draw({300, 60}, [&](QPainter& painter) {
        TextLayout(text).draw(painter, {10, 10}, shadow);
    }).pixels();
}

// Adds up the alpha of all pixels. Colour plays no part, so the sum tells how heavy a face is, or
// how much a shadow covers.
qint64 ink(const QImage& image)
{
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    }
    return sum;
}

TEST(Font, EveryBundledFaceIsItsOwnAndMissingOnesAreNotSubstituted)
{
    qint64 lighter = 0;
    for (const char* style : {"Thin", "ExtraLight", "Light", "Regular", "Medium", "SemiBold", "Bold"}) {
        const auto font = Font::named(QString("Inter-") + style, 30);
        ASSERT_TRUE(font) << style;
        const qint64 weight = ink(picture(AttributedString("Blåbær", {.font = font})));
        // Each weight has to lay down more ink than the one before. A face replaced by its
        // neighbour would give the same sum and fail here.
        EXPECT_GT(weight, lighter) << style;
        lighter = weight;
    }
    // A set keeps equal sums only once, so four entries mean four different faces.
    std::set<qint64> serifs;
    for (const char* style : {"Regular", "Italic", "Bold", "BoldItalic"})
        serifs.insert(
            ink(picture(AttributedString("Blåbær", {.font = Font::named(QString("CharisSIL-") + style, 30).value()}))));
    EXPECT_EQ(serifs.size(), 4u);

    EXPECT_EQ(Font::named("Inter", 9), Font::system(9));
    // A known family with an unknown style gives no font, rather than the closest style.
    EXPECT_FALSE(Font::named("Inter-Wobbly", 9));
    EXPECT_FALSE(Font::named("NoSuchFamily", 9));
    EXPECT_FALSE(Font::registerData("not a font"));
}

// As the app starts: a worker reads the bundled faces while the first fonts are asked for on other threads.
TEST(Font, FacesThatAWorkerReadsAreThereAtTheirFirstUseOnAnyThread)
{
    Font::registerBundledFacesInBackground();
    std::vector<std::future<bool>> uses;
    for (const char* name : {"CharisSIL-Bold", "Inter-Light", "CharisSIL-Italic", "Inter-Thin"})
        uses.push_back(std::async(std::launch::async, [name] { return Font::named(name, 12).has_value(); }));
    for (auto& use : uses)
        EXPECT_TRUE(use.get());
}

TEST(AttributedString, EditsSplitAndJoinRuns)
{
    AttributedString text("one two three", {.font = Font::system(10)});
    // Splits the text into "one ", "two" and " three". The range covers positions 4 to 6, so
    // position 7 has the old font again.
    text.setFont({4, 3}, Font::boldSystem(10));
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.attributesAt(6).font, Font::boldSystem(10));
    EXPECT_EQ(text.attributesAt(7).font, Font::system(10));

    // The piece is "e tw", with a run for "e " and one for "tw". The appended mark has the
    // attributes of the last letter and joins its run, which then starts at 2 and is 3 long.
    AttributedString piece = text.substring({2, 4});
    piece.append(AttributedString("!", piece.attributesAt(piece.length() - 1)));
    EXPECT_EQ(piece.string(), "e tw!");
    EXPECT_EQ(piece.runs().back().range, (Range{2, 3}));

    // The range reaches past the 13 characters and is cut to the text. With equal attributes
    // everywhere, the three runs become one.
    text.setFont({0, 99}, Font::system(10));
    EXPECT_EQ(text.runs().size(), 1u);
}

TEST(Typesetter, ScalingIsExactAndLeavesMultiplesAlone)
{
    const Typesetter full(styled("Været på fjellet", {.lineHeightMultiple = 0.8f, .lineSpacing = 4}));
    // Lengths shrink with the text, so the spacing of 4 becomes 1.32. The line height multiple is
    // a ratio and stays at 0.8.
    const Typesetter small = full.scaled(0.33);
    EXPECT_NEAR(small.createLine({0, 16}).width(), full.createLine({0, 16}).width() * 0.33, 0.001);
    EXPECT_EQ(small.text().attributesAt(0).paragraphStyle,
        (ParagraphStyle{.lineHeightMultiple = 0.8f, .lineSpacing = 1.32f}));
}

TEST(Typesetter, BreaksBetweenAnyTwoLettersButNeverInsideACluster)
{
    const Typesetter ligatures(AttributedString("kaffi", {.font = Font::named("CharisSIL-Bold", 20)}));
    // The width of the first letters has to lead back to just that many letters, even where a face
    // joins "ffi" into one glyph.
    for (int end = 1; end <= 5; ++end)
        EXPECT_EQ(ligatures.suggestClusterBreak(0, ligatures.createLine({0, end}).width()), end);

    // In UTF-16 units the clusters are the a with its ring (0 and 1), the emoji (2 and 3), b (4),
    // the line break (5 and 6) and c (7).
    const Typesetter clusters(styled("a\u030a\U0001F600b\r\nc"));
    // Even with no width at all one whole cluster is taken, so a caller that breaks line after
    // line always moves on.
    EXPECT_EQ(clusters.suggestClusterBreak(0, 0), 2);
    EXPECT_EQ(clusters.suggestClusterBreak(2, 0), 2);
    // However wide the line, it ends after the line break, at 7, and leaves the c for the next
    // one.
    EXPECT_EQ(clusters.suggestClusterBreak(0, 1000), 7);
}

TEST(Typesetter, InvisibleAndCombiningCharactersDoNotChangeTheLook)
{
    const QImage plain = picture(styled("blå hund"));
    // Two blank pictures would be equal as well, so there has to be some ink before the
    // comparisons mean anything.
    ASSERT_GT(ink(plain), 0);
    EXPECT_EQ(picture(styled("bla\u030a hund")), plain);
    EXPECT_EQ(picture(styled("blå hu\u00adnd")), plain);
}

TEST(Typesetter, ALineOutlivesItsThreadAndIsDrawnTheSameOnAll)
{
    const auto text = AttributedString("Ærlig talt, sjøørret", {.font = Font::named("CharisSIL-Italic", 21.5f)});
    std::optional<TextLayout> shared;
    // The layout is made on a thread that has ended before anyone draws it, so it must not depend
    // on anything that belongs to that thread.
    std::thread([&] { shared.emplace(text); }).join();

    std::array<QImage, 8> pictures;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < pictures.size(); ++i) {
        threads.emplace_back([&, i] {
            // Odd threads lay out the text themselves while even ones draw the shared layout at
            // the same time. Each writes only its own element, so the array needs no lock.
            pictures[i] = i % 2 ? picture(text) : Image::draw({300, 60}, [&](QPainter& painter) {
                shared->draw(painter, {10, 10});
            }).pixels();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_THAT(pictures, testing::Each(picture(text)));
}

TEST(TextLayout, BreaksLinesAsItsModeSays)
{
    // Just wide enough for three words and an ellipsis. The extra half point keeps rounding from
    // pushing the last glyph out.
    const float width = widthOf("hun hun hun…") + 0.5f;
    // A maximum of 0 lines sets no limit. A space stays at the end of the line it closes, a soft
    // hyphen shows only where the line breaks at it, and a newline belongs to no line. A text cut
    // off at a newline gets its ellipsis even though the first line would fit.
    const struct {
        QString text;
        LineBreakMode mode;
        int maximumLines;
        QStringList lines;
    } cases[] = {
        {"hun hun hundre hun", LineBreakMode::WordWrap, 0, {"hun hun ", "hundre hun"}},
        {"hun\n\nhun", LineBreakMode::WordWrap, 0, {"hun", "", "hun"}},
        {"hun hun hun\u00addrede", LineBreakMode::WordWrap, 0, {"hun hun hun-", "drede"}},
        {"hun hun hunhunhun", LineBreakMode::CharacterWrap, 0, {"hun hun hunh", "unhun"}},
        {"hun hun hunhunhun", LineBreakMode::TruncateTail, 1, {"hun hun hun…"}},
        {"hun hun hunhunhun", LineBreakMode::Clip, 1, {"hun hun hunh"}},
        {"hun hun hunhunhun", LineBreakMode::WordWrap, 1, {"hun hun "}},
        {"hun\nhun", LineBreakMode::TruncateTail, 1, {"hun…"}},
        {"", LineBreakMode::TruncateTail, 1, {}},
    };
    for (const auto& each : cases) {
        const TextLayout layout(
            styled(each.text, {.lineBreakMode = each.mode}), {width, unlimitedLength}, each.maximumLines);
        EXPECT_EQ(linesOf(layout), each.lines) << each.text.toStdString();
    }
}

TEST(TextLayout, TextFitsTheSizeThatItMeasured)
{
    const auto text = styled("En lang ingress som går over flere linjer enn én",
        {.lineBreakMode = LineBreakMode::TruncateTail, .lineSpacing = 1.5f});
    const TextLayout measured(text, {170, unlimitedLength});
    // The measured size now limits both width and height. If it were rounded down, a word would
    // wrap differently or the last line would be cut off.
    EXPECT_EQ(linesOf(TextLayout(text, measured.size())), linesOf(measured));

    // A height of 1 has no room for a line, yet one is kept and ends in an ellipsis.
    const TextLayout low(text, {170, 1});
    EXPECT_TRUE(low.truncates());
    EXPECT_THAT(linesOf(low), ElementsAre(testing::Truly([](const QString& line) { return line.endsWith(ellipsis); })));
}

TEST(TextLayout, ParagraphStylesAndKerningPlaceTheLines)
{
    const TextLayout layout(
        styled("hun hun\nhun", {.alignment = TextAlignment::Right, .lineSpacing = 2, .paragraphSpacing = 7}),
        {50, 500});
    ASSERT_EQ(layout.lines().size(), 3u);
    const auto start = [&](int line) { return layout.lines()[line].baselineStart; };
    // The first paragraph wraps into two lines, which are 2 apart beyond the line height. The next
    // paragraph adds its own 7, which makes 9.
    EXPECT_NEAR(start(1).y - start(0).y, Font::system(20).lineHeight() + 2, 0.001);
    EXPECT_NEAR(start(2).y - start(1).y, Font::system(20).lineHeight() + 9, 0.001);
    // The first line ends in a space, which does not count when the line is aligned to the right.
    EXPECT_NEAR(start(0).x, 50 - widthOf("hun"), 0.01);

    // Kerning is added after each of the three letters, the last one included: 3 * 2 = 6.
    EXPECT_NEAR(TextLayout(AttributedString("hun", {.font = Font::system(20), .kerning = 2})).size().width,
        widthOf("hun") + 6, 0.001);
}

TEST(Shadow, LiesUnderTheTextAtItsOffset)
{
    const QImage plain = picture(styled("hun"));
    const QImage shadowed = picture(styled("hun"), Shadow{{100, 0}, 4, Color::rgb(1, 0, 0)});
    // The shadow lies 100 to the right of the text, so the text's own part of the picture must not
    // change by a single pixel.
    EXPECT_EQ(shadowed.copy(0, 0, 90, 60), plain.copy(0, 0, 90, 60));
    // Blurring spreads the shadow but keeps nearly all of its ink, so it should weigh about as
    // much as the text.
    EXPECT_NEAR(ink(shadowed.copy(90, 0, 210, 60)), ink(plain), ink(plain) * 0.05);
    EXPECT_EQ(shadowed.pixelColor(125, 25).red(), 255);
}

} // namespace
} // namespace lumora
