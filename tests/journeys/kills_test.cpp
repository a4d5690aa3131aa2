// The real program, killed at random moments while it loads its configuration, unzips its web bundles, downloads
// issues and stores them. After every kill both databases must pass SQLite's own check, and every issue that was
// complete must still be there as it was. The launch after the last kill is left alone and must finish the downloads.
//
// CI kills it a handful of times. A longer run takes the number of kills and a seed, which it prints, from the
// environment:
//
//     LUMORA_KILLS=100 LUMORA_KILL_SEED=7 build/release/bin/journeys_tests --gtest_filter='KilledProgram.*'
#include "journeys/harness/journey.h"
#include "journeys/harness/stored_state.h"

#include "core/storage/database.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

namespace lumora {
namespace {

using Fault = NewsstandFault::Kind;
using namespace std::chrono_literals;

constexpr int kCompleted = 4;
const QString kDownloads = QStringLiteral("^/(api/v1/(issues|articles)|assets|pictures|thumbnails)/");
const QStringList kBundles{"integration", "paywall", "fonts"};

int numberFromEnvironment(const char* name, int fallback)
{
    bool isNumber = false;
    const int number = qEnvironmentVariable(name).toInt(&isNumber);
    return isNumber && number >= 0 ? number : fallback;
}

QString documentsBase() { return libraryFolder() + "/QELDocuments"; }
QString offlineIssueFolder(const QString& issueId)
{
    return documentsBase() + "/offline/publications/" + sample::daily + "/issues/" + issueId;
}

QMap<QString, int> offlineStatuses() { return lumora::offlineStatuses(sample::daily); }

// The content files of an issue, by path. Meta files are left out: they follow the answers' headers.
QMap<QString, QByteArray> contentOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (!path.endsWith(".meta"))
            files[path] = readFile(path).value_or("<unreadable>");
    }
    return files;
}

QJsonObject jsonFile(const QString& path) { return QJsonDocument::fromJson(readFile(path).value_or("")).object(); }

// Where the program was when it was killed, by the last thing it asked the newsstand for.
QString stageOf(const NewsstandRequest& request)
{
    const QString& path = request.path;
    const QString answered = request.status == 0 ? " (waiting)" : " (answered)";
    if (path == sample::configurationPath)
        return "configuration" + answered;
    for (const QString& prefix : {"/bundles/", "/api/v1/issues/", "/api/v1/articles/", "/assets/", "/thumbnails/",
             "/pictures/", "/api/v1/publications/", "/api/v1/homescreens"}) {
        if (path.startsWith(prefix))
            return QString(prefix).split('/', Qt::SkipEmptyParts).last() + answered;
    }
    return "other" + answered;
}

class KilledProgram : public Journey {
protected:
    KilledProgram()
        : Journey(DeviceKind::Tablet, {.issueCount = 3, .extraAssetCount = 90})
    {
    }

    // The moments at which a kill is aimed. Those before the first screen check that the launch after it works.
    enum class Moment { Launch, Configuration, Unzipping, Request, Storing };
    static constexpr std::array kMomentNames{"launch", "configuration", "unzipping", "request", "storing"};

    void SetUp() override
    {
        // The reader has switched the daily paper's automatic downloads on, so its issues stay offline.
        {
            const auto program = startProgram();
            ASSERT_TRUE(program->waitForFirstScreen());
            ASSERT_EQ(program->quit().exitCode, 0);
        }
        DatabaseQueue database(offlineDatabasePath());
        ASSERT_TRUE(
            database.executeUpdate("REPLACE INTO Publications (pubId, autoDownload) VALUES (?, 1)", {sample::daily}));
    }

    static void push(const QString& command) { pushCommandToProgram(command); }

    // Adds the issues that have no offline row yet; when every one is complete, downloads one of them afresh.
    void keepDownloading(const QMap<QString, int>& statuses)
    {
        QStringList missing;
        for (const QString& issueId : newsstand.issueIds(sample::daily)) {
            if (!statuses.contains(issueId))
                missing << issueId;
        }
        if (missing.isEmpty() && std::ranges::all_of(statuses, [](int status) { return status == kCompleted; })) {
            const QString again = newsstand.issueIds(sample::daily).at(int(m_random() % 3));
            m_complete.remove(again);
            push("remove-issue:" + sample::daily + "|" + again);
            push("clear-cache");
            missing << again;
        }
        for (const QString& issueId : missing)
            push("add-issue:" + sample::daily + "|" + issueId);
    }

    // After a kill: the files are whole, and what was complete still is.
    void expectWhole(const QString& when)
    {
        expectDatabasesWhole(when);

        const auto statuses = offlineStatuses();
        for (auto issue = m_complete.cbegin(); issue != m_complete.cend(); ++issue) {
            EXPECT_EQ(statuses.value(issue.key()), kCompleted) << qPrintable(when + ": " + issue.key());
            const auto now = contentOf(offlineIssueFolder(issue.key()));
            for (auto file = issue->cbegin(); file != issue->cend(); ++file)
                EXPECT_EQ(now.value(file.key()), file.value()) << qPrintable(when + ": " + file.key());
        }
        for (auto status = statuses.cbegin(); status != statuses.cend(); ++status) {
            if (status.value() == kCompleted && !m_complete.contains(status.key())) {
                expectEveryArticleStored(status.key(), when);
                m_complete[status.key()] = contentOf(offlineIssueFolder(status.key()));
            }
        }
    }

    void expectEveryArticleStored(const QString& issueId, const QString& when)
    {
        const QString folder = offlineIssueFolder(issueId);
        const QJsonArray articles = jsonFile(folder + "/issue.json").value("articles").toArray();
        EXPECT_FALSE(articles.isEmpty()) << qPrintable(when + ": " + issueId);
        for (const QJsonValue& article : articles) {
            const QString id = article.toObject().value("articleId").toString();
            EXPECT_FALSE(jsonFile(folder + "/articles/" + id + ".json").isEmpty()) << qPrintable(when + ": " + id);
        }
    }

    // Waits for the moment, then kills. Returns where the program was.
    QString runAndKill(Moment moment, int kill)
    {
        const auto between
            = [&](int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(m_random); };
        newsstand.clearFaults();
        newsstand.addFault({.pattern = "", .kind = Fault::Slow, .delay = std::chrono::milliseconds(between(0, 120))});
        if (moment == Moment::Unzipping) {
            // Without its meta the bundle is fetched whole, and unzipped again.
            const QString bundle = kBundles.at(between(0, int(kBundles.size()) - 1));
            QFile::remove(documentsBase() + "/offline/config/" + bundle + ".zip.meta");
        }
        const auto statuses = offlineStatuses();
        newsstand.clearRequests();

        const auto program = startProgram();
        const auto waitFor = [&](const std::function<bool()>& isTime) {
            return waitUntil([&] { return isTime() || !program->isRunning(); }, 30);
        };
        switch (moment) {
        case Moment::Launch:
            std::this_thread::sleep_for(std::chrono::milliseconds(between(0, 2500)));
            break;
        case Moment::Configuration:
            std::ignore = waitFor([&] { return newsstand.requestCount(sample::configurationPath) > 0; });
            std::this_thread::sleep_for(std::chrono::microseconds(between(0, 150'000)));
            break;
        case Moment::Unzipping:
            std::ignore = waitFor([&] { return newsstand.requestCount("^/bundles/") > 0; });
            std::this_thread::sleep_for(std::chrono::microseconds(between(0, 700'000)));
            break;
        case Moment::Request:
        case Moment::Storing: {
            EXPECT_TRUE(program->waitForFirstScreen()) << "The launch after kill " << kill;
            keepDownloading(statuses);
            // The count is aimed at, but a download that ends first is killed once it has been still for a while.
            const int count = between(1, 80);
            const bool answered = moment == Moment::Storing;
            qsizetype seen = 0;
            auto lastChange = std::chrono::steady_clock::now();
            std::ignore = waitFor([&] {
                const auto requests = newsstand.requests(kDownloads);
                if (requests.size() != seen) {
                    seen = requests.size();
                    lastChange = std::chrono::steady_clock::now();
                }
                return std::ranges::count_if(
                           requests, [&](const auto& request) { return !answered || request.status != 0; })
                    >= count
                    || std::chrono::steady_clock::now() - lastChange > 3s;
            });
            std::this_thread::sleep_for(std::chrono::microseconds(between(0, answered ? 3'000 : 20'000)));
            break;
        }
        }
        const auto requests = newsstand.requests();
        program->sendSignal(SIGKILL);
        EXPECT_EQ(program->waitForExit().exitCode, -1) << "It ended by itself before kill " << kill;
        return requests.isEmpty() ? QString("before any request") : stageOf(requests.last());
    }

    std::mt19937 m_random;
    QMap<QString, QMap<QString, QByteArray>> m_complete;
};

TEST_F(KilledProgram, EveryNextLaunchFindsItsFilesWholeAndTheDownloadsFinish)
{
    const int kills = numberFromEnvironment("LUMORA_KILLS", 4);
    const int seed = numberFromEnvironment("LUMORA_KILL_SEED", int(std::random_device()() % 100'000));
    std::cout << "Killing the program " << kills << " times, with seed " << seed << std::endl;
    m_random.seed(quint32(seed));

    QMap<QString, int> stages;
    for (int kill = 1; kill <= kills; ++kill) {
        const auto moment = Moment(std::uniform_int_distribution(0, int(kMomentNames.size()) - 1)(m_random));
        const QString stage = runAndKill(moment, kill);
        const QString when = QString("kill %1 (%2, at %3)").arg(kill).arg(kMomentNames[size_t(moment)], stage);
        stages[QString(kMomentNames[size_t(moment)]) + " / " + stage] += 1;
        expectWhole(when);
        std::cout << qPrintable(when) << ": " << m_complete.size() << " complete issues checked" << std::endl;
        if (HasFailure())
            break;
    }

    // Left alone, the next launch finishes every download.
    newsstand.clearFaults();
    const auto program = startProgram();
    ASSERT_TRUE(program->waitForFirstScreen());
    keepDownloading(offlineStatuses());
    const QStringList issues = newsstand.issueIds(sample::daily);
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto statuses = offlineStatuses();
            return std::ranges::all_of(issues, [&](const QString& id) { return statuses.value(id) == kCompleted; });
        },
        120))
        << "Statuses: "
        << qPrintable(QString(QJsonDocument(QJsonObject::fromVariantMap([] {
               QVariantMap shown;
               for (auto [id, status] : offlineStatuses().asKeyValueRange())
                   shown[id] = status;
               return shown;
           }()))
                                  .toJson(QJsonDocument::Compact)));
    EXPECT_EQ(program->quit().exitCode, 0);
    expectWhole("the end");
    for (const QString& issueId : issues)
        expectEveryArticleStored(issueId, "the end");

    std::cout << "Kills by aim and by the last request:\n";
    for (auto [stage, count] : stages.asKeyValueRange())
        std::cout << "  " << count << "  " << qPrintable(stage) << "\n";
}

} // namespace
} // namespace lumora
