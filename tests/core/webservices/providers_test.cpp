/*
 * Checks what the document providers send and what they make of each answer, against a test
 * server. A fetch sends the entity tag of an intact stored copy; a new body that maps is stored
 * and delivered, while an unchanged one ends the signal without a value. outcomeOf turns a signal
 * into a short text, and because a signal does its work when it is subscribed to, running the same
 * one twice makes two requests. Further tests cover ids, error codes, cached answers and push
 * registration.
 */
#include "core/webservices/providers/document_providers.h"

#include "core/storage/storage_factory.h"
#include "core/webservices/endpoint_provider.h"
#include "core/webservices/providers/ws_provider.h"
#include "core/webservices/resources/url_interception.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/base/clock.h"
#include "support/log_capture.h"
#include "support/recorder.h"

namespace lumora {

namespace {

using Fault = NewsstandFault::Kind;

// "response", "nothing", or the error's domain and code.
QString outcomeOf(const Signal<QELWSResponse>& signal)
{
    // Subscribing starts the request. The error is looked at first, so values delivered before a
    // failure are not reported.
    const Recorder result(signal);
    EXPECT_TRUE(result.waitForEnd());
    if (const auto error = result.error())
        return formatText("%@ %i", error->domain, error->code);
    return result.values().empty() ? "nothing" : "response";
}

class ProviderTest : public NewsstandTest {
protected:
    // The provider is a temporary, so the signal has to hold what it needs after this returns.
    Signal<QELWSResponse> fetchIssue(const QString& id) const
    {
        return QELIssueWSProvider().issueWithId(id, sample::daily, issues);
    }
    QByteArray storedIssue() const { return issues->loadIssue(sample::daily, issueId).value().data; }

    const std::shared_ptr<QELIssueStorage> issues = QELStorageFactory::instance()->issueTempStorage();
    const QString issueId = newsstand.latestIssueId();
};

TEST_F(ProviderTest, EachDocumentIsFetchedOnceAndThenOnlyConfirmed)
{
    const QString articleId = newsstand.articles(issueId).first().id;
    const Recorder issueNews(kIssueWSProviderDidUpdateIssue.signal());
    const Recorder publicationNews(kPublicationWSProviderDidUpdatePublication.signal());
    const std::pair<Signal<QELWSResponse>, QString> documents[] = {
        {QELPublicationWSProvider().publicationWithId(
             sample::daily, QELStorageFactory::instance()->publicationStorage()),
            "publicationId=daily"},
        {fetchIssue(issueId), "issueId=" + issueId},
        {QELArticleWSProvider().articleWithId(articleId, issueId, sample::daily, issues), "articleId=" + articleId},
    };
    for (const auto& [document, idPair] : documents) {
        EXPECT_EQ(outcomeOf(document), "response");
        // The second run of the same signal is answered with 304, which ends it without a value.
        // The counts of news below stay at 1 for that reason.
        EXPECT_EQ(outcomeOf(document), "nothing");

        const NewsstandRequest request = newsstand.requests().last();
        EXPECT_EQ(request.status, 304);
        EXPECT_TRUE(request.target.endsWith("&formatNames=ipad_landscape,section_cover&" + idPair))
            << request.target.toStdString();
        EXPECT_EQ(request.headers.keys().filter("x-qel-stats-").size(), 8);
    }
    EXPECT_EQ(issueNews.values().size(), 1u);
    EXPECT_EQ(publicationNews.values().size(), 1u);
    EXPECT_EQ(storedIssue(), issueNews.values().at(0).data);
}

TEST_F(ProviderTest, ABodyThatDoesNotMapLeavesTheStoredCopyAlone)
{
    outcomeOf(fetchIssue(issueId));
    const QByteArray good = storedIssue();

    // The garbage is handed on as a response but not stored. The old copy keeps its own tag, so
    // the request after it is merely confirmed.
    newsstand.addFault({.kind = Fault::Garbage, .times = 1});
    EXPECT_EQ(outcomeOf(fetchIssue(issueId)), "response");
    EXPECT_EQ(storedIssue(), good);
    EXPECT_EQ(outcomeOf(fetchIssue(issueId)), "nothing");
}

TEST_F(ProviderTest, ADamagedOrMissingCopyIsFetchedAgainDespiteItsEntityTag)
{
    outcomeOf(fetchIssue(issueId));
    const StoragePath file = QELStorageFileHelper::pathForIssueJson(sample::daily, issueId, issues->location());

    // The tag still matches on the server, so sending it would bring a 304 and no usable document.
    // The request has to go out without it.
    ASSERT_TRUE(issues->saveContent("{\"cut", file));
    EXPECT_EQ(outcomeOf(fetchIssue(issueId)), "response");
    ASSERT_TRUE(QFile::remove(file.toString()));
    EXPECT_EQ(outcomeOf(fetchIssue(issueId)), "response");
}

TEST_F(ProviderTest, AnAnswerThatCannotBeStoredIsStillDelivered)
{
    const LogCapture log;
    // A plain file where the issue's directory belongs makes it impossible to create that
    // directory.
    ASSERT_TRUE(issues->saveContent(
        "in the way", QELStorageFileHelper::pathForIssueDirectory(sample::daily, issueId, issues->location())));
    EXPECT_EQ(outcomeOf(fetchIssue(issueId)), "response");
    EXPECT_TRUE(log.contains("Could not save issue data and headers for issue: " + issueId));
}

TEST_F(ProviderTest, IdsCannotSteerTheRequest)
{
    // As path segments these could lead to another endpoint, so they are refused before a request
    // is made.
    for (const char* id : {"", ".", "..", "../time"})
        EXPECT_EQ(outcomeOf(fetchIssue(id)), "QELWSProviderErrorDomain 0") << id;
    EXPECT_EQ(newsstand.requestCount(), 0);

    // Reserved characters and text that looks like a placeholder must arrive as they are, in the
    // path as well as the query.
    const QString odd = "a?b&c=#{{d}} :appId";
    outcomeOf(fetchIssue(odd));
    EXPECT_EQ(newsstand.requests().last().path, "/api/v1/issues/" + odd);
    EXPECT_EQ(newsstand.requests().last().query["issueId"], odd);
}

TEST_F(ProviderTest, FailuresGetTheProvidersCodes)
{
    for (const auto& [fault, code] : {std::pair{Fault::NotFound, 3}, {Fault::ServerError, 3}, {Fault::CutOff, 0}}) {
        newsstand.addFault({.kind = fault});
        EXPECT_EQ(outcomeOf(fetchIssue(issueId)), formatText("QELWSProviderErrorDomain %i", code));
        newsstand.clearFaults();
    }

    ManualClock clock;
    newsstand.clearRequests();
    newsstand.addFault({.kind = Fault::Hold});
    const Recorder held(fetchIssue(issueId));
    // The clock may move only once the request has reached the server, or the jump could come
    // before its timeout had begun.
    ASSERT_TRUE(waitUntil([&] { return newsstand.requestCount() == 1; }));
    clock.advance(61);
    ASSERT_TRUE(held.waitForEnd());
    EXPECT_EQ(held.error()->code, 1);
    EXPECT_EQ(held.error()->failureReason, "Request timed out.");

    const LogCapture log;
    QELEndpointProvider::setUpEndpointProviderWithConfiguration({});
    EXPECT_EQ(outcomeOf(fetchIssue(issueId)), "QELWSProviderErrorDomain 0");
    EXPECT_TRUE(log.contains("No endpoint setup for service with name issue"));
}

TEST_F(ProviderTest, OnlyTheEntityTagAndTheInfoEntriesOfAMetaAreSent)
{
    const auto extraHeaders = [](const HttpHeaders& meta) {
        HttpHeaders headers = QELWSProviderNew().urlRequestWithURL("http://paper.test", meta).headers;
        headers.removeIf([](const HttpHeaders::iterator& field) { return field.key().startsWith("X-Qel-Stats-"); });
        return headers;
    };
    // Names are matched by case: "ETag" and "x-qel-info-command" send nothing, while "etag" and
    // "X-Qel-Info-Command" do.
    EXPECT_EQ(extraHeaders({{"ETag", "a"}, {"last-modified", "b"}, {"x-qel-info-command", "c"}}), HttpHeaders());
    EXPECT_EQ(extraHeaders({{"etag", "a"}, {"X-Qel-Info-Command", "c"}}),
        (HttpHeaders{{"If-None-Match", "a"}, {"X-Qel-Info-Command", "c"}}));
}

TEST_F(ProviderTest, AnAnswerFromTheUrlCacheOrFromAnotherHostBringsNothing)
{
    const LogCapture log;
    const auto cache = std::make_shared<QELURLCache>(100);
    UrlCache::setSharedURLCache(cache);
    const UrlRequest request{.url = newsstand.url("/cached"), .headers = {{"X-Any", "header"}}};
    // The answer is kept under the request's URL but can name another address as its source, as
    // after a redirect.
    const auto store = [&](const QString& from) {
        cache->storeCachedResponse({{from, 200, {{"Cache-Control", "max-age=600"}}}, "body"}, {request.url});
    };

    store(request.url);
    EXPECT_EQ(outcomeOf(QELWSProviderNew::signalForDataRequest(request)), "nothing");
    // The plain provider passes the cached answer on and marks it, where the new one drops it.
    const Recorder marked(QELWSProvider::signalForRequest(request));
    ASSERT_TRUE(marked.waitForValues(1));
    EXPECT_TRUE(marked.values()[0].isFromCache);

    store("http://portal.test/login");
    EXPECT_EQ(outcomeOf(QELWSProviderNew::signalForDataRequest(request)), "QELWSProviderErrorDomain 0");
    EXPECT_TRUE(log.contains("WRONG DOMAIN : 127.0.0.1 - portal.test"));
}

TEST_F(ProviderTest, ThePlainProviderDecodesTextAndHasOneErrorCode)
{
    const auto fetch = [](const QString& url) {
        auto result = std::make_unique<Recorder<QELWSTextResponse>>(QELWSProvider::signalForUTF8StringRequest({url}));
        EXPECT_TRUE(result->waitForEnd());
        return result;
    };
    EXPECT_EQ(fetch(newsstand.serve("/text", "blå"))->values().at(0).data, "blå");
    // The byte e5 is not valid UTF-8 here, so the response arrives without text rather than as an
    // error.
    EXPECT_EQ(fetch(newsstand.serve("/latin", "bl\xe5"))->values().at(0).data, std::nullopt);

    const Error missing = fetch(newsstand.url("/missing"))->error().value();
    // A missing page gives code 0 here, where the issue provider gives 3.
    EXPECT_EQ(missing.code, 0);
    EXPECT_EQ(missing.failureReason, "Siden finnes ikke");
}

TEST_F(ProviderTest, PushRegistrationIsABarePostThatAlwaysCompletes)
{
    const QString token(64, 'a');
    int completions = 0;
    const auto report = [&] {
        const int before = completions;
        // Adding isMainThread counts a call on the main thread alone; one from another thread
        // would leave the count as it is and let the wait run out.
        QELPushWSProvider::instance().reportPushToken(token, [&](const Result<>&) { completions += isMainThread(); });
        return waitUntil([&] { return completions == before + 1; });
    };

    ASSERT_TRUE(report());
    const NewsstandRequest request = newsstand.requests().last();
    EXPECT_EQ(request.method + ' ' + request.path, "POST /api/v1/push/ios/" + token);
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.headers.keys().filter("x-qel"), QStringList());
    EXPECT_LT(request.status, 300);

    newsstand.stop();
    // Without a server the completion still has to be called; its result is not looked at.
    EXPECT_TRUE(report());
}

} // namespace

} // namespace lumora
