// The text boxes of kits/text, and the cards of ui/cards.
#include "kits/text/large_text_box.h"
#include "kits/text/text_box_view.h"
#include "platform/base/device.h"
#include "platform/ui/controls/image_view.h"
#include "showcase/stage.h"
#include "ui/cards/group/group_layout.h"
#include "ui/cards/group/group_view.h"

#include <QPainter>

namespace lumora {

namespace {

constexpr Color kNight = Color::hex(0x24303f);
constexpr Color kLink = Color::hex(0x267496);

AttributedString headline(const QString& text, Color color = Color::black())
{
    // The title style is copied before its colour is changed, so the shared default styles stay as
    // they are.
    QELArticleCPTextStyle style = QELArticleCPStyles::defaultDeviceSpecificStyles()->title;
    style.textColor = color;
    return style.attributedStringWithText(text, TextAlignment::Left);
}

std::shared_ptr<QELTextBoxView> addTextBox(View& cell, const AttributedString& text)
{
    const auto view = cell.add<QELTextBoxView>(cell.bounds().insetBy(10, 10));
    view->setAttributedString(text);
    return view;
}

void addDrawing(View& cell, Image::Drawing drawing)
{
    cell.add<ImageView>(Image::drawScalable(cell.bounds().size(), std::move(drawing)));
}

// Flows one text through the shapes in turn and tints the place of its link. The text is the same
// for every caller, so the shapes alone decide how it breaks.
void addTextInShapes(View& cell, const std::vector<QPainterPath>& shapes)
{
    const QString sentence = "Teksten fyller én form og fortsetter i den neste, med en lenke underveis. ";
    AttributedString text(sentence.repeated(8), {.font = Font::system(12)});
    // indexOf finds the first of the eight repeats, so the text has a single link. The word begins
    // at index 57 and the range covers its five letters, 57 to 61.
    const Range link{int(sentence.indexOf("lenke")), 5};
    text.setLink(link, "lenke");
    text.setColor(link, kLink);
    // The box asks for shapes by index, and an empty answer says that there are no more. With the
    // oval alone, index 0 gets it and index 1 gets nothing.
    const QELLargeTextBox box(
        text, [&](unsigned index) { return index < shapes.size() ? std::optional(shapes[index]) : std::nullopt; });
    // The box is copied into the drawing, which therefore does not depend on the locals of this
    // function.
    addDrawing(cell, [box](QPainter& painter) {
        // The tint is painted before the text so that it lies behind the letters. front() relies
        // on the one link set above.
        for (const Rect& rect : box.links().front().drawnRects)
            painter.fillRect(rect.toQt(), kLink.withAlpha(0.15f).toQt());
        box.drawAtPoint(painter, {});
    });
}

void showTextBoxes(Stage& stage)
{
    // The first four boxes share these words, which are too long for a line, so only the settings
    // account for the differences.
    const AttributedString longWords = headline("Stortingsrepresentant i blåbærsyltetøy");
    addTextBox(stage.cell("Forced breaks"), longWords);
    addTextBox(stage.cell("Hyphenated"), longWords)->setHyphenator(QELArticleCPTextStyle::hyphenator());
    addTextBox(stage.cell("Truncated"), longWords)->setMaxNumberOfLines(1);

    const auto fitted = addTextBox(stage.cell("Fitted"), longWords);
    fitted->setHyphenator(QELArticleCPTextStyle::hyphenator());
    fitted->setMinimumScaleFactor(0.5f);
    fitted->setPenaltySystem(QELTextPenaltySystem::leastTruncationAndHyphenation());
    // The right edge moves in by up to 100 and back in 8 seconds. Each frame is worked out from
    // the captured full frame. Starting from the current one would add up the insets and shrink
    // the box away.
    stage.swing(
        [fitted, full = fitted->frame()](float value) { fitted->setFrame(full.insetBy(Insets{.right = value * 100})); },
        8);

    const auto shadowed = addTextBox(stage.cell("Shadow", kLink), headline("Kultur og\nmeninger", Color::white()));
    shadowed->setShadowColor(kNight);
    shadowed->setShadowOffset({0, 2});
    shadowed->setShadowBlurRadius(6);

    const auto box = QELTextBoxHelper::boxWithScaleFactor(headline("Ærlig\ngjort"), 1.4, 2, {200, 170}, nullptr);
    addDrawing(stage.cell("Guides"), [box](QPainter& painter) {
        // The guides go under the text. Both calls need the same point, or the lines would not
        // match the letters.
        box->drawTypographicGuidesForLinesAtPoint(painter, {10, 10});
        box->drawAtPoint(painter, {10, 10});
    });

    // The columns span 10 to 110 and 122 to 222, with 12 between them. The oval below also runs
    // from 10 to 222, so both cells use the same width.
    std::vector<QPainterPath> columns(2);
    columns[0].addRect(10, 10, 100, 170);
    columns[1].addRect(122, 10, 100, 170);
    addTextInShapes(stage.cell("Columns"), columns);
    QPainterPath oval;
    oval.addEllipse(10, 5, 212, 180);
    addTextInShapes(stage.cell("Oval"), {oval});
}

// Answers every card with an empty white screen that has the article's id as its title, so the
// push can be seen without loading an article. Changes of section are ignored.
class PlainScreenOpener final : public QELArticleCPGroupViewEventDelegate {
    void articleCPGroupViewChangedSection(QELArticleCPGroupView&, int, int) override {}

    std::optional<QELControllerPushInfo> articleCPGroupViewPushInfoForSummary(
        QELArticleCPGroupView&, const ArticleSummaryPtr& summary) override
    {
        QELControllerPushInfo info;
        info.controller = make<QELViewController>();
        info.controller->setTitle(summary->articleId);
        info.controller->view()->setBackgroundColor(Color::white());
        return info;
    }
};

// Fills the whole canvas with a group view, using one of the two layouts according to the kind of
// device.
void showCards(Stage& stage, QELArticleCPGroupViewLayout tablet, QELArticleCPGroupViewLayout phone)
{
    const auto opener = std::make_shared<PlainScreenOpener>();
    // An empty task that owns the opener until the stage's lifetime ends.
    stage.lifetime().add([opener] {});
    const auto grid = stage.canvas().add<QELArticleCPGroupView>(stage.canvas().bounds());
    grid->setEventDelegate(opener);
    grid->collectionView()->setContentInset({});

    const Newsstand& newsstand = stage.newsstand();
    // The issue is built straight from the newsstand's JSON, without a store or a request.
    const auto issue = JsonMapper::build<QELIssue>(newsstand.issue(newsstand.latestIssueId()));
    (isTablet() ? tablet : phone).layoutForIssue(issue, grid->bounds().width, [grid](const CardSectionsPtr& sections) {
        // The layout hands over its sections through this callback, which holds the grid so that
        // it is still there when they come.
        grid->setSectionsInfo(sections);
    });
}

const Exhibit kTextBoxes("text-boxes", showTextBoxes);
const Exhibit kSimpleCards("cards", [](Stage& stage) {
    showCards(stage, QELArticleCPGroupViewLayoutSimplePad, QELArticleCPGroupViewLayoutSimplePhone);
});
const Exhibit kDynamicCards("cards-dynamic", [](Stage& stage) {
    showCards(stage, QELArticleCPGroupViewLayoutDynamicPad, QELArticleCPGroupViewLayoutDynamicPhone);
});

} // namespace

} // namespace lumora
