/*
 * Drives the process-wide statistics service through a recording plug-in, and checks the plain
 * data helpers beside it. Life-cycle calls made before the set-up are held and reach the plug-ins
 * given first, while an early read is dropped. The service outlives a test, so the first test
 * depends on nothing having set it up before.
 */
#include "core/model/issue.h"
#include "core/statistics/statistics_service.h"
#include "support/printers.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

namespace lumora {

namespace {

struct ListeningPlugin final : QELStatisticsPlugin {
    QString pluginId() const override { return "listening"; }
    void didReadArticle(const QELStatPageInfo&, const QELStatUser&) override { events << "read"; }
    void appDidLaunch() override { events << "launch"; }
    void appDidBecomeActive() override { events << "active"; }
    void appDidBecomeInactive() override { events << "inactive"; }
    void didEnterHomeScreenNamed(const QString& name, const QELStatUser&) override { events << "enter " + name; }
    void didExitHomeScreenNamed(const QString& name, const QELStatUser&) override { events << "exit " + name; }

    QStringList events;
};

} // namespace

TEST(StatisticsService, LifeCycleEventsWaitForTheSetUpButReadsDoNot)
{
    QELStatisticsService& service = QELStatisticsService::instance();
    service.appDidLaunch();
    service.didReadArticle({}, {});
    service.appDidBecomeActive();
    service.didEnterHomeScreenNamed("main", {});
    service.didExitHomeScreenNamed("main", {});
    settle();

    const auto replaced = std::make_shared<ListeningPlugin>();
    const auto first = std::make_shared<ListeningPlugin>();
    // Both listeners report the same id, so the later one takes the place of the earlier, which
    // hears nothing.
    service.setUpWithStatisticsPlugins({replaced, std::make_shared<QELDummyStatisticsPlugin>(), first});
    settle();

    const auto second = std::make_shared<ListeningPlugin>();
    // A second set-up replaces the first: the held events are not repeated to the newcomer, and
    // the old listener hears no more.
    service.setUpWithStatisticsPlugins({second});
    service.didReadArticle({}, {});
    service.appDidBecomeInactive();
    settle();

    EXPECT_EQ(replaced->events, QStringList());
    EXPECT_EQ(first->events, (QStringList{"launch", "active", "enter main", "exit main"}));
    EXPECT_EQ(second->events, (QStringList{"read", "inactive"}));
}

TEST(StatisticsData, OnlyHeldProductsAreKeptAndNoProviderIsLeftEmpty)
{
    const ProductLists opening = {{"a", {"1", "2", "3"}}, {"b", {"4"}}, {"c", {"5"}}};
    // The kept products follow the opening list's order, so held {3, 1} gives {1, 3}. Provider b
    // drops out because its 4 is not held, and c because nothing is held for it.
    EXPECT_EQ(QELStatUser::userAccessFilteredProductList(opening, {{"a", {"3", "1"}}, {"b", {"1"}}}),
        (ProductLists{{"a", {"1", "3"}}}));
}

TEST(StatisticsData, APageCountsFromOneAndSurvivesAMissingFormat)
{
    QELArticleSummary article;
    article.articleId = "a";
    const QELStatPageRun run = {.section = 1, .articleInSection = 2, .subpage = 0, .page = 7};
    const auto info = QELStatisticsHelper::statPageInfoFromPageRun(run, {}, {}, article, "iphone");

    // Each zero-based index goes up by one: 1, 2, 0, 7 become 2, 3, 1, 8.
    EXPECT_EQ((std::vector{info.sectionPositionInIssue, info.articlePositionInSection, info.pageNumberOfPagesInArticle,
                  info.pageNumberOfPagesInIssue}),
        (std::vector{2, 3, 1, 8}));
    EXPECT_TRUE(info.pageIsCover);
    EXPECT_EQ(info.articleId, "a");
}

} // namespace lumora
