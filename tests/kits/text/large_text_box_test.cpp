/*
 * Checks how a text flows through a sequence of shapes, how much of it finds room, where it is
 * drawn and where its links end up. The box asks a callback for one path after another and stops
 * when the text is placed, when a path takes no text or when the callback has no more. The tests
 * count characters to know which words fall into which column.
 */
#include "kits/text/large_text_box.h"
#include "platform/graphics/image.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

AttributedString words(int count, TextAlignment alignment = TextAlignment::Left)
{
    return AttributedString(
        QString("hund ").repeated(count), {.font = Font::system(20), .paragraphStyle = ParagraphStyle{alignment}});
}

// Each of these columns holds two lines of two words.
constexpr Rect left{10, 20, 110, 50};
constexpr Rect right{210, 40, 110, 50};

// The callback records the highest index asked for plus one, including the request that it answers
// with nothing. That equals the number of requests as long as they come in order.
QELLargeTextBox flow(const AttributedString& text, std::vector<Rect> columns, unsigned* asked = nullptr)
{
    return QELLargeTextBox(text, [&](unsigned index) -> std::optional<QPainterPath> {
        if (asked)
            *asked = index + 1;
        if (index >= columns.size())
            return std::nullopt;
        QPainterPath path;
        path.addRect(columns[index].toQt());
        return path;
    });
}

TEST(LargeTextBox, AsksOnlyForThePathsThatItNeeds)
{
    // One column takes four words. Sixteen words fill both, and a third request learns that there
    // are no more: 8 of 16 is 0.5. The column 3 wide takes no word, which ends the flow, so the
    // one after it is not asked for. An empty text counts as shown in full.
    const struct {
        int words;
        std::vector<Rect> columns;
        unsigned asked;
        float share;
    } cases[] = {
        {4, {left, right}, 1, 1},
        {6, {left, right, left}, 2, 1},
        {16, {left, right}, 3, 0.5f},
        {8, {left, {0, 0, 3, 50}, right}, 2, 0.5f},
        {8, {}, 1, 0},
        {0, {left}, 1, 1},
    };
    for (const auto& each : cases) {
        unsigned asked = 0;
        const QELLargeTextBox box = flow(words(each.words), each.columns, &asked);
        EXPECT_EQ(asked, each.asked) << each.words;
        EXPECT_EQ(box.amountOfTextNotTruncated(), each.share) << each.words;
        EXPECT_EQ(box.pathBounds().has_value(), box.range().length > 0);
    }
    // Two lines stand in the left column and one in the right. Columns do not add up, so the
    // height is two lines, not three.
    EXPECT_NEAR(flow(words(6), {left, right}).typographicHeight(), 2 * Font::system(20).lineHeight(), 0.01);
}

TEST(LargeTextBox, LinesStayInsideACurvedShape)
{
    QPainterPath circle;
    circle.addEllipse(QRectF(20, 20, 200, 200));
    const QELLargeTextBox box(
        words(100), [&](unsigned index) { return index == 0 ? std::optional(circle) : std::nullopt; });
    ASSERT_GE(box.paths().at(0).lines().size(), 6u);

    const QImage picture = Image::draw({240, 240}, [&](QPainter& painter) { box.drawAtPoint(painter, {}); }).pixels();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 240; ++y) {
        // The radius is 100; the extra 1 allows for smoothed edges.
        for (int x = 0; x < 240; ++x)
            (std::hypot(x - 120, y - 120) < 101 ? inside : outside) += qAlpha(picture.pixel(x, y)) > 0;
    }
    // Without this an empty picture would pass.
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
}

TEST(LargeTextBox, FindsLinksWhereTheyAreDrawn)
{
    AttributedString text = words(10, TextAlignment::Right);
    // A line holds ten characters, so characters 5 to 13 cover the last word of the first line and
    // the first word of the second. The bold letter set next splits the link into several runs,
    // but it still gets one rectangle for each line.
    text.setLink({5, 9}, "across-lines");
    text.setFont({6, 1}, Font::boldSystem(20));
    text.setLink({20, 4}, "second-column");
    // The columns end at character 40, so this link is kept in the list but has no rectangle.
    text.setLink({45, 4}, "cut-off");
    const QELLargeTextBox box = flow(text, {left, right});

    ASSERT_EQ(box.links().size(), 3u);
    EXPECT_EQ(box.links()[0].rects.size(), 2u);
    EXPECT_NEAR(box.links()[1].rects.at(0).origin().length(), 0, 0.001);
    EXPECT_TRUE(box.links()[2].rects.empty());

    const auto hit = box.closestLinkToPoint({right.x + 30, right.y + 10});
    EXPECT_EQ(hit.url, "second-column");
    EXPECT_EQ(hit.distance, 0);
    // The text is aligned to the right, so the first link reaches the edge of the column, and the
    // distance is the 5 straight up.
    const auto above = box.closestLinkToPoint({left.maxX() - 2, left.y - 5});
    EXPECT_EQ(above.url, "across-lines");
    EXPECT_NEAR(above.distance, 5, 0.001);

    // Without links the distance is the largest float, so that it loses against any real one.
    EXPECT_EQ(flow(words(2), {left}).closestLinkToPoint({}).distance, std::numeric_limits<float>::max());
}

} // namespace
} // namespace lumora
