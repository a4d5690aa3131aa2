/*
 * Checks that a card view ends up showing what it was last asked for, although layout, drawing and
 * pictures arrive later. The fixture's show starts a setup on one shared view and notes in events
 * whether it was done or cancelled; the tests let the pending work run and compare that list with
 * the image of the view. Further on, a row item drives the same view to test its stored
 * instructions, and a local newsstand serves a picture that fails once. The cover view is tested
 * on its own by the colours of its pixels.
 */
#include "card_fixtures.h"
#include "core/services/set_up_services.h"
#include "newsstand/newsstand.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "support/ui/ui_driver.h"
#include "ui/cards/article_cover_image_view.h"
#include "ui/cards/card_view.h"
#include "ui/cards/group/group_section.h"
#include "ui/navigation/controller_transition_helper.h"

#include <QBuffer>

namespace lumora {
namespace {

using testing::ElementsAre;

class CardView : public CardTest {
protected:
    void show(const CardParts& parts)
    {
        card->setupAsyncWithData(
            cardWith(parts), {"daily", "today"}, QELArticleCPLayoutType::ImageOnTop,
            QELArticleCPStyles::defaultDeviceSpecificStyles(),
            [this, parts](const CardInstructionsPtr&) { events.append("done " + parts.title); },
            [this, parts] { events.append("cancelled " + parts.title); });
    }

    // Must stay above the driver, which is built with it and destroyed before it.
    ManualClock clock;
    UiDriver ui{clock};
    std::shared_ptr<QELArticleCPView> card = make<QELArticleCPView>(Rect{0, 0, 320, 300});
    QStringList events;
};

// Each setup ends in exactly one of the two callbacks: the second setup cancels the first, and
// destroying the view cancels the one still under way.
TEST_F(CardView, OnlyTheLatestSetupReachesTheScreen)
{
    show({"A"});
    show({"B"});
    settle();
    EXPECT_THAT(events, ElementsAre("cancelled A", "done B"));
    EXPECT_EQ(card->manualDrawView()->image().size(), (Size{320, 300}));

    show({"C"});
    // Checked before settle: a new setup clears the old image at once, so the former card is never
    // seen in place of the new one.
    EXPECT_FALSE(card->manualDrawView()->image());
    card.reset();
    settle();
    EXPECT_EQ(events.last(), "cancelled C");
}

TEST_F(CardView, AnItemIsLaidOutOnceAndNotAtAllWithoutArea)
{
    const auto item = std::make_shared<QELArticleCPGroupRowItem>();
    item->articleSummary = articleWith("a", {cardWith({"Tittel"})});
    item->styles = QELArticleCPStyles::defaultDeviceSpecificStyles();
    item->cardSize = card->bounds().size();
    int shown = 0;
    item->applyToView(*card, [&] { ++shown; });
    settle();
    const CardInstructionsPtr first = item->cachedInstructions;
    ASSERT_TRUE(first);

    item->applyToView(*card, [&] { ++shown; });
    // No settle has run since the call, so the image must have been drawn at once from the stored
    // instructions. A first setup has none at this point.
    EXPECT_TRUE(card->manualDrawView()->image());
    settle();
    // Compares the pointers: equal instructions calculated a second time would not pass.
    EXPECT_EQ(item->cachedInstructions, first);

    // This call is overtaken by the next, whose card has no width. Neither reports back, so the
    // count stays at the 2 of the earlier calls, and the image is cleared.
    item->applyToView(*card, [&] { ++shown; });
    item->cardSize = {0, 135};
    item->applyToView(*card, [&] { ++shown; });
    settle();
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(card->manualDrawView()->image());
}

TEST_F(CardView, AFailedPictureIsReloadedByItsButtonAndStaysOffTheText)
{
    setUpServices();
    // The square picture is meant for a place of 320 by 180. Filling the width makes it 320 high,
    // so unless it is clipped it covers the text below.
    QImage square(400, 400, QImage::Format_RGB32);
    square.fill(Qt::red);
    QBuffer file;
    square.save(&file, "PNG");
    Newsstand newsstand;
    ASSERT_TRUE(newsstand.start());
    const QString url = newsstand.serve("/square.png", file.data(), "image/png");
    // Fails the first request only; the reload gets the picture.
    newsstand.addFault({.pattern = "square", .times = 1});

    const auto zoomHelper = make<QELControllerTransitionHelper>();
    zoomHelper->manageView(*card);
    // Notes the attempt to open the card and returns no push info, so no controller follows.
    zoomHelper->pushInfo = [this](View&) { return events.append("opened"), std::nullopt; };
    // The page has the frame of the card and fills the window from its corner, so points on the
    // screen are also points of the card.
    const auto page = make<View>(card->frame());
    page->addSubview(card);
    const auto window = showInWindow(page);
    show({.title = "Tittel", .pictureUrl = url});
    ASSERT_TRUE(waitUntil([&] { return !card->refreshButton()->isHidden(); }));
    EXPECT_FALSE(card->activityIndicator()->isAnimating());

    // The middle of the picture, where the button is. If the tap reached the card as well,
    // "opened" would join the events.
    ui.tap({160, 90});
    ASSERT_TRUE(card->refreshButton()->isHidden());
    EXPECT_THAT(events, ElementsAre("done Tittel"));
    ASSERT_TRUE(waitUntil([&] { return card->imageView()->alpha() == 1; }));
    ui.wait(0.5);
    EXPECT_FALSE(card->activityIndicator()->isAnimating());
    // 170 is still inside the picture, which ends at 180, and 190 is just under it.
    EXPECT_EQ(ui.colorAt({160, 170}), QColor(Qt::red));
    EXPECT_NE(ui.colorAt({20, 190}), QColor(Qt::red));
}

// Covers lie on the dark ground of the tables of contents, which must show through them until a picture arrives.
TEST(CoverImageView, IsAClearBoxInAFaintWhiteFrameWithWhiteControls)
{
    ManualClock clock;
    UiDriver ui{clock};
    const Color ground = Color::hex(0x203040);
    const ViewPtr root = make<View>(Rect{0, 0, 320, 240});
    root->setBackgroundColor(ground);
    const WindowPtr window = showInWindow(root);
    const auto cover = root->add<QELArticleCoverImageView>(Rect{100, 100, 60, 80});
    // The addresses are compared: all covers share one style object, and it is not that of the
    // plain image view.
    EXPECT_EQ(&cover->style(), &make<QELArticleCoverImageView>()->style());
    EXPECT_NE(&cover->style(), &make<QELImageView>()->style());
    ui.wait(0.1);

    // The middle of the cover, then a point 2 to its left, where nothing of the frame may spill
    // over.
    EXPECT_EQ(ui.colorAt({130, 140}), ground.toQt());
    EXPECT_EQ(ui.colorAt({98, 140}), ground.toQt());
    // At scale 4 the box of 60 by 80 becomes 240 by 320 pixels, so its last column is 239 and its
    // last row 319. Rendered without the ground behind it, it shows the alpha of the frame itself.
    const QImage box = cover->renderToImage(4).pixels();
    EXPECT_EQ(box.pixelColor(120, 160).alpha(), 0);
    for (const QPoint edge : {QPoint(0, 160), QPoint(239, 160), QPoint(120, 0), QPoint(120, 319)}) {
        const QColor color = box.pixelColor(edge);
        EXPECT_NEAR(color.alphaF(), 0.1, 0.01) << edge.x() << ' ' << edge.y();
        EXPECT_GT(color.lightness(), 245) << edge.x() << ' ' << edge.y();
    }

    EXPECT_EQ(cover->activityIndicator()->color(), Color::white());
    cover->reloadButtonPressed();
    ASSERT_TRUE(cover->refreshButton());
    const QImage icon = cover->refreshButton()->image().pixels(2);
    int painted = 0, white = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor color = icon.pixelColor(x, y);
            // Counts only pixels that are more than half opaque, which leaves out the soft edges
            // of the icon.
            painted += color.alpha() > 128;
            white += color.alpha() > 128 && color.lightness() > 250;
        }
    }
    // Without this an empty icon would pass, since 0 equals 0.
    EXPECT_GT(painted, 10);
    EXPECT_EQ(white, painted);
}

} // namespace
} // namespace lumora
