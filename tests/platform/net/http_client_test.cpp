/*
 * Sends requests through the HTTP client to scripted servers on this machine and checks both what
 * the servers received and what came back. Request turns the client's callback into something a
 * test can wait for, read more than once or merely peek at. Where time matters, a manual clock
 * replaces the real one, and atomics or promises keep the test and the server's handler in step.
 * Reachability, the shared cache and the registered protocols are common to the whole client, so a
 * test sets them before it sends the requests that depend on them.
 */
#include "platform/net/http_client.h"

#include "platform/base/clock.h"
#include "platform/net/reachability.h"
#include "platform/net/url_cache.h"
#include "platform/net/url_protocol.h"
#include "scripted_server.h"
#include "support/waiting.h"

#include <future>

namespace lumora {

namespace {

using Exchange = ScriptedServer::Exchange;

class Request {
public:
    // The callback shares ownership of the promise, so an answer that arrives after this object is
    // gone still has somewhere to go.
    explicit Request(UrlRequest request, TransferProgress progress = {})
        : task(sendHttpRequest(std::move(request),
            {[promise = m_promise](Result<UrlAnswer> answer) { promise->set_value(std::move(answer)); }, progress}))
    {
    }

    // Blocks until the request has ended. The future is a shared one, so this may be called again,
    // as error() does.
    Result<UrlAnswer> outcome() { return m_future.get(); }
    // An answer of any status gives 0, which means no error.
    UrlError error() { return outcome() ? UrlError(0) : UrlError(outcome().error().code); }
    // Waiting for zero seconds just looks, without blocking.
    bool hasEnded() const { return m_future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

private:
    std::shared_ptr<std::promise<Result<UrlAnswer>>> m_promise = std::make_shared<std::promise<Result<UrlAnswer>>>();
    std::shared_future<Result<UrlAnswer>> m_future = m_promise->get_future();

public:
    // Declared after the promise because its initializer sends the request at once, with a
    // callback that already needs the promise.
    HttpTask task;
};

TEST(HttpClient, AnyStatusIsAnAnswerWithItsHeadersAndBody)
{
    ScriptedServer server([](const Exchange& exchange) {
        // The path carries the status to answer with: "/404" gives 404.
        const int status = exchange.path().mid(1).toInt();
        // Every status brings the same login challenge, so the 401 shows that the client hands it
        // over instead of acting on it. A 304 has no body by the rules of HTTP.
        exchange.answer(
            status, status == 304 ? "" : "body", "ETag: \"a\"\r\nWWW-Authenticate: Bearer error=\"invalid_token\"");
    });
    for (const int status : {200, 304, 400, 401, 404, 500}) {
        const auto answer = Request({server.url('/' + QString::number(status))}).outcome();
        ASSERT_TRUE(answer) << status << answer.error();
        EXPECT_EQ(answer->response.statusCode, status);
        EXPECT_EQ(answer->data, status == 304 ? "" : "body") << status;
        // Sent as "ETag" and found as "etag": the case of a header's name does not matter.
        EXPECT_EQ(headerValue(answer->response.headers, "etag"), "\"a\"");
    }
}

TEST(HttpClient, PostsItsBodyAndKeepsHeaderValuesOnOneLine)
{
    ScriptedServer server([](const Exchange& exchange) { exchange.answer(200); });
    // The line break inside X-Id would start a header of its own if it were sent as it is.
    ASSERT_TRUE(
        Request({server.url("/token"), "POST", {{"Content-Type", "text/plain"}, {"X-Id", "a\r\nX-Evil: b"}}, "a=1"})
            .outcome());

    const QByteArray sent = server.requests().value(0);
    EXPECT_TRUE(sent.startsWith("POST /token "));
    EXPECT_TRUE(sent.endsWith("\r\n\r\na=1"));
    // Looks for the name at the start of a line only. The text may remain as part of X-Id's value.
    EXPECT_FALSE(sent.contains("\nX-Evil"));
}

TEST(HttpClient, FollowsRedirectsWithoutHandingCredentialsToAnotherServer)
{
    ScriptedServer other([](const Exchange& exchange) { exchange.answer(200, "there"); });
    ScriptedServer server([&](const Exchange& exchange) {
        // A 307 keeps the method and the body. The relative address is resolved against /first and
        // becomes /second.
        if (exchange.path() == "/first")
            return exchange.answer(307, "not the body", "Location: second");
        // A 303 turns the request into a GET without a body, and this one leads to the other
        // server as well.
        exchange.answer(303, "nor this", "Location: " + other.url("/last").toUtf8());
    });

    const auto answer = Request(
        {server.url("/first"), "POST", {{"Authorization", "Bearer s3cret"}, {"Content-Type", "text/plain"}}, "form"})
                            .outcome();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->data, "there");
    EXPECT_EQ(answer->response.url, other.url("/last"));

    // The second request stayed with the same server, so the credentials and the form go along.
    const QByteArray repeated = server.requests().value(1);
    EXPECT_TRUE(repeated.startsWith("POST /second") && repeated.contains("s3cret") && repeated.endsWith("form"));
    const QByteArray last = other.requests().value(0);
    EXPECT_TRUE(last.startsWith("GET /last"));
    // The credentials are dropped because the server changed, the form because of the 303.
    EXPECT_FALSE(last.contains("s3cret") || last.contains("form"));
}

TEST(HttpClient, ARequestThatMustStayWithItsServerIsNotRedirectedToAnother)
{
    ScriptedServer other([](const Exchange& exchange) { exchange.answer(200); });
    ScriptedServer server([&](const Exchange& exchange) {
        // The first redirect stays on this server and is followed. The second leads away and
        // would, as a 307, take the password with it.
        exchange.answer(307, {}, "Location: " + (exchange.path() == "/first" ? "second" : other.url().toUtf8()));
    });

    UrlRequest request = {server.url("/first"), "POST", {{"Content-Type", "text/plain"}}, "password"};
    request.redirectPolicy = RedirectPolicy::SameOrigin;
    EXPECT_FALSE(Request(request).outcome());
    // Two requests show that the policy stops at the first step to another server, not at the
    // first redirect.
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(other.requests().size(), 0);
}

TEST(HttpClient, TellsItsFailuresApart)
{
    // A path without a branch here, such as /hang-up, gets no byte before its connection closes.
    // The answer to /cut promises 100 bytes and brings 4.
    ScriptedServer server([](const Exchange& exchange) {
        if (exchange.path() == "/loop")
            exchange.answer(302, {}, "Location: /loop");
        else if (exchange.path() == "/to-file")
            exchange.answer(302, {}, "Location: file:///etc/passwd");
        else if (exchange.path() == "/cut")
            exchange.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
    });
    // The schemes file and data are refused both when asked for directly and, for file, as the
    // target of a redirect. An address without a host counts as malformed, not as unsupported.
    const std::pair<QString, UrlError> cases[] = {
        {server.url("/loop"), UrlError::TooManyRedirects},
        {server.url("/to-file"), UrlError::UnsupportedUrl},
        {server.url("/cut"), UrlError::ConnectionLost},
        {server.url("/hang-up"), UrlError::ConnectionLost},
        {"http://127.0.0.1:1/", UrlError::CannotConnectToHost},
        {"file:///etc/passwd", UrlError::UnsupportedUrl},
        {"data:text/plain,hello", UrlError::UnsupportedUrl},
        {"http://", UrlError::BadUrl},
        {"", UrlError::BadUrl},
    };
    for (const auto& [url, error] : cases)
        EXPECT_EQ(int(Request({url}).error()), int(error)) << url.toStdString();
}

// Left to Qt, about one of these in fifty counts as whole, depending on when the connection closes.
TEST(HttpClient, ACutAnswerNeverCountsAsWhole)
{
    ScriptedServer server([](const Exchange& exchange) {
        exchange.send("HTTP/1.1 200 OK\r\nContent-Length: 50000\r\n\r\n");
        // Half of the promised 50000 bytes, after which the handler returns and the connection
        // closes.
        exchange.send(QByteArray(25000, 'x'));
    });
    // At one miss in fifty, 300 attempts would show about six, and the chance of seeing none is
    // well below one percent.
    for (int attempt = 0; attempt < 300; ++attempt)
        ASSERT_EQ(Request({server.url()}).error(), UrlError::ConnectionLost);
}

TEST(HttpClient, OnlySilenceTimesOut)
{
    ManualClock clock;
    // Written by the progress callback while the test polls it, hence atomic.
    std::atomic<qint64> received = 0;
    std::promise<void> secondPiece;
    ScriptedServer server([&](const Exchange& exchange) {
        exchange.send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\na");
        // Holds the second byte back until the test has moved the clock.
        secondPiece.get_future().wait();
        exchange.send("b");
        exchange.stall();
    });

    // A wrong total is stored as -1, a value no wait below accepts.
    Request request({server.url()}, [&](qint64 count, qint64 expected) { received = expected == 3 ? count : -1; });
    EXPECT_TRUE(waitUntil([&] { return received == 1; }));
    clock.advance(50);
    secondPiece.set_value();
    // The second byte must have arrived before the clock moves again, or the silence would still
    // be counted from the first one.
    ASSERT_TRUE(waitUntil([&] { return received == 2; }));

    // A request that fails at once comes back only after the network thread has dealt with the first alarm.
    clock.advance(50);
    Request({"http://"}).outcome();
    // The clock has moved by 100 in all but by 50 since the last byte, so the request is still
    // alive.
    EXPECT_FALSE(request.hasEnded());

    // Now 61 have passed since the last byte, which is over the limit.
    clock.advance(11);
    EXPECT_EQ(request.error(), UrlError::TimedOut);
}

TEST(HttpClient, CancelClosesTheConnectionAndLetsWaitingRequestsThrough)
{
    ScriptedServer server(
        [](const Exchange& exchange) { exchange.path() == "/quick" ? exchange.answer(200) : exchange.stall(); });
    std::list<Request> stalled;
    for (int i = 0; i < 8; ++i)
        stalled.emplace_back(UrlRequest{server.url("/stall")});
    Request quick({server.url("/quick")});
    // Nine requests were made and six went out. Two stalled ones and the quick one wait for a
    // connection.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 6; }));

    // This covers both kinds: requests already on a connection and those still waiting for one.
    for (Request& request : stalled)
        request.task.cancel();
    for (Request& request : stalled)
        EXPECT_EQ(request.error(), UrlError::Cancelled);
    EXPECT_TRUE(quick.outcome());
    // As many exchanges finished as arrived, so no cancelled request still holds its connection
    // open.
    EXPECT_TRUE(waitUntil([&] { return server.finishedCount() == server.requests().size(); }));
}

TEST(HttpClient, GoingOfflineEndsRunningRequestsAndRefusesNewOnes)
{
    ScriptedServer server(
        [](const Exchange& exchange) { exchange.path() == "/quick" ? exchange.answer(200) : exchange.stall(); });
    Request running({server.url("/stall")});
    // The request must have reached the server first. Otherwise it could be refused as a new one
    // instead of being broken off.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));

    Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
    EXPECT_EQ(running.error(), UrlError::ConnectionLost);
    // A request made while offline has its own error, unlike one that lost its connection on the
    // way.
    EXPECT_EQ(Request({server.url("/quick")}).error(), UrlError::NotConnected);

    Reachability::shared().overrideStatus(NetworkStatus::Cellular);
    EXPECT_TRUE(Request({server.url("/quick")}).outcome());
}

TEST(HttpClient, AsksProtocolsAndTheCacheBeforeTheNetwork)
{
    // Takes addresses that end in /local and answers them from within startLoading, without the
    // server.
    struct LocalProtocol final : UrlProtocol {
        bool canInit(const UrlRequest& request) const override { return request.url.endsWith("/local"); }
        void startLoading(const UrlRequest& request, Client client) override
        {
            client(UrlAnswer{{request.url, 200}, "mine"});
        }
    };
    ManualClock clock;
    ScriptedServer server(
        [](const Exchange& exchange) { exchange.answer(200, "theirs", "Cache-Control: max-age=10"); });
    registerUrlProtocol(std::make_shared<LocalProtocol>());
    // A capacity of 10 holds one "theirs" of 6 bytes, while two would need 12.
    UrlCache::setSharedURLCache(std::make_shared<UrlCache>(10));
    // Returns how many requests the server has seen so far. A number that stays the same means the
    // cache gave the answer.
    const auto requestsAfter = [&](UrlRequest request) {
        EXPECT_EQ(Request(std::move(request)).outcome().value().data, "theirs");
        return server.requests().size();
    };

    EXPECT_EQ(Request({server.url("/local")}).outcome().value().data, "mine");
    EXPECT_EQ(requestsAfter({server.url("/a")}), 1);
    EXPECT_EQ(requestsAfter({server.url("/a")}), 1);
    // The stored copy is still fresh, but this policy goes past it.
    EXPECT_EQ(requestsAfter({.url = server.url("/a"), .cachePolicy = CachePolicy::IgnoreLocalCache}), 2);
    // One second beyond the max-age of 10, so the copy is stale.
    clock.advance(11);
    EXPECT_EQ(requestsAfter({server.url("/a")}), 3);
    // There is room for one body only.
    EXPECT_EQ(requestsAfter({server.url("/b")}), 4);
    // Storing /b pushed /a out, so /a has to be fetched again.
    EXPECT_EQ(requestsAfter({server.url("/a")}), 5);
}

TEST(HttpClient, ReadsEveryWayOfFramingABody)
{
    ScriptedServer server([](const Exchange& exchange) {
        const QByteArray path = exchange.path();
        // Chunk sizes are hexadecimal: 3 bytes "who" and A, that is 10, bytes "le answer" with its
        // newline make the 13 of the whole. The extension after the semicolon and the trailer must
        // not end up in the body.
        if (path == "/chunked")
            exchange.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "3;name=value\r\nwho\r\n"
                          "A\r\nle answer\n\r\n"
                          "0\r\nX-Trailer: yes\r\n\r\n");
        else if (path == "/until-closed")
            exchange.send("HTTP/1.0 200 OK\r\n\r\nwhole answer\n");
        else if (path == "/continue")
            exchange.send("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 13\r\n\r\nwhole answer\n");
        else if (path == "/bare-lines")
            exchange.send("HTTP/1.1 200 OK\nContent-Length: 13\n\nwhole answer\n");
        else if (path == "/bad-chunk")
            exchange.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n");
        else if (path == "/no-http")
            exchange.send("SSH-2.0-OpenSSH\r\n\r\n");
    });
    // Four ways to the same 13 bytes: chunks, the end of the connection, a length after an interim
    // 100 answer, and header lines that end in a bare newline.
    for (const char* path : {"/chunked", "/until-closed", "/continue", "/bare-lines"}) {
        const auto answer = Request({server.url(path)}).outcome();
        ASSERT_TRUE(answer) << path << answer.error();
        EXPECT_EQ(answer->response.statusCode, 200) << path;
        EXPECT_EQ(answer->data, "whole answer\n") << path;
    }
    // Since "zz" is no hexadecimal number, this is a malformed answer rather than a lost
    // connection.
    EXPECT_EQ(Request({server.url("/bad-chunk")}).error(), UrlError::BadServerResponse);
    EXPECT_EQ(Request({server.url("/no-http")}).error(), UrlError::BadServerResponse);
}

// A connection is kept for the next request, and a server may close it just as that goes out.
TEST(HttpClient, SendsARequestAgainThatMetAKeptConnectionClosing)
{
    ScriptedServer server([](const Exchange& exchange) {
        exchange.send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nsame");
        // Long enough for the next request to go out on this connection, which closes without reading it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    for (int attempt = 0; attempt < 3; ++attempt)
        ASSERT_EQ(Request({server.url("/" + QString::number(attempt))}).outcome().value().data, "same");
    // The server counts three, not more, because the tries that met a closing connection were not
    // read.
    EXPECT_EQ(server.requests().size(), 3);

    // One that may not be repeated goes out on a new connection.
    ASSERT_TRUE(Request({server.url("/a")}).outcome());
    // A POST might take effect twice if it were sent again, so it must not depend on a kept
    // connection.
    EXPECT_TRUE(Request({server.url("/form"), "POST", {}, "a=1"}).outcome());
    EXPECT_EQ(server.requests().size(), 5);
}

TEST(NormalizedUrl, JoinsTheSpellingsOfOneAddressOnly)
{
    // The reference spelling has bare letters, spaces and a bar. The other one differs in the case
    // of scheme and host, the default port, a detour through x/.., escapes in either case and a
    // fragment, none of which changes what is fetched.
    const QString plain = normalizedUrl("http://cdn.example/Blåbær og fløte~1.jpg?w=1|2");
    EXPECT_EQ(
        normalizedUrl("HTTP://CDN.example:80/x/../Bl%c3%a5b%C3%A6r%20og%20fl%C3%B8te%7E1.jpg?w=1%7C2#top"), plain);
    // Upper and lower case differ in a path, unlike in a host name, and port 81 is not the
    // default. Joining these would mix up two resources.
    EXPECT_NE(normalizedUrl("http://cdn.example/blåbær og fløte~1.jpg?w=1|2"), plain);
    EXPECT_NE(normalizedUrl("http://cdn.example:81/Blåbær og fløte~1.jpg?w=1|2"), plain);
}

} // namespace

} // namespace lumora
