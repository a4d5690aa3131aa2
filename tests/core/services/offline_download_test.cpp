// The download of one issue: what ends up on the device, whatever the server, the network or a kill does to it.

#include "core/services/images/image_service.h"
#include "core/services/offline/asset_step.h"
#include "core/webservices/resources/url_interception.h"
#include "offline_fixture.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/net/http_client.h"
#include "platform/net/reachability.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QProcess>

namespace lumora {

using enum OfflineStatus;

class OfflineDownloads : public OfflineTest {
protected:
    // Addresses under /extra/ that the first article needs.
    QStringList serveExtraAssets(const QString& issueId, int count)
    {
        QStringList urls;
        for (int index = 0; index < count; ++index)
            urls << newsstand.serve(QString("/extra/%1.css").arg(index), "p {}", "text/css");
        // The addresses are written into the first article, so the download finds them there like
        // its other assets.
        addAssets(articleId(issueId), urls);
        return urls;
    }

    // Assets and pictures that were requested, and those of them that have been answered.
    std::pair<int, int> assetRequests() const
    {
        std::pair<int, int> counts;
        for (const NewsstandRequest& request : newsstand.requests()) {
            // The command header tells assets and pictures apart from the JSON requests, which are
            // not counted. A request that has no answer yet has status 0.
            const QString command = request.headers.value("x-qel-info-command");
            if (command == kAssetTransferType || command == kIssueImageTransferType) {
                ++counts.first;
                counts.second += request.status != 0;
            }
        }
        return counts;
    }

    // Every asset of the first batch but one has been answered.
    bool waitUntilBatchHasOneLeft() const
    {
        // The comparison is exact in both numbers, so it also fails if a request beyond the first
        // batch goes out.
        return waitUntil(
            [&] { return assetRequests() == std::pair(AssetStep::kBatchSize, AssetStep::kBatchSize - 1); });
    }

    // Sends the request outside the services, so with the server stopped it shows whether a stored
    // file answers for the address.
    static Signal<UrlAnswer> load(const QString& url)
    {
        return Signal<UrlAnswer>::create([url](const Subscriber<UrlAnswer>& subscriber) {
            sendHttpRequest(
                {.url = url}, {.completion = [=](const Result<UrlAnswer>& answer) { subscriber.finish(answer); }});
        });
    }

    static Image picture(const ImageProtocolPtr& image, const QString& issueId)
    {
        // The box is as wide as the screen and has the picture's own proportions, so AspectFit
        // leaves no margin.
        const float width = Device::screenSize().width;
        const Size box = {width, width / image->widthHeightAspect()};
        return lastValue(QELImageService::instance()
                             .image(image, QELImageServiceScale::AspectFit, box, sample::daily, issueId)
                             .requestSignal);
    }
};

TEST_F(OfflineDownloads, AWholeIssueCanBeReadWithTheServerStopped)
{
    // Lets plain requests for an address be answered from the files on the device. Without it the
    // asset checks below would need the server.
    registerUrlProtocol(std::make_shared<QELURLProtocol>());
    const QString id = issueId();
    ASSERT_EQ(download(id), Downloaded);
    newsstand.stop();
    // Empties the temporary storage too, so whatever is read from here on comes from the offline
    // copy.
    QELStorageFileHelper::deleteTempContent();

    EXPECT_TRUE(QELStorageFileHelper::pathForIntegrationIndexFile().exists());
    const IssuePtr issue = lastValue(QELIssueService::instance().localOrRemoteIssueId(id, sample::daily));
    ASSERT_TRUE(issue);
    ASSERT_EQ(issue->articles().size(), 3u);
    std::vector<ImageProtocolPtr> pictures = {issue->cover};
    for (const SectionPtr& section : issue->sections())
        pictures.push_back(issue->coverImageForSection(*section));

    for (const ArticleSummaryPtr& summary : issue->articles()) {
        const CafSummaryPtr format = summary->formatForKey(deviceArticleFormat());
        pictures.insert(pictures.end(), {format->coverImage, format->cardImages()});
        // Passing the date of the summary makes the stored article new enough, so no request is
        // needed.
        const ArticlePtr article = lastValue(
            QELArticleService::instance().articleWithId(summary->articleId, id, sample::daily, format->updated));
        ASSERT_TRUE(article);
        EXPECT_FALSE(article->completeAssetList().isEmpty());
        for (const QString& url : article->completeAssetList())
            EXPECT_FALSE(lastValue(load(url)).data.isEmpty()) << url.toStdString();
    }

    // Sections, covers and card pictures may be absent, and absent ones are null. The count after
    // this makes sure that the loop still has real pictures to check.
    std::erase(pictures, nullptr);
    EXPECT_GT(pictures.size(), 3u);
    for (const ImageProtocolPtr& image : pictures)
        EXPECT_TRUE(picture(image, id)) << image->urlTextWithImageWidth(1024).toStdString();
}

TEST_F(OfflineDownloads, RequestsSayWhatTheyAreFor)
{
    ASSERT_EQ(download(issueId()), Downloaded);
    const auto article = newsstand.requests(kArticles + articleId(issueId())).at(0).headers;
    EXPECT_EQ(article["x-qel-info-command"], "ArticleJSON");
    EXPECT_EQ(article["x-qel-info-pub-id"], sample::daily);
    EXPECT_EQ(article["x-qel-info-issue-id"], issueId());
    EXPECT_EQ(article["x-qel-info-article-id"], articleId(issueId()));
    const auto cover = newsstand.requests("^/thumbnails/").at(0).headers;
    EXPECT_EQ(cover["x-qel-info-command"], "IssueImage");
    EXPECT_FALSE(cover["x-qel-info-image-name"].isEmpty());
}

TEST_F(OfflineDownloads, EveryKindOfFileGetsThreeAttempts)
{
    int index = 0;
    for (const Fault kind : {Fault::CutOff, Fault::ServerError, Fault::NotFound}) {
        const QString id = issueId(index++);
        const QString asset = newsstand.serve("/extra/" + id, "p {}", "text/css");
        addAssets(articleId(id), {asset});
        // The issue, one article and one asset each fail twice and succeed on the third attempt.
        // Every kind of fault gets an issue of its own, so nothing stored by one round helps the
        // next.
        for (const QString& pattern : {QString(kIssues), kArticles + articleId(id), "^/extra/" + id})
            newsstand.addFault({.pattern = pattern, .kind = kind, .times = 2});

        EXPECT_EQ(download(id), Downloaded);
        EXPECT_EQ(missingFiles(id), QStringList());
        EXPECT_EQ(newsstand.requestCount("^/extra/" + id), 3);
    }
}

TEST_F(OfflineDownloads, AnIssueNeedsNineTenthsOfItsAssetsAndArticles)
{
    serveExtraAssets(issueId(), 120);
    // The pattern matches 10.css to 19.css, ten files out of at least 120 and so less than a
    // tenth. The other 110 are requested once and these ten three times each, 140 in all.
    newsstand.addFault({.pattern = "^/extra/1\\d\\.css", .kind = Fault::NotFound});
    EXPECT_EQ(download(issueId()), Downloaded);
    EXPECT_EQ(missingFiles(issueId()).size(), 10);
    EXPECT_EQ(newsstand.requestCount("^/extra/"), 110 + 3 * 10);

    serveExtraAssets(issueId(1), 120);
    // The earlier fault is still in force, so 10 to 19 and 20 to 29 both fail. Twenty files are
    // more than the tenth that may be lacking.
    newsstand.addFault({.pattern = "^/extra/2\\d\\.css", .kind = Fault::ServerError});
    EXPECT_EQ(download(issueId(1)), Failed);

    // One article of three cannot be read. Two thirds is below nine tenths, so the issue fails.
    newsstand.addFault({.pattern = kArticles + articleId(issueId(2)), .kind = Fault::Garbage});
    EXPECT_EQ(download(issueId(2)), Failed);
}

TEST_F(OfflineDownloads, AssetsThatCannotBeStoredDoNotCount)
{
    serveExtraAssets(issueId(), 5);
    const StoragePath folder = QELStorageFileHelper::pathForIssueAssetsDirectory(sample::daily, issueId(), {});
    // A plain file where the folder belongs makes the writes fail while the downloads themselves
    // succeed. An asset must be counted only when it has been stored.
    ASSERT_TRUE(replaceFile(folder.toString(), "a file where the folder should be"));
    const LogCapture quiet;
    EXPECT_EQ(download(issueId()), Failed);
}

TEST_F(OfflineDownloads, AssetsGoInBatchesOfFifty)
{
    serveExtraAssets(issueId(), 120);
    // One asset without an answer keeps the first batch open, so the state in between can be
    // looked at.
    newsstand.addFault({.pattern = "^/extra/0\\.css", .kind = Fault::Hold});
    add(issueId());
    const auto settled = [&] { return QELTransferStorage::transferSummaryOfEntireProcess(issueId(), sample::daily); };
    ASSERT_TRUE(waitUntilBatchHasOneLeft());
    settle();
    // The batch's rows are put on record together, once the last of them has ended.
    EXPECT_EQ(settled().assetsCompleted, 0);
    // Still 50 after settling: the next batch must not start while one request of this one is
    // open.
    EXPECT_EQ(assetRequests().first, AssetStep::kBatchSize);
    // The 50 under way are no longer queued, and the rest are. The limit of 1000 is well above the
    // total, so nothing is cut off.
    EXPECT_EQ(std::ssize(QELTransferStorage::queuedAssets(issueId(), sample::daily, 1000)), settled().assetsTotal - 50);

    newsstand.clearFaults();
    EXPECT_EQ(awaitDownload(issueId()), Downloaded);
    // Every extra asset was asked for exactly once, including the one that was held.
    EXPECT_EQ(newsstand.requestCount("^/extra/"), 120);
}

// What the download queue knows of the batch under way must not outlast its rows.
TEST_F(OfflineDownloads, AnIssueTakenOutDuringABatchDownloadsWholeWhenAddedAgain)
{
    serveExtraAssets(issueId(), 120);
    newsstand.addFault({.pattern = "^/extra/0\\.css", .kind = Fault::Hold});
    add(issueId());
    ASSERT_TRUE(waitUntilBatchHasOneLeft());

    // Takes the issue out while one request is held. That request is let go before the issue is
    // added again, so its late answer may reach a run it does not belong to and must not count
    // there.
    remove(issueId());
    newsstand.clearFaults();
    add(issueId());

    EXPECT_EQ(awaitDownload(issueId()), Downloaded);
    EXPECT_EQ(missingFiles(issueId()), QStringList());
}

TEST_F(OfflineDownloads, AnAssetIsKnownByTheVeryTextOfItsAddress)
{
    serveExtraAssets(issueId(), 30);
    // Has three things that tidying an address would change: %30 is an encoded 0, %7e is a tilde,
    // and the host is in capitals. The file must be stored under the text as the article has it,
    // or a lookup by that text will fail.
    const QString rewritten = newsstand.url("/extra/%30.css?name=%7e").replace("127.0.0.1", "LOCALHOST");
    // One address contains a raw space and the other has no host. They count as not fetched, but
    // the 30 good assets keep the two below a tenth, so the issue still completes.
    const QStringList unusable = {newsstand.url("/extra/with space.css"), "http://"};
    addAssets(articleId(issueId()), QStringList{rewritten} + unusable);

    EXPECT_EQ(download(issueId()), Downloaded);
    EXPECT_TRUE(holdsAsset(offlineStore(), rewritten, issueId()));
    EXPECT_EQ(missingFiles(issueId()).size(), unusable.size());
}

TEST_F(OfflineDownloads, ASharedAssetGoesToEachIssuesOwnStore)
{
    const QString shared = serveExtraAssets(issueId(0), 1).first();
    addAssets(articleId(issueId(1)), {shared});
    // Opening the article puts the second issue into the temporary store without downloading it.
    ASSERT_TRUE(
        lastValue(QELArticleService::instance().articleWithId(articleId(issueId(1)), issueId(1), sample::daily, {})));

    ASSERT_EQ(download(issueId(0)), Downloaded);

    // The asset fetched for the first issue also lands in the temporary store of the second, which
    // uses it too. That must not make the second issue appear among the offline ones.
    EXPECT_TRUE(holdsAsset(tempStore(), shared, issueId(1)));
    EXPECT_EQ(offlineStore().listIssues(sample::daily), QStringList{issueId(0)});
}

TEST_F(OfflineDownloads, ASecondDownloadReplacesOnlyWhatHasChangedOrIsDamaged)
{
    const QString id = issueId();
    ASSERT_EQ(download(id), Downloaded);
    // The three articles get three different fates: the first is newer on the server, the second
    // is cut on the device, and the third is untouched.
    newsstand.reviseArticle(articleId(id, 0), "Ny tittel");
    const auto damaged = QELStorageFileHelper::pathForArticleJson(sample::daily, id, articleId(id, 1), {});
    ASSERT_TRUE(replaceFile(damaged.toString(), "{ cut"));
    // Forgets the first download, so that the first entry found below belongs to the second one.
    newsstand.clearRequests();

    ASSERT_EQ(download(id), Downloaded);

    EXPECT_TRUE(offlineStore().loadIssue(sample::daily, id)->data.contains("Ny tittel"));
    EXPECT_TRUE(offlineStore().loadArticle(sample::daily, id, articleId(id, 0))->data.contains("Ny tittel"));
    EXPECT_TRUE(QELArticleService::readFromDisk(articleId(id, 1), id, sample::daily));
    // The untouched article is asked for with a condition and answered with 304, so its file is
    // used again.
    EXPECT_EQ(newsstand.requests(kArticles + articleId(id, 2)).at(0).status, 304);

    // Every answer from the API is now unreadable. The good copies on the device must not be
    // overwritten, and they are enough for the download to succeed.
    newsstand.addFault({.pattern = "^/api/", .kind = Fault::Garbage});
    EXPECT_EQ(download(id), Downloaded);
    EXPECT_TRUE(QELIssueService::readFromDisk(id, sample::daily));
}

TEST_F(OfflineDownloads, ItOutlastsTimeOutsAndALostNetwork)
{
    ManualClock clock;
    serveExtraAssets(issueId(), 1);
    // The first request for the issue gets no answer. Moving the clock one second past the time
    // limit ends it, and the second request, counted at the end, goes through.
    newsstand.addFault({.pattern = kIssues, .kind = Fault::Hold, .times = 1});
    newsstand.addFault({.pattern = "^/extra/", .kind = Fault::Hold});
    add(issueId());
    ASSERT_TRUE(waitForRequests(kIssues));
    clock.advance(UrlRequest::defaultTimeout + 1);

    // More losses than a file has attempts.
    for (int losses = 1; losses <= 4; ++losses) {
        // Each loss must be followed by a new request once the network is back, so the count to
        // wait for rises by one every round.
        ASSERT_TRUE(waitForRequests("^/extra/", losses));
        Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
        // A request made without a network ends with status 0 and does not hang. The download
        // stays in progress meanwhile.
        EXPECT_EQ(lastValue(load(newsstand.siteUrl())).response.statusCode, 0);
        EXPECT_EQ(statusOf(issueId()), Downloading);
        Reachability::shared().overrideStatus(NetworkStatus::WiFi);
    }
    newsstand.clearFaults();

    EXPECT_EQ(awaitDownload(issueId()), Downloaded);
    EXPECT_EQ(missingFiles(issueId()), QStringList());
    EXPECT_EQ(newsstand.requestCount(kIssues), 2);
}

// A database that takes no more writes, as on a full disk, cannot put on record what was fetched. The run must end
// rather than stand still as downloading, and be taken up again once the database takes writes.
TEST_F(OfflineDownloads, ARunThatCannotRecordItsFilesEndsAndIsTakenUpAgain)
{
    serveExtraAssets(issueId(), 20);
    newsstand.addFault({.pattern = "^/extra/", .kind = Fault::Hold});
    add(issueId());
    ASSERT_TRUE(waitForRequests("^/extra/", 6));
    // From here on SQLite refuses writes on this connection but still allows reads. It is set
    // while the assets are held, so their answers arrive when they can no longer be recorded.
    ASSERT_TRUE(QELTransferStorage::dbQueue()->executeUpdate("PRAGMA query_only = 1"));
    const LogCapture errors{LogLevel::Error};
    newsstand.clearFaults();

    EXPECT_TRUE(waitUntil([&] { return statusOf(issueId()) != OfflineStatus::Downloading; }, 30));
    EXPECT_EQ(statusOf(issueId()), OfflineStatus::Failed);
    EXPECT_TRUE(errors.contains("could not record its files"));

    ASSERT_TRUE(QELTransferStorage::dbQueue()->executeUpdate("PRAGMA query_only = 0"));
    // Does what a launch would do, without a new process. The failed issue has to be picked up
    // here without being added again.
    service()->continueDownloadAtStartUp();
    EXPECT_EQ(awaitDownload(issueId()), OfflineStatus::Downloaded);
    EXPECT_EQ(missingFiles(issueId()), QStringList());
}

// Another process starts the download in this test's home folder and is killed; this one is the next launch.
class KilledDownloads : public OfflineTest {
protected:
    // Twelve articles and 120 assets make the work long enough to be cut off at many different
    // points.
    KilledDownloads()
        : OfflineTest({.issueCount = 1, .articleCount = 12, .extraAssetCount = 120})
    {
    }

    // Leaves out the usual set-up. The first part of these tests belongs to the other process, and
    // expectCompleteAfterLaunch() calls launch() when that one is gone.
    void SetUp() override {}

    void runAndKillWhen(const std::function<bool()>& isTime)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationDirPath() + "/offline_downloader",
            {homeFolder(), newsstand.baseUrl(), sample::daily, issueId()});
        ASSERT_TRUE(process.waitForStarted());
        // Also returns when the process ends by itself, so a run that is finished before its
        // moment does not wait in vain.
        ASSERT_TRUE(waitUntil([&] { return isTime() || process.state() == QProcess::NotRunning; }));
        // Killing gives the process no chance to tidy up or save. Waiting for its end matters,
        // because the next one uses the same home folder and database.
        process.kill();
        process.waitForFinished();
    }

    // Does what a real start does: launch, take up what was left, and then check the files
    // themselves and not just the status.
    void expectCompleteAfterLaunch()
    {
        launch();
        service()->continueDownloadAtStartUp();
        EXPECT_EQ(awaitDownload(issueId()), Downloaded);
        EXPECT_EQ(missingFiles(issueId()), QStringList());
    }
};

class KilledAtStep : public KilledDownloads, public testing::WithParamInterface<const char*> {};

TEST_P(KilledAtStep, CompletesAfterTheNextLaunch)
{
    // A download that is lost has not failed, so however often it happens the attempts are not used up.
    newsstand.addFault({.pattern = GetParam(), .kind = Fault::Hold});
    for (int kills = 0; kills < 3; ++kills) {
        // Without this the requests of the previous run would satisfy the condition at once, and
        // the new process would be killed before it got to the step.
        newsstand.clearRequests();
        runAndKillWhen([&] { return newsstand.requestCount(GetParam()) > 0; });
        // Ends the requests of the dead process, so that the next run meets a fresh hold.
        newsstand.releaseHeldRequests();
    }
    newsstand.clearFaults();
    // One real failure after three kills. Had the kills been counted as attempts, the three would
    // be used up and this failure would be final.
    newsstand.addFault({.pattern = GetParam(), .kind = Fault::ServerError, .times = 1});

    // Read before the launch, so it is what the killed process left behind: still downloading, not
    // failed.
    EXPECT_EQ(statusOf(issueId()), Downloading);
    expectCompleteAfterLaunch();
}

// One pattern for each kind of request: the issue, the articles, the pictures and the assets.
INSTANTIATE_TEST_SUITE_P(
    Steps, KilledAtStep, testing::Values("^/api/v1/issues/", "^/api/v1/articles/", "^/thumbnails/", "^/assets/"));

TEST_F(KilledDownloads, KillsInTheMidstOfTheWorkLoseNothing)
{
    // The count starts afresh for every process, and each one continues where the last was killed.
    // The rising numbers let the runs get further, so the kills fall in different steps.
    for (const int requests : {1, 3, 6, 10, 20, 30, 40, 55}) {
        newsstand.clearRequests();
        runAndKillWhen(
            [&] { return newsstand.requestCount("^/(api/v1/(issues|articles)|assets|pictures)/") >= requests; });
    }
    expectCompleteAfterLaunch();
}

TEST_F(KilledDownloads, ARunWhoseStepWasFinishedMovesOn)
{
    // The condition is never met, so the process runs until it ends by itself. Only the records
    // are changed afterwards.
    runAndKillWhen([] { return false; });
    // As if the kill had come between the last article and the start of the assets.
    QELStatusService::updateOfflineItemToStatus(Downloading, issueId(), sample::daily);
    QELTransferStorage::markIssueTransferRequested(issueId(), sample::daily);
    // The issue and one article are on record as completed while the step is still Articles. No
    // transfer is left whose end could start the next step, so the launch itself has to notice
    // this and move on.
    QELTransferStorage::updateIssueTransfer(issueId(), sample::daily, TransferStatus::Completed);
    QELTransferStorage::setStep(TransferStep::Articles, issueId(), sample::daily);
    QELTransferStorage::dbQueue()->inDatabase([&](Database& db) {
        QELTransferStorage::insertArticleTransfer(
            articleId(issueId()), issueId(), sample::daily, TransferStatus::Completed, 1, {}, db);
    });
    expectCompleteAfterLaunch();
}

} // namespace lumora
