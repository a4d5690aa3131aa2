/*
 * Runs the two compared programs as child processes and measures them from outside. A question
 * goes to a child's standard input as one line of JSON, and the "result" of the line that comes
 * back is the answer. The constructors of App and BareReader ask "start" before they return, so a
 * finished object is ready for other questions. Memory and processor time are summed from /proc
 * over the child and its descendants, which are looked up anew for each reading. The articles come
 * from a single newsstand, made at first use.
 */
#include "reader/programs.h"

#include "core/model/article.h"
#include "newsstand/newsstand.h"
#include "platform/base/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>

#include <unistd.h>

namespace lumora {
namespace {

// Longer than a program waits for anything itself, so that it can say what it waited for.
constexpr int kAnswerMilliseconds = 150'000;

// A process can end between being listed and being read. Its file then gives an empty array, which
// the sums below count as zero.
QByteArray processFile(const QString& process, const char* name)
{
    QFile file("/proc/" + process + '/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fields that follow the program's name.
enum StatusField { Parent = 1, UserTicks = 11, SystemTicks = 12 };

QByteArrayList statusOf(const QString& process)
{
    const QByteArray status = processFile(process, "stat");
    // The name stands in parentheses and may hold spaces or parentheses itself, so the cut is made
    // after the last one. From "12 (a b) S 7" this leaves "S" at 0 and the parent, "7", at 1.
    return status.mid(status.lastIndexOf(')') + 2).split(' ');
}

QStringList processAndDescendants(qint64 process)
{
    QMultiHash<QString, QString> children;
    for (const QString& each : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs))
        children.insert(statusOf(each).value(Parent), each);
    QStringList family{QString::number(process)};
    // The list grows while it is walked, which brings in grandchildren too. An iterator would not
    // survive the appending, an index does.
    for (qsizetype index = 0; index < family.size(); ++index)
        family += children.values(family[index]);
    return family;
}

} // namespace

Newsstand& newsstand()
{
    // Lives until the process ends. If the start throws, the static stays unset and the next call
    // tries again.
    static Newsstand* const running = [] {
        auto* made = new Newsstand({.articleCount = 150});
        if (!made->start())
            throw std::runtime_error("The newsstand did not start");
        made->editConfiguration([](QJsonObject& configuration) {
            // Replacing in the text reaches the flag however deeply it is nested. The pattern has
            // no space after the colon, so the text must be compact.
            QByteArray text = QJsonDocument(configuration).toJson(QJsonDocument::Compact);
            text.replace(R"("autoDownloadAllowed":true)", R"("autoDownloadAllowed":false)");
            configuration = QJsonDocument::fromJson(text).object();
        });
        return made;
    }();
    return *running;
}

QString articleId(const QString& publicationId, int article)
{
    return newsstand().articles(newsstand().latestIssueId(publicationId)).at(article).id;
}

QJsonArray pagesFrom(const QString& publicationId, int article, int count)
{
    QJsonArray pages;
    for (const NewsstandArticle& each : newsstand().articles(newsstand().latestIssueId(publicationId)).mid(article)) {
        const auto format
            = JsonMapper::build<QELArticle>(newsstand().article(each.id))->articleFormatByName("ipad_landscape");
        for (const QString& page : format->rawPageStrings) {
            pages += QJsonObject{
                {"json", QJsonDocument::fromJson(page.toUtf8()).object()}, {"assetsBaseUrl", format->assetsBaseUrl}};
            if (pages.size() == count)
                return pages;
        }
    }
    // A short list would not do, because turnPages() indexes up to the last page it asked for.
    throw std::runtime_error("The issue has too few pages");
}

void Program::start(const QString& name, const QStringList& arguments)
{
    // Nothing is to reach the user's keyring.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    m_process.setProcessEnvironment(environment);
    // Does not wait. A program that fails to start is noticed by the first ask().
    m_process.start(QCoreApplication::applicationDirPath() + '/' + name, arguments);
}

Program::~Program()
{
    m_process.closeWriteChannel();
    // The end of its input tells the child to finish. QProcess waits 30 seconds by default, and
    // its destructor kills what still runs.
    m_process.waitForFinished();
}

QJsonValue Program::ask(const QString& what, QJsonObject arguments)
{
    arguments["do"] = what;
    m_process.write(QJsonDocument(arguments).toJson(QJsonDocument::Compact) + '\n');
    // An answer may arrive in pieces, so the loop goes on until a whole line is there. The time
    // limit starts again with each piece.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kAnswerMilliseconds)) {
            const QString lastWords = m_process.readAllStandardError().right(300).simplified();
            throw std::runtime_error(("No answer to " + what + ": " + lastWords).toStdString());
        }
    }
    return QJsonDocument::fromJson(m_process.readLine()).object().value("result");
}

double Program::megabytes() const
{
    double kilobytes = 0;
    for (const QString& process : processAndDescendants(m_process.processId())) {
        // The number follows the word "Pss:", in kilobytes: "Pss: 2048 kB" adds 2048, or 2
        // megabytes in the result.
        const QByteArrayList words = processFile(process, "smaps_rollup").simplified().split(' ');
        kilobytes += words.value(words.indexOf("Pss:") + 1).toDouble();
    }
    return kilobytes / 1024;
}

double Program::processorSeconds() const
{
    double ticks = 0;
    for (const QString& process : processAndDescendants(m_process.processId())) {
        const QByteArrayList status = statusOf(process);
        ticks += status.value(UserTicks).toDouble() + status.value(SystemTicks).toDouble();
    }
    // At 100 ticks a second, 250 ticks are 2.5 seconds.
    return ticks / double(sysconf(_SC_CLK_TCK));
}

App::App()
{
    const QString home = temporaryFolder() + "/app";
    QDir(home).removeRecursively();
    start("driven_app", {home, newsstand().baseUrl()});
    m_rendererUrl
        = ask("start", {{"username", sample::subscriber}, {"password", sample::subscriberPassword}}).toString();
}

double App::open(const QString& publicationId, int article)
{
    return ask("open",
        {{"publication", publicationId}, {"issue", newsstand().latestIssueId(publicationId)},
            {"article", articleId(publicationId, article)}})
        .toDouble();
}

BareReader::BareReader(const QString& rendererUrl)
{
    start("bare_reader", {rendererUrl});
    ask("start");
}

} // namespace lumora
