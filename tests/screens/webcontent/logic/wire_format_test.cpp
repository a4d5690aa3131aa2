// The texts that cross the bridge, in both directions, and the table that delivers a page's events.

#include "core/model/issue_summary.h"
#include "platform/reactive/operators.h"
#include "screens/webcontent/bridge/bridge_events.h"
#include "screens/webcontent/bridge/bridged_web_view_helper.h"
#include "screens/webcontent/bridge/event_parser.h"
#include "screens/webcontent/bridge/game_encrypted_file_persistence.h"
#include "screens/webcontent/integration_view_controller.h"
#include "support/log_capture.h"
#include "support/recorder.h"

#include <gmock/gmock.h>

namespace lumora {
namespace {

QJsonObject callback(const QString& function, const QString& event = "done")
{
    return {{"function", function}, {"event", event}};
}

TEST(EventParser, ReadsMessagesAndSurvivesMalformedOnes)
{
    const LogCapture log;
    // The two characters after "event:" are skipped without a check, as "xx" shows, and what
    // follows is percent-decoded JSON. Decoding leaves a plus sign alone, so a+b%2Bc%20%C3%A6
    // reads "a+b+c æ". The first element is the name and the others are the rest; [7,{}] keeps its
    // rest although 7 is no name.
    const struct {
        QString url;
        QString name;
        QJsonArray rest;
    } cases[] = {
        {"event://%5B%22log%22%5D", "log", {}},
        {"event:xx[\"log\",{},5]", "log", {QJsonObject(), 5}},
        {"event://%5B%22a+b%2Bc%20%C3%A6%22%5D", "a+b+c æ", {}},
        {"event://[7,{}]", "", {QJsonObject()}},
        {"event://[]", "", {}},
        {"event://{\"a\":1}", "", {}},
        {"event://\"bare\"", "", {}},
        {"event://%5B%22%FF%22%5D", "", {}},
        {"event://[\"login\",{\"password\":\"secret\"", "", {}},
        {"event:", "", {}},
    };
    size_t answered = 0;
    for (const auto& expected : cases) {
        QELIntegrationEventParser::parseAsyncJSRequestURL(
            expected.url, [&](const QString& name, const QJsonArray& rest) {
                EXPECT_TRUE(isMainThread());
                // Comparing addresses with the next case in line proves that the answers come once
                // each and in the order of the calls.
                EXPECT_EQ(&expected, &cases[answered++]);
                EXPECT_EQ(name, expected.name);
                EXPECT_EQ(rest, expected.rest) << expected.url.toStdString();
            });
    }
    ASSERT_TRUE(waitUntil([&] { return answered == std::size(cases); }));
    EXPECT_TRUE(log.contains("ERROR: Invalid JSON in "));
    // The unfinished login message fails to parse, and the error logged for it must not repeat the
    // password.
    EXPECT_FALSE(log.contains("secret"));
    EXPECT_FALSE(QELIntegrationEventParser::urlIsJSRequest("Event://[]"));
}

TEST(EventBuilder, WritesBothFormsAndEscapesWhatItQuotes)
{
    EXPECT_EQ(QELEventBuilder::newWithEvent("e").javascriptHashMap(), "app.event.trigger('e', {});");

    // The value comes before its key. addWithQuotes writes a string literal and add writes the
    // text as it is, so "[1]" arrives as an array. The list form drops the keys but keeps the
    // order.
    const auto plain = QELEventBuilder::newWithFunction("f", "e").addWithQuotes("på/l'", "z").add("[1]", "a");
    EXPECT_EQ(plain.javascriptHashMap(), R"(f('e', {"z": "på/l'", "a": [1]});)");
    EXPECT_EQ(plain.javascriptList(), R"(f('e', "på/l'", [1]);)");

    EXPECT_EQ(QELEventBuilder::newWithCallbackInfo(callback("a.$b_1", "');x('"))
                  .addHashMap({{"k\"", "\"\\\n\u2028"}})
                  .javascriptHashMap(),
        R"js(a.$b_1('\');x(\'', {"k\"": "\"\\\u000a\u2028"});)js");
}

TEST(EventBuilder, AnswersOnlyCallbacksThatNameAFunction)
{
    // A function must be a dotted path of plain names, and the event must be there too. Otherwise
    // the script is empty, which leaves nothing for the page to run.
    for (const QJsonValue& info : std::vector<QJsonValue>{callback("steal();f"), callback("a..b"), callback("f\n"),
             callback("a[0]"), callback(""), QJsonObject{{"function", "f"}}, "f", QJsonValue::Undefined})
        EXPECT_EQ(QELEventBuilder::newWithCallbackInfo(info).javascriptHashMap(), "");
}

TEST(WebStorage, AnswersKeepTheKindOfTheValue)
{
    const std::pair<QJsonValue, QString> cases[] = {
        {42, "42"}, {0.5, "0.5"}, {true, "true"}, {"42", "\"42\""}, {QJsonValue(), "null"}, {QJsonArray{1}, "[ 1 ]"}};
    for (const auto& [value, text] : cases) {
        // The page must be able to tell 42 from "42", so only the string is quoted. simplified()
        // folds the line breaks of the indented array into single spaces.
        EXPECT_EQ(
            QELGameEncryptedFilePersistence::getStorageBuilder(callback("f"), value).javascriptHashMap().simplified(),
            "f('done', {\"value\": " + text + "});");
    }
}

TEST(RequestHeaders, AreIndentedJsonOnOneLine)
{
    QELIssueSummary issue;
    issue.issueId = "i1";
    issue.title = "\"Helg\"\n";
    // In zones half an hour or more ahead of UTC this is already 2 March, so the expected
    // 2015-03-01 requires that the day is not converted to local time.
    issue.issueDate = QDateTime({2015, 3, 1}, {23, 30}, Qt::UTC);
    UrlRequest request;
    QELBridgedWebViewHelper::addRefererInfo(QELArticleRefererInfo("a1", issue), request);
    EXPECT_EQ(request.headers["qel-referer-info"],
        R"({  "articleId" : "a1",  "issueDate" : "2015-03-01",  "issueId" : "i1",)"
        R"(  "issueTitle" : "\"Helg\"\n",  "referer" : "article"})");
}

TEST(BridgeEvents, ANameIsListenedToOnlyWhileItHasSubscribers)
{
    const auto events = std::make_shared<BridgeEvents>();
    const Signal<QJsonObject> signal = events->signalFor("a");
    EXPECT_FALSE(events->send("a", {}));
    // Holding the signal is not yet a subscription. take(1) ends its own after one value, so the
    // second send finds nobody and returns false.
    const Recorder once(signal | take(1));
    EXPECT_TRUE(events->send("a", {{"n", 1}}));
    EXPECT_FALSE(events->send("a", {{"n", 2}}));
    EXPECT_THAT(once.values(), testing::ElementsAre(QJsonObject{{"n", 1}}));

    const Recorder always(signal);
    EXPECT_TRUE(events->send("a", {}));
    events->finish();
    EXPECT_TRUE(always.completed());
    EXPECT_TRUE(Recorder(signal).completed());
}

TEST(IntegrationErrors, NameTheirCodeAfterANoBreakSpace)
{
    const Error error = QELIntegrationViewController::createErrorForCode(IntegrationError::Superseded);
    EXPECT_EQ(error.description, "Kunne ikke presentere innhold (feilkode\u00a02)");
    EXPECT_EQ(error.failureReason, "Ukjent årsak til feil");
}

} // namespace
} // namespace lumora
