/*
 * Checks the measures of cards without putting any on a screen. Single cards go through layOut,
 * which picks the styles for the current device kind, and the tests read positions and sizes from
 * the instructions that come back. Rows are made from small issues by the group layout, and
 * describe turns them into short texts to compare. The last tests cover what ties the two
 * together: cards of a row sharing its height, articles without a card, and answers that arrive
 * later on the main thread.
 */
#include "card_fixtures.h"
#include "platform/base/assert.h"
#include "platform/base/device.h"
#include "platform/base/queue.h"
#include "support/log_capture.h"
#include "support/waiting.h"
#include "ui/cards/card_drawing.h"
#include "ui/cards/card_layout_calculator.h"
#include "ui/cards/group/group_layout.h"

namespace lumora {
namespace {

using Layout = QELArticleCPLayoutType;
using Helper = QELArticleCPGroupViewLayoutHelper;
using CardLayout = CardTest;
using RowLayout = CardTest;

const QString picture = "http://pictures.invalid/a.jpg";

// The device kind is asked at each call, so a test that depends on phone or tablet measures must
// set it first.
CardInstructionsPtr layOut(const CardParts& parts, Size size, Layout layout)
{
    const auto styles = isTablet() ? QELArticleCPStyles::createDefaultStylesForPad()
                                   : QELArticleCPStyles::createDefaultStylesForPhone();
    return QELArticleCPLayoutCalculator(size, cardWith(parts), layout, styles).calculateInstructions();
}

// The source takes the place of the preamble only when the layout is exactly "quote", in lower
// case, and a source is there. A text of dots and dashes counts as empty, and without a title
// nothing else is shown.
TEST_F(CardLayout, ShowsOnlyThePartsThatGoTogether)
{
    const struct {
        CardParts parts;
        QString shown;
    } cases[] = {
        {{"Ål", "Ingress", "Kari", "quote"}, "title source"},
        {{"Ål", "Ingress", "Kari", "Quote"}, "title preamble"},
        {{"Ål", "Ingress", "", "quote"}, "title preamble"},
        {{"Ø", "– ..."}, "title"},
        {{"... –", "Ingress", "Kari", "quote"}, ""},
        {{}, ""},
    };
    for (const auto& [parts, shown] : cases) {
        const auto card = layOut(parts, {300, 300}, Layout::ImageOnTop);
        const QString drawn = QString(card->title.shouldDraw() ? "title" : "")
            + (card->preamble.shouldDraw() ? " preamble" : "") + (card->commentSource.shouldDraw() ? " source" : "");
        EXPECT_EQ(drawn, shown);
    }
}

// A width of 300 gives a picture of 300 * 9 / 16 = 168.75. The title starts 8 below it, the
// preamble follows directly, and the 16 in the height are the margins of 8 above and below the
// texts. The 5000 is just room to grow in.
TEST_F(CardLayout, ADynamicCardIsAsHighAsItsParts)
{
    Device::setKind(DeviceKind::Phone);
    const auto card = layOut({"Tittel", "Ingress", "", "", picture}, {300, 5000}, Layout::ImageOnTopWithDynamicHeight);
    EXPECT_EQ(card->imageView.frame(), (Rect{0, 0, 300, 168.75f}));
    EXPECT_EQ(card->title.position, (Point{8, 176.75f}));
    EXPECT_EQ(card->title.textBox->typographicBounds().x, 0);
    EXPECT_FLOAT_EQ(card->preamble.position.y, 176.75f + card->title.height());
    EXPECT_FLOAT_EQ(card->size.height, 168.75f + card->title.height() + card->preamble.height() + 16);
}

// A height of 135 gives a picture 135 * 16 / 9 = 240 wide, and the title starts 12 to the right of
// it with its middle at 135 / 2.
TEST_F(CardLayout, TextsAreCentredBesideThePictureAndBothWaysWithoutOne)
{
    const auto beside = layOut({.title = "Tittel", .pictureUrl = picture}, {480, 135}, Layout::ImageOnLeft);
    EXPECT_EQ(beside->imageView.frame(), (Rect{0, 0, 240, 135}));
    EXPECT_EQ(beside->title.position.x, 252);
    EXPECT_NEAR(beside->title.frame().midY(), 67.5, 0.01);

    const auto alone = layOut({"Tittel"}, {480, 135}, Layout::ImageOnLeft);
    // The text box may be wider than its text, so the middle is taken from the bounds of the text
    // itself.
    EXPECT_NEAR(alone->title.position.x + alone->title.textBox->typographicBounds().midX(), 240, 0.01);
}

// The picture is 320 * 9 / 16 = 180 high and the source starts 12 below it. The mark is 16 wide
// from 17 on, and 5 more lead to the source at 38. The title comes 5 under the source.
TEST_F(CardLayout, AQuoteHasItsMarkAndSourceAboveTheTitle)
{
    const auto card
        = layOut({"Sitat", "", "Kari Nordmann", "quote", picture}, {320, 5000}, Layout::ImageOnTopWithDynamicHeight);
    EXPECT_EQ(card->commentSource.position, (Point{38, 192}));
    EXPECT_FLOAT_EQ(card->title.position.y, 192 + card->commentSource.height() + 5);
    EXPECT_EQ(card_drawing::quoteGraphicsRect(*card), (Rect{17, 193, 16, 16}));

    const Image drawn
        = card_drawing::drawImageWithInstructions(card, QELArticleCPStyles::defaultDeviceSpecificStyles());
    // The image is rounded up to a whole height, so that a fraction of the last line is not lost.
    EXPECT_EQ(drawn.size(), (Size{320, std::ceil(card->size.height)}));
    // This point is inside the mark, one from its left edge and halfway down: 193 + 8.
    EXPECT_EQ(drawn.pixels().pixelColor(18, 201).name(), "#267496");
}

// Three outcomes are kept apart: an unsupported layout gives null, a card with no room beside its
// picture gives instructions without a title, and a size that breaks a precondition throws.
TEST_F(CardLayout, RefusesOnlyWhatIsAProgrammingError)
{
    EXPECT_FALSE(layOut({"Tittel"}, {300, 300}, Layout(3)));
    EXPECT_FALSE(
        layOut({.title = "To ord", .pictureUrl = picture}, {100, 135}, Layout::ImageOnLeft)->title.shouldDraw());
    const LogCapture quiet;
    EXPECT_THROW(layOut({"Tittel"}, {50, 10000}, Layout::ImageOnTop), AssertionFailure);
}

// Such as "3 2@135": three cards as high as the tallest, then two of a fixed height.
QString describe(const QELArticleCPGroupSection& section)
{
    QStringList rows;
    for (const QELArticleCPGroupRow& row : section.rows) {
        // The first card stands for its whole row, so a row must not be empty.
        const bool isFixed = row.items.at(0)->layoutType == Layout::ImageOnLeft;
        rows.append(QString::number(row.items.size()) + (isFixed ? QString("@%1").arg(row.cardSize.height) : ""));
    }
    return rows.join(' ');
}

// The section under test is the third, so a pattern carried over from an earlier section would
// show. The last row takes what is left: 7 articles on the simple pad layout make 3, 2 and 2.
TEST_F(RowLayout, EverySectionFollowsThePatternFromItsStart)
{
    const struct {
        QELArticleCPGroupViewLayout layout;
        int articles;
        QString rows;
    } cases[] = {
        {QELArticleCPGroupViewLayoutSimplePad, 7, "3 2@135 2"},
        {QELArticleCPGroupViewLayoutSimplePhone, 10, "1 2 1@91 1@91 1 2 1@91 1@91"},
        {QELArticleCPGroupViewLayoutDynamicPad, 24, "1@364 3 2@135 2@135 3 2@135 2@135 2 2@135 2@135 3"},
        {QELArticleCPGroupViewLayoutDynamicPhone, 10, "1 2 1@80 1@80 2 1 2"},
    };
    for (const auto& [layout, articles, rows] : cases) {
        const CardSections sections = Helper::groupSectionsForIssue(*issueWith({1, 0, articles}), layout, 768);
        // An empty section is kept without rows, so the indices still match those of the issue.
        EXPECT_TRUE(sections.at(1).rows.empty());
        EXPECT_EQ(describe(sections.at(2)), rows);
    }

    const auto rows
        = Helper::groupSectionsForIssue(*issueWith({7}), QELArticleCPGroupViewLayoutSimplePad, 768).at(0).rows;
    // The margins are 22 and the gaps 20: three cards get (768 - 44 - 40) / 3 = 228. The last row
    // has two cards and shares the width between them: (768 - 44 - 20) / 2 = 352.
    EXPECT_EQ(rows.at(0).cardSize.width, 228);
    EXPECT_EQ(rows.at(2).cardSize.width, 352);
}

TEST_F(RowLayout, TheTallestCardKeepsTheTextThatItWasMeasuredWith)
{
    // Each width gives the picture another height, so some of the measured heights are whole numbers.
    const auto card = cardWith({"Stortinget vedtok ny kraftlinje over fjellet", "", "", "", picture});
    for (float width = 200; width < 400; ++width) {
        // The free height of 5000 lets the card take its natural size, the standard for the two
        // layouts below.
        const auto measured
            = Helper::calculateInstructionsForCardObjects({card}, {width, 5000}, Layout::ImageOnTopWithDynamicHeight)
                  .at(0);
        // Beside a card with a short title, this one sets the height of the row, which is its own
        // height rounded up.
        const auto inRow = Helper::calculateInstructionsForCardObjects({cardWith({"Kort"}), card}, width).at(1);
        // The hardest case: the card gets back exactly the height that it asked for, with nothing
        // to spare. A rounding error in the sums could then shrink the text or drop its last line.
        const auto exact
            = Helper::calculateInstructionsForCardObjects({card}, measured->size, Layout::ImageOnTop).at(0);
        EXPECT_EQ(inRow->size.height, std::ceil(measured->size.height));
        for (const auto& again : {inRow, exact}) {
            EXPECT_EQ(again->title.textBox->scaleFactor(), measured->title.textBox->scaleFactor()) << width;
            EXPECT_EQ(again->title.textBox->range(), measured->title.textBox->range()) << width;
        }
    }
}

// The three articles have a null card before a real one, a null card alone, and no format at all.
// The last still gets instructions of the size of the row, so its place is kept.
TEST_F(RowLayout, ACardComesFromTheFirstFormatThatHasOne)
{
    const auto card = cardWith({"Tittel"});
    const auto row = Helper::groupRowForArticleSummaries(
        {articleWith("a", {nullptr, card}), articleWith("b", {nullptr}), articleWith("c", {})}, {},
        QELArticleCPGroupViewLayoutSimplePad, 0, 1024);
    EXPECT_EQ(row.items.at(0)->cardData(), card);
    row.items.at(2)->calculateInstructions();
    EXPECT_EQ(row.items.at(2)->cachedInstructions->size, row.cardSize);
}

// The largest issue is asked for first and the empty one next. Were answers given as soon as each
// was ready, 0 could come before 2.
TEST_F(RowLayout, AnswersOnTheMainThreadInTheOrderAsked)
{
    std::vector<size_t> answers;
    for (const IssuePtr& issue : {issueWith({40, 40}), issueWith({}), issueWith({1})}) {
        QELArticleCPGroupViewLayoutDynamicPad.layoutForIssue(issue, 1024, [&](const CardSectionsPtr& sections) {
            EXPECT_TRUE(isMainThread());
            answers.push_back(sections->size());
        });
    }
    // The callbacks refer to a local vector, so they must all have run before the test ends.
    settle();
    EXPECT_THAT(answers, testing::ElementsAre(2, 0, 1));
}

} // namespace
} // namespace lumora
