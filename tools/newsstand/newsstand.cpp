/*
 * Joins the parts of the newsstand behind one class and forwards nearly every call to the part
 * that owns the state. A request goes from the server's thread into `Traffic`, which calls back
 * into `Routes` for the usual answer. The catalogue supplies the contents and the identity service
 * the accounts. `start` must have succeeded before addresses are of use, because the port is
 * settled there.
 */
#include "newsstand/newsstand.h"

#include "newsstand/http/http_server.h"
#include "newsstand/http/traffic.h"
#include "newsstand/identity.h"
#include "newsstand/routes.h"

namespace lumora {

using namespace newsstand;

// The order of the members matters. They are built from top to bottom, and `routes` is handed the
// three above it. The server comes last, so it is destroyed first, while the `traffic` and
// `routes` that its handler uses still exist.
struct Newsstand::Parts {
    NewsstandOptions options;
    Catalogue catalogue{options};
    Identity identity;
    Routes routes{catalogue, identity, options};
    Traffic traffic;
    std::mutex serverMutex;
    HttpServer server{[this](const NewsstandRequest& request) {
        return traffic.handle(request, [&] { return routes.answer(request); });
    }};
};

// Walks down one key per call. `inner` is a copy, so it has to be put back after the change. For
// "a.b.c" the third call sets "c", then the second puts back "b" and the first "a". A key that is
// missing or holds no object becomes an object on the way.
static void setValue(QJsonObject& object, const QStringList& keys, const QJsonValue& value)
{
    if (keys.size() == 1) {
        object.insert(keys.first(), value);
        return;
    }
    QJsonObject inner = object.value(keys.first()).toObject();
    setValue(inner, keys.mid(1), value);
    object.insert(keys.first(), inner);
}

Newsstand::Newsstand(NewsstandOptions options)
    : m_parts(new Parts{std::move(options)})
{
}

// Defined here because the unique_ptr needs the complete `Parts` to delete it.
Newsstand::~Newsstand() { stop(); }

bool Newsstand::start()
{
    const std::scoped_lock lock(m_parts->serverMutex);
    if (m_parts->server.isRunning())
        return true;
    // The port is reserved before the server starts, since with port 0 the real number is known
    // only now and the routes need it for their addresses. A taken port gives 0, and then the
    // server is not started below.
    m_parts->routes.setPort(m_parts->server.reserve(m_parts->options.port));
    // Opened before the server accepts anything, as a request that came while the traffic is
    // closed would skip its delay or hold.
    m_parts->traffic.open();
    return port() != 0 && m_parts->server.start();
}

void Newsstand::stop()
{
    const std::scoped_lock lock(m_parts->serverMutex);
    // Closing the traffic is what wakes the handlers that wait in a Slow or Hold fault, so that
    // the server can finish with them.
    m_parts->server.stop([this] { m_parts->traffic.close(); });
}

// Takes no lock of its own: both calls lock `serverMutex`, which is not recursive, so holding it
// here would deadlock.
bool Newsstand::restart()
{
    stop();
    return start();
}

int Newsstand::port() const { return m_parts->routes.port(); }

QString Newsstand::baseUrl() const { return m_parts->routes.baseUrl(); }

QString Newsstand::url(const QString& path) const { return baseUrl() + path; }

QString Newsstand::configurationUrl() const { return url(sample::configurationPath); }

QString Newsstand::siteUrl() const { return url(sitePath); }

QString Newsstand::gameUrl() const { return url(gamePath); }

QString Newsstand::videoUrl() const { return url(videoPath); }

// The address itself describes the file. For 12 pages, a rotation of 90 and the password "ab", the
// name is the latest daily issue's id followed by "_12p_90_6162.pdf". Hexadecimal keeps special
// characters of the password out of the path, and without a password that last part is left out.
QString Newsstand::pdfUrl(const NewsstandPdf& pdf) const
{
    const QString lock = pdf.password.isEmpty() ? QString() : '_' + QString(pdf.password.toUtf8().toHex());
    return url(QString("/pdf/%1_%2p_%3%4.pdf").arg(latestIssueId()).arg(pdf.pageCount).arg(pdf.rotation).arg(lock));
}

QStringList Newsstand::publicationIds() const
{
    QStringList ids;
    for (const Publication& publication : Catalogue::publications())
        ids << publication.id;
    return ids;
}

QStringList Newsstand::issueIds(const QString& publicationId) const
{
    QStringList ids;
    for (const IssueSummary& issue : m_parts->catalogue.issues(publicationId))
        ids << issue.id;
    return ids;
}

QString Newsstand::latestIssueId(const QString& publicationId) const
{
    return m_parts->catalogue.latestIssueId(publicationId);
}

QList<NewsstandArticle> Newsstand::articles(const QString& issueId) const
{
    const auto issue = m_parts->catalogue.issue(issueId);
    // An unknown issue gives an empty list, the same as an issue without articles.
    if (!issue)
        return {};
    QList<NewsstandArticle> articles;
    for (const Article& article : m_parts->catalogue.articles(*issue)) {
        articles << NewsstandArticle{article.id, article.desk.id, article.story.title, int(article.story.pages.size()),
            1, article.isPaid, article.link.isEmpty() ? QStringList() : QStringList{article.link}};
    }
    return articles;
}

QJsonObject Newsstand::configuration() const { return m_parts->routes.document(sample::configurationPath); }

QJsonObject Newsstand::homeScreens() const { return m_parts->routes.document("/api/v1/homescreens"); }

QJsonObject Newsstand::publication(const QString& publicationId) const
{
    return m_parts->routes.document("/api/v1/publications/" + publicationId);
}

QJsonObject Newsstand::issue(const QString& issueId) const
{
    return m_parts->routes.document("/api/v1/issues/" + issueId);
}

QJsonObject Newsstand::article(const QString& articleId) const
{
    return m_parts->routes.document("/api/v1/articles/" + articleId);
}

QString Newsstand::publishIssue(const QString& publicationId) { return m_parts->catalogue.publishIssue(publicationId); }

void Newsstand::withdrawIssue(const QString& issueId) { m_parts->catalogue.withdrawIssue(issueId); }

void Newsstand::reviseArticle(const QString& articleId, const QString& title)
{
    m_parts->catalogue.reviseArticle(articleId, title);
}

void Newsstand::editDocument(const QString& path, Edit edit) { m_parts->routes.addEdit(path, std::move(edit)); }

void Newsstand::editConfiguration(Edit edit) { editDocument(sample::configurationPath, std::move(edit)); }

void Newsstand::setConfigurationValue(const QString& keyPath, const QJsonValue& value)
{
    // The edit runs later and repeatedly, on other threads, so it keeps its own copies of the key
    // path and the value.
    editConfiguration([=](QJsonObject& configuration) { setValue(configuration, keyPath.split('.'), value); });
}

QString Newsstand::serve(const QString& path, const QByteArray& body, const QString& contentType)
{
    // `Reply::content` tags the bytes, so a client that sends the tag back gets 304 until other
    // bytes are served here.
    m_parts->routes.setFixedReply(path, Reply::content(body, contentType));
    return url(path);
}

void Newsstand::setClockOffset(std::chrono::seconds offset) { m_parts->routes.setClockOffset(offset); }

void Newsstand::setSubscribed(const QString& username, bool isSubscribed)
{
    m_parts->identity.setSubscribed(username, isSubscribed);
}

void Newsstand::revokeTokens() { m_parts->identity.revokeTokens(); }

QStringList Newsstand::issuedTokens() const { return m_parts->identity.issuedTokens(); }

QList<NewsstandRequest> Newsstand::requests(const QString& pattern) const { return m_parts->traffic.requests(pattern); }

// Counts by copying every matching request, so a loop that polls a long log does better with a
// narrow pattern.
int Newsstand::requestCount(const QString& pattern) const { return int(requests(pattern).size()); }

void Newsstand::clearRequests() { m_parts->traffic.clearRequests(); }

void Newsstand::addFault(NewsstandFault fault) { m_parts->traffic.addFault(std::move(fault)); }

void Newsstand::clearFaults() { m_parts->traffic.clearFaults(); }

void Newsstand::releaseHeldRequests() { m_parts->traffic.releaseHeldRequests(); }

} // namespace lumora
