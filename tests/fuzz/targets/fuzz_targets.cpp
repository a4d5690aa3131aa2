#include "fuzz/targets/fuzz_targets.h"

#include "app/push/push_commands.h"
#include "core/model/article.h"
#include "core/model/issue.h"
#include "core/model/publication.h"
#include "core/services/set_up_services.h"
#include "core/storage/encrypted_container.h"
#include "core/storage/storage_path.h"
#include "core/webservices/configuration/zip_archive.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/base/folders.h"
#include "platform/net/command_line.h"
#include "platform/net/url_route_table.h"
#include "screens/webcontent/bridge/event_parser.h"
#include "screens/webcontent/web_addresses.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace lumora {

namespace {

void expect(bool holds, const char* promise)
{
    if (!holds)
        throw std::logic_error(promise);
}

void readIssue(const QELIssue& issue)
{
    const auto& articles = issue.sortedArticleList();
    for (const ArticleSummaryPtr& article : articles) {
        const auto index = issue.indexOfArticleSummary(*article);
        expect(!index || *index < articles.size(), "An article's index lies within the issue");
    }
    for (std::size_t index = 0; index <= articles.size(); ++index)
        issue.summaryForArticleAtIndex(index);
    for (const SectionPtr& section : issue.sections()) {
        issue.cardPresentationObjectsForSection(*section);
        issue.coverImageForSection(*section);
    }
    issue.simpleSummaryRepresentation();
}

// A server may answer any address with any document, so each is read as every kind.
void fuzzDocuments(const QByteArray& input)
{
    if (const auto issue = dataObjectFromJsonData<QELIssue>(input))
        readIssue(**issue);
    if (const auto article = dataObjectFromJsonData<QELArticle>(input)) {
        (*article)->articleSummary();
        (*article)->completeAssetListUsePixelRatio(2);
    }
    std::ignore = dataObjectFromJsonData<QELPublication>(input);
    if (const auto configuration = QELConfiguration::fromData(input)) {
        const QELMenuConfiguration& menu = (*configuration)->menu;
        menu.indexPathForMenuItemWithId(menu.defaultChosenMenuItem.value_or(0));
        (*configuration)->requiredZipResources();
    }
}

void fuzzZip(const QByteArray& input)
{
    const QTemporaryDir folder;
    QFile archive(folder.filePath("bundle.zip"));
    expect(archive.open(QFile::WriteOnly) && archive.write(input) == input.size(), "The archive can be written");
    archive.close();

    std::ignore = unzipArchive(archive.fileName(), folder.filePath("bundle"));
    QStringList entries = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.removeOne("bundle");
    expect(entries == QStringList{"bundle.zip"}, "Nothing is unpacked outside the folder");
}

void fuzzBridge(const QByteArray& input)
{
    int calls = 0;
    QELIntegrationEventParser::parseSyncJSRequestURL(
        QString::fromUtf8(input), [&](const QString&, const QJsonArray&) { ++calls; });
    expect(calls == 1, "Each message is reported once");
}

// The routing and the checks that guard the commands. The screens that they open are left to tests/random_use.
void fuzzAddresses(const QByteArray& input)
{
    const auto check = [](const UrlRouteTable::Parameters& parameters) {
        for (const QString& value : parameters) {
            if (const StoragePath path = StoragePath("/store") / value; path.isValid())
                expect(QDir::cleanPath(path.toString()).startsWith("/store/"), "An id stays inside its folder");
            if (isOpenableContentAddress(value) && QUrl(value).isLocalFile()) {
                expect(QDir::cleanPath(QUrl(value).toLocalFile()).startsWith(homeFolder()),
                    "No file outside the home folder can be opened");
            }
        }
        return true;
    };
    UrlRouteTable routes;
    for (const char* pattern : {"open/site/url", "open/article/:articleId", "open/publication/:id/issue/:issueId"})
        routes.addRoute(pattern, check);
    routes.routeURL(QString::fromUtf8(input));
}

// From the text on the command line to the services, which have a newsstand to talk to.
void fuzzPushes(const QByteArray& input)
{
    [[maybe_unused]] static const NewsstandFixture* const fixture = [] {
        auto* started = new NewsstandFixture({.issueCount = 2, .articleCount = 2});
        setUpServices();
        started->loadConfiguration();
        return started;
    }();
    const auto command = parseCommand({"push", QString::fromUtf8(input)});
    if (!command)
        return;
    const auto completions = std::make_shared<int>(0);
    handlePushAction(
        std::get<PushCommand>(*command).payload["action"].toObject(), [=](FetchResult) { ++*completions; });
    expect(waitUntil([&] { return *completions > 0; }), "A push is answered");
    QCoreApplication::processEvents();
    expect(*completions == 1, "A push is answered only once");
}

void fuzzEncrypted(const QByteArray& input)
{
    expect(!decryptWithPassword(input, "not the password"), "Only the password opens a container");
    // The corpus is sealed with this password, and nothing that the fuzzer changes can keep its tag.
    if (const auto plaintext = decryptWithPassword(input, "password"))
        expect(*plaintext == R"({"score":12})", "A container that was changed does not open");
}

} // namespace

const std::map<std::string, FuzzTarget>& fuzzTargets()
{
    static const std::map<std::string, FuzzTarget> targets{{"addresses", fuzzAddresses}, {"bridge", fuzzBridge},
        {"documents", fuzzDocuments}, {"encrypted", fuzzEncrypted}, {"pushes", fuzzPushes}, {"zip", fuzzZip}};
    return targets;
}

} // namespace lumora
