// Pages through an issue with each of the navigation settings.
#include "journeys/reader_journey.h"

namespace lumora {
namespace {

// Text and pictures have hundreds.
constexpr int kColoursOfContent = 20;

// The sample publications have one navigation setting each.
using Edition = std::tuple<QString, DeviceKind>;

// Each case is a publication and a device. The device goes to the base class, which is constructed
// first, so its newsstand is ready when the articles are looked up for the members below.
class PageTurningJourney : public testing::WithParamInterface<Edition>, public ReaderJourney<> {
protected:
    PageTurningJourney()
        : ReaderJourney(get<DeviceKind>(GetParam()))
    {
    }

    // From one page of the run to its neighbour: across or down, and forwards or back.
    Point stepBetween(const QELPageRunObject& from, const QELPageRunObject& to)
    {
        // Only pages of one article lie below each other, and only with vertical scrolling. There,
        // page 0 to 1 gives {0, 1}; into the next article it is {1, 0}.
        const bool hasColumns = QELArticlePageScrollerStoreSimple(publicationId).pageRunKind()->useVerticalScrolling();
        const float way = to.page > from.page ? 1 : -1;
        return hasColumns && from.article == to.article ? Point{0, way} : Point{way, 0};
    }

    // Stops half-way to see that both pages are drawn.
    void dragTo(const QELPageRunObject& to)
    {
        const QELPageRunObject from = page().info();
        const Point step = stepBetween(from, to);
        const Rect pages = frameOnScreen(*reader()->pager().scrollView());
        const Point stride{step.x * pages.width, step.y * pages.height};
        // The finger moves against the reading direction. On a page 1000 wide, going forwards, it
        // starts at 900, is held at 420 and is let go at 200.
        const Point start = pages.center() + stride * 0.4f;

        ui().drag(start, start - stride * 0.48f, 0.3, Release::Never);
        waitFor("the coming page", [&] {
            return std::ranges::any_of(reader()->pager().activePages(),
                [&](const PagePtr& each) { return each->info() == to && each->displayingContent.get(); });
        });
        // With the pages moved by 0.48, their border is near 0.52 of the way. The two parts, 0.1
        // to 0.35 and 0.65 to 0.9 across, lie on either side of it; going down, both are 0.1
        // further on.
        for (const float side : {0.1f, 0.65f}) {
            const Rect part = step.x != 0 ? Rect{side, 0.25f, 0.25f, 0.5f} : Rect{0.2f, side + 0.1f, 0.6f, 0.25f};
            waitFor("both pages to be drawn", [&] { return coloursIn(part) > kColoursOfContent; });
        }
        screenshot(QString("from-%1-to-%2").arg(from.page).arg(to.page));

        ui().touchMove(start - stride * 0.7f);
        ui().wait(0.2);
        ui().touchUp();
        expectPage(articles[to.article], to.subpage);
    }

    void wheelTo(const QELPageRunObject& to)
    {
        ui().wheel(Rect::ofSize(Device::screenSize()).center(), stepBetween(page().info(), to) * 60);
        expectPage(articles[to.article], to.subpage);
    }

    const QString publicationId = get<QString>(GetParam());
    // Has to stay below `publicationId`, as members are initialised in the order they are
    // declared.
    const QList<NewsstandArticle> articles = articlesOf(publicationId);
};

TEST_P(PageTurningJourney, ReadsOnByDragAndBackByWheel)
{
    launchToFirstScreen();
    openArticle(articles[0].id, publicationId);
    expectPage(articles[0]);
    screenshot("opened");

    const std::vector<QELPageRunObject> pages = reader()->pager().pageRunList()->objects();
    // The number of pages in the first article is also the index of the second one's first page:
    // with three pages, 0 to 2 are the first article and 3 is the next.
    const int secondArticle = pages[0].numberOfSubpagesInArticle;
    ASSERT_EQ(secondArticle, isTablet() ? articles[0].tabletPages : articles[0].phonePages);
    // A tablet needs at least two pages here, or no turn within an article would be tried.
    ASSERT_TRUE(secondArticle > 1 || !isTablet());

    for (int index = 1; index <= secondArticle; ++index)
        dragTo(pages[index]);
    for (int index = secondArticle - 1; index >= 0; --index)
        wheelTo(pages[index]);
    // The other way round: forwards by wheel and back by drag.
    wheelTo(pages[1]);
    dragTo(pages[0]);
    EXPECT_EQ(warnings.text(), "");
}

INSTANTIATE_TEST_SUITE_P(, PageTurningJourney,
    testing::Combine(testing::Values(sample::latest, sample::daily, sample::sport, sample::weekend, sample::culture,
                         sample::food, sample::travel),
        testing::Values(DeviceKind::Tablet, DeviceKind::Phone)),
    [](const testing::TestParamInfo<Edition>& test) {
        // The publication alone would give two cases the same name, which GoogleTest refuses.
        const bool isOnTablet = get<DeviceKind>(test.param) == DeviceKind::Tablet;
        return get<QString>(test.param).toStdString() + (isOnTablet ? "Tablet" : "Phone");
    });

} // namespace
} // namespace lumora
