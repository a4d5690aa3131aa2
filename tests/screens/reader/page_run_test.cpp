/*
 * Checks how an issue's articles become a numbered run of pages, and how the scroller store picks
 * a way of navigating and finds the reader's place again when the run changes. The runs come from
 * short lists of articles turned into a real issue by sampleRun(). Whether a paid article is
 * locked is settled when a run is built, so a change of subscription shows in the next run and not
 * in one that already exists.
 */
#include "sample_issues.h"

#include "fixtures/newsstand_fixture.h"
#include "platform/base/assert.h"
#include "screens/reader/run/horizontal_kinds.h"
#include "screens/reader/run/two_axis_kinds.h"
#include "screens/reader/scroller_store.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

using testing::ElementsAre;

// Reads one field of each page, in page order, through a pointer to member, so that a whole run
// can be compared with one list.
template<typename Value>
std::vector<Value> column(const QELPageRunTable& run, Value QELPageRunObject::*field)
{
    std::vector<Value> values;
    for (const QELPageRunObject& page : run.objects())
        values.push_back(page.*field);
    return values;
}

TEST(PageRunTest, NumbersThePagesAndGivesALockedArticleOnlyOne)
{
    // These give 3 + 1 + 1 + 2 = 7 pages: the locked article has one instead of two, and an
    // article with zero pages still gets one. The empty section has no page but keeps its number,
    // so the next section is 2.
    const SampleSections sections = {{{"a", 3}, {"paid", 2, true}}, {}, {{"unpaged", 0}, {"b", 2}}};
    const QELPageRunTable run = sampleRun(sections);
    EXPECT_THAT(column(run, &QELPageRunObject::section), ElementsAre(0, 0, 0, 0, 2, 2, 2));
    EXPECT_THAT(column(run, &QELPageRunObject::article), ElementsAre(0, 0, 0, 1, 2, 3, 3));
    EXPECT_THAT(column(run, &QELPageRunObject::articleInSection), ElementsAre(0, 0, 0, 1, 0, 1, 1));
    EXPECT_THAT(column(run, &QELPageRunObject::subpage), ElementsAre(0, 1, 2, 0, 0, 0, 1));
    EXPECT_THAT(column(run, &QELPageRunObject::needsPaywall), ElementsAre(0, 0, 0, 1, 0, 0, 0));
    EXPECT_THAT(column(run, &QELPageRunObject::canShare), ElementsAre(1, 1, 1, 0, 1, 1, 1));
    EXPECT_EQ(run.maximumSubpages(), 3);

    // Article and subpage are clamped separately: (0, 99) gives the last page of the first
    // article, page 2, and not the last page of the run.
    EXPECT_EQ(run.pageRunObjectConstrainedToBounds(-3, -1).page, 0);
    EXPECT_EQ(run.pageRunObjectConstrainedToBounds(0, 99).page, 2);
    EXPECT_EQ(run.pageRunObjectConstrainedToBounds(99, 99).page, 6);

    // With access the paid article has both its pages, and the run grows to eight.
    setSubscribed(true);
    EXPECT_THAT(column(sampleRun(sections), &QELPageRunObject::article), ElementsAre(0, 0, 0, 1, 1, 2, 3, 3));
}

TEST(PageRunTest, RefusesWhatCannotBeLaidOut)
{
    // Two empty sections give no page at all, and a blank summary has nothing for the format asked
    // for. Either way the result is empty rather than a run without pages.
    EXPECT_FALSE(QELPageRunTable::fromGroupedArticleSummaries({{}, {}}, "iphone"));
    EXPECT_FALSE(QELPageRunTable::fromGroupedArticleSummaries({{std::make_shared<QELArticleSummary>()}}, "iphone"));

    const LogCapture log;
    std::vector<QELPageRunObject> pages = sampleRun({sampleArticles(2, 3)}).objects();
    // Without its second page the run goes 0, 2, 3 and so on. Such a gap is a programming error,
    // so it throws instead of giving an empty result.
    pages.erase(pages.begin() + 1);
    EXPECT_THROW(QELPageRunTable{pages}, AssertionFailure);
}

TEST(ScrollerStoreTest, ContinuesWhereTheReaderWas)
{
    const QELArticlePageScrollerStoreSimple store(std::make_shared<QELPageRunObjectHorizontalNoFx>());
    // The reader is on the last page of "c": article 2, subpage 2.
    const QELPageRunObject reading = sampleRun({{{"a", 2}, {"b", 2}, {"c", 3}}}).pageRunObjectConstrainedToBounds(2, 2);
    // The article is looked up by its id, and the subpage is cut to what it now has. Of two
    // entries with the same id, the one at the old index wins. If the id is gone, the article at
    // the old index opens on its first page, or the last article if the run has become shorter.
    const struct {
        const char* change;
        std::vector<SampleArticle> articles;
        int article, subpage;
    } cases[] = {
        {"moved", {{"c", 3}, {"a", 2}}, 0, 2},
        {"shorter", {{"a", 2}, {"b", 2}, {"c", 2}}, 2, 1},
        {"locked", {{"a", 2}, {"b", 2}, {"c", 3, true}}, 2, 0},
        {"listed twice", {{"c", 3}, {"b", 2}, {"c", 3}}, 2, 2},
        {"replaced", {{"a", 2}, {"b", 2}, {"d", 3}, {"e", 1}}, 2, 0},
        {"gone from the end", {{"a", 2}, {"b", 2}}, 1, 0},
    };
    for (const auto& each : cases) {
        const QELPageRunObject next = store.newActivePathWhenUpdatingPageRunTable(sampleRun({each.articles}), reading);
        EXPECT_EQ(std::pair(next.article, next.subpage), std::pair(each.article, each.subpage)) << each.change;
    }
}

// The cast succeeds for the kind itself or one derived from it, and yields null for others.
template<typename Kind>
bool navigatesBy(const QString& publicationId)
{
    return std::dynamic_pointer_cast<const Kind>(QELArticlePageScrollerStoreSimple(publicationId).pageRunKind())
        != nullptr;
}

TEST(ScrollerStoreTest, ChoosesTheKindThatThePublicationAsksFor)
{
    NewsstandFixture fixture;
    // This publication asks for a pair of effects that leads to the plain two-axis kind. It must
    // be set before the configuration is loaded.
    fixture.newsstand.setConfigurationValue(
        "publications.custom.odd.articleNavigation", QJsonObject{{"horizontal", "cubic"}, {"vertical", "flat"}});
    fixture.loadConfiguration();

    EXPECT_TRUE(navigatesBy<QELPageRunObjectHorizontalNoFx>(sample::latest));
    EXPECT_TRUE(navigatesBy<QELPageRunObjectHorizontalFoldAllPages>(sample::daily));
    EXPECT_TRUE(navigatesBy<QELPageRunObjectHorizontalFoldSubpages>(sample::sport));
    EXPECT_TRUE(navigatesBy<QELPageRunObjectTwoAxisNoFx>(sample::weekend));
    EXPECT_TRUE(navigatesBy<QELPageRunObjectTwoAxisKindGoblin>(sample::culture));
    EXPECT_TRUE(navigatesBy<QELPageRunObjectTwoAxisPlovexCards>(sample::food));
    EXPECT_TRUE(navigatesBy<QELPageRunObjectTwoAxisFlippingCards>(sample::travel));
    EXPECT_TRUE(navigatesBy<QELPageRunObjectTwoAxisNoFx>("odd"));
}

} // namespace
} // namespace lumora
