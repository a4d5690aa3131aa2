// How the newsstand behaves as a server: ports, entity tags, ranges, faults, logins and the program around it.
#include "wire_test_fixture.h"

#include <QCoreApplication>
#include <QProcess>

#include <future>

namespace lumora {
namespace {

using Kind = NewsstandFault::Kind;

// The cases share one running newsstand, so their order counts: the issue published in the second
// case is there when the third withdraws another, and it is looked for again at the end.
TEST_F(NewsstandWireTest, AnswersNotModifiedUntilTheDocumentChanges)
{
    // Read before any change, since publishing makes a newer issue and the cases must keep to the
    // paths and articles of this one.
    const QString issueId = m_newsstand.latestIssueId();
    // The changes are kept as functions and run in the loop, so that each falls between the 304
    // and the 200 of its own case.
    const std::pair<QString, std::function<void()>> cases[] = {
        {sample::configurationPath, [&] { m_newsstand.setConfigurationValue("menu.defaultChosenMenuItem", 2); }},
        {"/api/v1/homescreens", [&] { m_newsstand.publishIssue(); }},
        {"/api/v1/publications/daily", [&] { m_newsstand.withdrawIssue(m_newsstand.issueIds().last()); }},
        {"/api/v1/issues/" + issueId, [&] { m_newsstand.reviseArticle(issueId + "-2", "Rettet"); }},
        {"/api/v1/articles/" + issueId + "-2", [&] { m_newsstand.reviseArticle(issueId + "-2", "Rettet igjen"); }},
        {"/bundles/paywall.zip", [&] { m_newsstand.serve("/bundles/paywall.zip", "PK"); }},
    };
    for (const auto& [path, change] : cases) {
        SCOPED_TRACE(qPrintable(path));
        const QString condition = "If-None-Match: " + get(path).headers["etag"];
        EXPECT_EQ(get(path, {condition}).status, 304);
        change();
        EXPECT_EQ(get(path, {condition}).status, 200);
    }
    // A change must leave the rest of a document whole. The issue published above stands first in
    // the list and bears the former latest id with "x1" added.
    EXPECT_EQ(get(sample::configurationPath)["menu"]["groups"].toArray().size(), 3);
    EXPECT_EQ(get("/api/v1/publications/daily")["issues"][0]["id"], issueId + "x1");
    EXPECT_EQ(get("/api/v1/issues/" + issueId + "x1").status, 200);
}

// Both ends of a range count, so 2-4 is three bytes. An end beyond the last byte is cut back, as
// in 8-99, which gives "89", but a start of 10 lies past the last of ten bytes and gets 416. An
// If-Range tag that does not match turns the range into a full 200 answer.
TEST_F(NewsstandWireTest, ServesRangesOnlyOfWhatIsThereAndUnchanged)
{
    m_newsstand.serve("/digits", "0123456789");
    const std::tuple<QStringList, int, QByteArray> cases[] = {
        {{"Range: bytes=2-4"}, 206, "234"},
        {{"Range: bytes=7-"}, 206, "789"},
        {{"Range: bytes=-2"}, 206, "89"},
        {{"Range: bytes=8-99"}, 206, "89"},
        {{"Range: bytes=2-4", "If-Range: \"old\""}, 200, "0123456789"},
        {{"Range: bytes=10-"}, 416, R"({"error":"range_not_satisfiable"})"},
    };
    for (const auto& [headers, status, body] : cases) {
        const Answer answer = get("/digits", headers);
        EXPECT_EQ(answer.status, status) << qPrintable(headers.join(' '));
        EXPECT_EQ(answer.body, body);
    }
}

TEST_F(NewsstandWireTest, FaultsHitOnlyTheChosenRequestsAndAreLogged)
{
    const QString path = "/api/v1/homescreens";
    const QByteArray whole = get(path).body;
    // Forgets the request that fetched the whole document, so that the log below starts with the
    // first faulty one.
    m_newsstand.clearRequests();
    // Each fault serves one request, and they are spent in the order added: 404, 500, garbage, cut
    // off. The fifth matching request is answered as usual.
    for (const Kind kind : {Kind::NotFound, Kind::ServerError, Kind::Garbage, Kind::CutOff})
        m_newsstand.addFault({.pattern = "home", .kind = kind, .times = 1});

    // This path does not match "home" and must not use up a fault, or the next request would get
    // 500 instead of 404.
    EXPECT_EQ(get("/api/v1/time").status, 200);
    EXPECT_EQ(get(path).status, 404);
    EXPECT_EQ(get(path).status, 500);
    EXPECT_TRUE(QJsonDocument::fromJson(get(path).body).isNull());
    const Answer cutOff = get(path);
    // A cut-off answer promises the full length and delivers half of it, which is how a client can
    // tell.
    EXPECT_EQ(cutOff.headers["content-length"].toInt(), whole.size());
    EXPECT_EQ(cutOff.body, whole.left(whole.size() / 2));
    EXPECT_EQ(get(path + "?a=b%20c", {"X-Test: yes"}).body, whole);

    // The log is oldest first and filtered by the pattern, so the request for the time is missing
    // and index 4 is the one with the query, its "%20" already decoded.
    const auto log = m_newsstand.requests("home");
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[1].status, 500);
    EXPECT_EQ(log[4].query["a"], "b c");
    EXPECT_EQ(log[4].headers["x-test"], "yes");
}

TEST_F(NewsstandWireTest, WaitingRequestsHoldUpNeitherOtherRequestsNorAStop)
{
    constexpr int heldCount = 20;
    m_newsstand.addFault({.pattern = "held", .kind = Kind::Hold});
    m_newsstand.addFault({.pattern = "slow", .kind = Kind::Slow, .delay = std::chrono::hours(1)});
    // Each request needs a thread of its own, because fetch blocks until the connection closes.
    // Without the async policy a call could be put off until its get(), and the loop below would
    // wait forever for requests never sent.
    const auto ask = [&](const char* query) {
        return std::async(std::launch::async, [this, query] { return get(QString("/api/v1/time?") + query).status; });
    };
    auto slow = ask("slow");
    std::vector<std::future<int>> held;
    std::generate_n(std::back_inserter(held), heldCount, [&] { return ask("held"); });
    // Waits until all 21 requests have arrived; the checks below would otherwise race with the
    // threads.
    while (m_newsstand.requestCount() < heldCount + 1)
        std::this_thread::yield();

    EXPECT_EQ(get("/api/v1/time").status, 200);
    // A logged status of 0 means that the request has come in but has no answer yet.
    for (const auto& request : m_newsstand.requests("held|slow"))
        EXPECT_EQ(request.status, 0);
    m_newsstand.releaseHeldRequests();
    for (auto& answer : held)
        EXPECT_EQ(answer.get(), 200);

    // Stopping must break off the wait of one hour. The slow client then reads nothing and reports
    // 0, as does a new one that cannot connect.
    m_newsstand.stop();
    EXPECT_EQ(slow.get(), 0);
    EXPECT_EQ(get("/api/v1/time").status, 0);
    // The port outlives the stop and is taken again at the next start, so addresses handed out
    // earlier stay valid.
    const int port = m_newsstand.port();
    ASSERT_TRUE(m_newsstand.start());
    EXPECT_EQ(m_newsstand.port(), port);
    EXPECT_EQ(get("/api/v1/time").status, 200);
}

class IdentityTest : public NewsstandWireTest {
protected:
    // The client id and secret come from the served configuration, as an app would get them. A
    // secret that is given replaces the configured one, which is how a wrong one is tried.
    Answer logIn(const QString& username, const QString& password, QString secret = {})
    {
        const QJsonValue client = get(sample::configurationPath)["plugins"]["quor"];
        // All four values go into one arg call, which fills the places in a single pass. Chained
        // calls could mistake the "%40" of an encoded "@" for a place marker. The password is not
        // encoded, so it must hold no character with a meaning in a form.
        const auto form
            = QString("grant_type=password&client_id=%1&client_secret=%2&username=%3&password=%4")
                  .arg(client["clientId"].toString(), secret.isEmpty() ? client["clientSecret"].toString() : secret,
                      QUrl::toPercentEncoding(username), password);
        return fetch(
            m_newsstand.url("/oauth/token"), {"Content-Type: application/x-www-form-urlencoded"}, form.toUtf8());
    }

    // A default Answer has no token in it, so passing {} as the login makes a call with an empty
    // one.
    Answer call(const QString& path, const Answer& login)
    {
        return get("/api/2" + path, {"Authorization: Bearer " + login["access_token"].toString()});
    }

    static QString productPath(const Answer& login)
    {
        return "/user/" + login["user_id"].toString() + "/product/" + sample::product + "?filters=merchant";
    }
};

// Rights follow the user in the path as well as the token: Ola's valid token gets 403 for Kari's
// product, while a missing token gets 401.
TEST_F(IdentityTest, OnlyTheSubscriberHoldsTheProduct)
{
    EXPECT_EQ(logIn(sample::subscriber, sample::nonSubscriberPassword)["error"], "invalid_grant");
    EXPECT_EQ(logIn(sample::subscriber, sample::subscriberPassword, "guess")["error"], "invalid_client");

    const Answer kari = logIn(sample::subscriber, sample::subscriberPassword);
    const Answer ola = logIn(sample::nonSubscriber, sample::nonSubscriberPassword);
    EXPECT_EQ(call("/me", kari)["data"]["email"], sample::subscriber);
    EXPECT_EQ(call(productPath(kari), kari)["data"]["result"], true);
    EXPECT_EQ(call(productPath(ola), ola)["data"]["result"], false);
    EXPECT_EQ(call(productPath(kari), ola).status, 403);
    EXPECT_EQ(call(productPath(kari), {}).status, 401);

    // The token stays the same here, so the subscription must be looked up at each call and not
    // fixed at login.
    m_newsstand.setSubscribed(sample::subscriber, false);
    EXPECT_EQ(call(productPath(kari), kari)["data"]["result"], false);
}

// Two logins of one user give separate tokens: logging out with the first leaves the second
// working, and revocation then ends that one without barring a new login.
TEST_F(IdentityTest, ATokenLastsUntilLogoutOrRevocation)
{
    const Answer first = logIn(sample::subscriber, sample::subscriberPassword);
    const Answer second = logIn(sample::subscriber, sample::subscriberPassword);
    EXPECT_EQ(call("/logout", first).status, 200);
    EXPECT_EQ(call("/me", first).status, 401);
    EXPECT_EQ(call("/me", second).status, 200);

    m_newsstand.revokeTokens();
    EXPECT_EQ(call("/me", second).status, 401);
    EXPECT_EQ(call("/me", logIn(sample::subscriber, sample::subscriberPassword)).status, 200);
}

TEST(NewsstandProgram, PrintsItsAddressRefusesATakenPortAndEndsCleanly)
{
    const QString program = QCoreApplication::applicationDirPath() + "/newsstand";
    QProcess first;
    // Port 0 lets the system pick a free port, so the address is known only from the first line
    // that the program prints.
    first.start(program, {"--port", "0"});
    ASSERT_TRUE(first.waitForReadyRead(-1));
    const QString address = QString::fromUtf8(first.readLine()).trimmed();
    EXPECT_EQ(fetch(address + sample::configurationPath)["endpoints"]["time"], address + "/api/v1/time");

    QProcess second;
    // The last part after a colon is the port, which the first program still holds.
    second.start(program, {"--port", address.section(':', -1)});
    ASSERT_TRUE(second.waitForFinished(-1));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("taken"));

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(-1));
    // On Unix, terminate() sends SIGTERM, and a process killed by it counts as crashed. A normal
    // exit with code 0 means that the program handled the signal itself.
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
} // namespace lumora
