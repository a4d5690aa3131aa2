// The article, issue and publication services, the models on top of them, and the server's time.

#include "core/services/article_service.h"
#include "core/services/issue_service.h"
#include "core/services/models/auto_shuffling_issue_model.h"
#include "core/services/models/publication_model.h"
#include "core/services/models/single_article_issue_model.h"
#include "core/services/publication_service.h"
#include "core/services/time_manager.h"
#include "core/storage/issue_storage.h"
#include "core/storage/storage_factory.h"
#include "platform/base/clock.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"
#include "services_fixture.h"

namespace lumora {

using DocumentServices = ServicesTest;

TEST_F(DocumentServices, TheServerIsAskedOnlyForAnArticleThatMayHaveChanged)
{
    const QString id = newsstand.articles(issueId()).first().id;
    // An empty expected date means that the caller does not know how new the article should be.
    // With IgnoreIfLocal, a failed request is not reported when a stored copy could be given.
    const auto article = [&](const QDateTime& expected, RemoteErrors errors = RemoteErrors::IgnoreIfLocal) {
        settle();
        return QELArticleService::instance().articleWithId(id, issueId(), sample::daily, expected, errors);
    };
    const QDateTime updated = lastValue(article({}))->articleFormatByName(deviceArticleFormat())->updated;

    // The stored copy is as new as expected, so it is served without a request and the count stays
    // at 1. One second newer asks the server again, and so does an unknown date, which makes 3.
    EXPECT_TRUE(lastValue(article(updated)));
    EXPECT_EQ(newsstand.requestCount(kArticles), 1);
    EXPECT_TRUE(lastValue(article(updated.addSecs(1))));
    EXPECT_TRUE(lastValue(article({})));
    EXPECT_EQ(newsstand.requestCount(kArticles), 3);

    newsstand.stop();
    // With the server gone both modes still deliver the stored article once. They differ only in
    // how the signal ends: Report adds the error after the value.
    for (const RemoteErrors errors : {RemoteErrors::IgnoreIfLocal, RemoteErrors::Report}) {
        const Recorder offline(article({}, errors));
        ASSERT_TRUE(offline.waitForEnd());
        EXPECT_EQ(offline.values().size(), 1u);
        EXPECT_EQ(offline.error().has_value(), errors == RemoteErrors::Report);
    }
}

TEST_F(DocumentServices, AnIssueModelFailsIsRetriedAndThenFollowsItsIssue)
{
    // Created before the model, so that the model's timer follows this clock and a day can pass in
    // one step.
    ManualClock clock;
    // Fails one request only. The first load must end in an error, and the retry further down then
    // meets a healthy server.
    newsstand.addFault({.pattern = kIssues, .kind = Fault::ServerError, .times = 1});
    auto model = make<QELAutoUpdatedIssueModel>(issueId(), sample::daily);
    // Loading starts with construction. When it ends in failure, loadError is set and the issue
    // stays null.
    EXPECT_TRUE(model->isLoadingNow.get());
    ASSERT_TRUE(waitUntil([&] { return !model->isLoadingNow.get(); }));
    EXPECT_TRUE(model->loadError.get());
    EXPECT_FALSE(model->issue.get());

    settle();
    model->retryLoadNow();
    EXPECT_TRUE(model->isLoadingNow.get());
    ASSERT_TRUE(waitUntil([&] { return model->issue.get(); }));
    // With an issue in hand a retry does nothing, so the loading flag must not go up again.
    model->retryLoadNow();
    EXPECT_FALSE(model->isLoadingNow.get());

    // Reads the title from the issue the model holds at that moment, so it sees a replaced issue.
    // It dereferences the issue and therefore works only after the wait above has found one.
    const auto hasTitle = [&](const QString& title) {
        return waitUntil([&] {
            return model->issue.get()->sortedArticleList()[0]->formatForKey(deviceArticleFormat())->title == title;
        });
    };
    const QString lead = newsstand.articles(issueId()).first().id;
    newsstand.reviseArticle(lead, "Hentet av tidtakeren");
    // Nobody asks for anything here: letting a day pass is enough for the model's own timer to
    // fetch the revised title.
    clock.advance(24 * 60 * 60);
    EXPECT_TRUE(hasTitle("Hentet av tidtakeren"));

    newsstand.reviseArticle(lead, "Hentet av en annen");
    // The update is made through the service and not through the model, which has to pick it up
    // because it follows the stored issue.
    lastValue(QELIssueService::instance().forceRemoteUpdateForPublicationId(sample::daily, issueId()));
    EXPECT_TRUE(hasTitle("Hentet av en annen"));

    // The timer and the subscriptions may not own the model. If one of them held a strong
    // reference, the weak pointer would still be alive after the reset.
    const std::weak_ptr released = model;
    model.reset();
    EXPECT_TRUE(released.expired());
}

TEST_F(DocumentServices, APublicationModelSeesASyncWhichAlsoPurgesWithdrawnIssues)
{
    const QString withdrawn = issueId(1);
    const QString kept = issueId(2);
    const auto model = make<QELAutoUpdatedPublicationModel>(sample::daily);
    const auto other = make<QELAutoUpdatedPublicationModel>(sample::weekend);
    ASSERT_TRUE(waitUntil([&] { return model->issues.get() && other->issues.get(); }));
    // Both issues are stored first, otherwise the purge checked at the end would have nothing to
    // remove.
    for (const QString& id : {withdrawn, kept})
        ASSERT_TRUE(lastValue(QELIssueService::instance().localOrRemoteIssueId(id, sample::daily)));

    // Records 1 for a publication that arrives when model->issues already matches it, and 0
    // otherwise. The model must therefore update issues before publication, or an observer of the
    // one would read a stale value of the other.
    const Recorder areIssuesCurrent(model->publication.signal()
        | map([&](const PublicationPtr& publication) { return publication->issues == model->issues.get() ? 1 : 0; }));
    newsstand.withdrawIssue(withdrawn);
    const QString newest = newsstand.publishIssue();
    lastValue(QELPublicationService::instance().remotePublicationWithId(sample::daily));
    settle();

    EXPECT_EQ(model->issues.get()->front()->issueId, newest);
    EXPECT_EQ(std::ranges::count(areIssuesCurrent.values(), 0), 0);
    // The sync was for the daily publication, and the model of the other one must not take over
    // its result.
    EXPECT_EQ(other->publication.get()->publicationId, sample::weekend);
    // The withdrawn issue has left the temporary storage along with the list, while the one still
    // published stays.
    EXPECT_EQ(QELStorageFactory::instance()->issueTempStorage()->listIssues(sample::daily), QStringList{kept});
}

TEST_F(DocumentServices, AnArticleOpenedByItsIdBecomesAnIssueOfItsOwn)
{
    const QString id = newsstand.articles(issueId()).last().id;
    const auto model = make<QELSingleArticleIssueModel>(id);
    // An id that contains path steps must end in loadError before it becomes part of an address or
    // a file name. The request count below confirms that the server did not see it.
    const auto unknown = make<QELSingleArticleIssueModel>("../../escape");
    ASSERT_TRUE(waitUntil([&] { return model->issue.get() && unknown->loadError.get(); }));

    ASSERT_EQ(model->issue.get()->sortedArticleList().size(), 1u);
    EXPECT_EQ(model->issue.get()->sortedArticleList()[0]->articleId, id);
    // An article opened this way is stored under the two fixed ids for single articles, not under
    // the issue it was published in.
    EXPECT_TRUE(QELArticleService::readFromDisk(id, SingleArticleIssueId, SingleArticlePublicationId));
    EXPECT_EQ(newsstand.requestCount("escape"), 0);
}

TEST_F(DocumentServices, AnArticleOpenedByItsIdThatFailedIsFetchedAgainOnRetry)
{
    const QString id = newsstand.articles(issueId()).last().id;
    newsstand.addFault({.pattern = kArticles, .kind = Fault::ServerError, .times = 1});
    const auto model = make<QELSingleArticleIssueModel>(id);
    // The first load is still under way, so this retry must be ignored. The single request counted
    // after the failure shows that it was.
    model->retryLoadNow();
    ASSERT_TRUE(waitUntil([&] { return model->loadError.get().has_value(); }));
    EXPECT_FALSE(model->issue.get());
    EXPECT_EQ(newsstand.requestCount(kArticles), 1);

    // Now that the load has failed, the same call starts a new one. This is the second and last
    // request.
    model->retryLoadNow();
    EXPECT_TRUE(model->isLoadingNow.get());
    ASSERT_TRUE(waitUntil([&] { return model->issue.get(); }));
    EXPECT_FALSE(model->isLoadingNow.get());
    EXPECT_EQ(model->issue.get()->sortedArticleList()[0]->articleId, id);

    // Once it has the article, a retry asks for nothing.
    model->retryLoadNow();
    settle();
    EXPECT_EQ(newsstand.requestCount(kArticles), 2);
}

// The first error comes from the service itself and keeps its code 2 when wrapped again. The
// second has the domain "network", so its 7 would mean nothing as a service code and becomes 0,
// while its text is kept for the reader.
TEST(IssueServiceErrors, AWrappedErrorKeepsItsTextsButOnlyAServicesCode)
{
    const Error own = QELIssueService::serviceErrorForError(QELIssueService::serviceErrorForNoJsonPresent());
    EXPECT_EQ(own.code, 2);
    EXPECT_EQ(own.description, "Mangler innhold");

    const Error foreign = QELIssueService::serviceErrorForError({"network", 7, "Borte"});
    EXPECT_EQ(foreign.code, 0);
    EXPECT_EQ(foreign.description, "Borte");
}

TEST_F(DocumentServices, TheShufflingModelThinsSectionsAtEveryInterval)
{
    // Four items are left whole, five and ten lose one, and twenty lose three. The items here are
    // null pointers, so the function may move and drop them but must not look inside.
    for (const auto& [before, after] : {std::pair<size_t, size_t>{4, 4}, {5, 4}, {10, 9}, {20, 17}})
        EXPECT_EQ(QELAutoShufflingIssueModel::arrayByShufflingItemsInArray(std::vector<SectionItemPtr>(before)).size(),
            after);

    ManualClock clock;
    const auto model = make<QELAutoShufflingIssueModel>(issueId(), sample::daily, 2);
    ASSERT_TRUE(waitUntil([&] { return model->issue.get(); }));
    // Recording starts once the issue is there. With an interval of 2, five seconds hold ticks at
    // 2 and 4, which together with the issue already present make three values.
    const Recorder issues(model->issue.signal());
    clock.advance(5);
    EXPECT_EQ(issues.values().size(), 3u);
}

TEST_F(DocumentServices, TheServersTimeIsMeasuredAfterAQuietMomentAndRemembered)
{
    ManualClock clock;
    // The answer is a fixed text 1006 seconds ahead. The clock is moved on by 1 and then 5 seconds
    // before the answer is used, so the measured difference is 1000.
    const QString serverTime = Clock::currentDate().addSecs(1006).toString("yyyy-MM-dd'T'HH:mm:ss'Z'");
    newsstand.serve("/api/v1/time", serverTime.toUtf8(), "text/plain");
    QELTimeManager& manager = QELTimeManager::shared();
    manager.prepare();
    clock.advance(1);
    // Becoming active one second after prepare() is a second reason to measure. Both must end in
    // one request, which is what the count below checks.
    kApplicationDidBecomeActiveNotification.post();
    clock.advance(5);

    ASSERT_TRUE(waitUntil([&] { return manager.timeInfo.get().diff != 0; }));
    // The served time has whole seconds only, so up to a second can be lost.
    EXPECT_NEAR(manager.timeInfo.get().diff, 1000, 1);
    EXPECT_EQ(manager.correctedDateUpper().toString(Qt::ISODate), serverTime);
    EXPECT_EQ(newsstand.requestCount("^/api/v1/time"), 1);

    // A new manager takes the difference from what was stored, before any answer of its own.
    QELTimeManager nextLaunch;
    nextLaunch.prepare();
    EXPECT_EQ(nextLaunch.timeInfo.get().diff, manager.timeInfo.get().diff);

    const QDateTime noon({2026, 5, 17}, {12, 0}, Qt::UTC);
    // The upper date adds the whole difference: 12:00:10. The lower one takes off what the network
    // may have cost, 10 - 3 = 7, and gives 12:00:07.
    nextLaunch.timeInfo.set({.diff = 10, .maximumNetworkMiss = 3});
    EXPECT_EQ(nextLaunch.correctedUpperDateForDate(noon), noon.addSecs(10));
    EXPECT_EQ(nextLaunch.correctedLowerDateForDate(noon), noon.addSecs(7));
}

} // namespace lumora
