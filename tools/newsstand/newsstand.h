// The sample publisher's server: everything that the app fetches, on a loopback port. docs/server.md has the formats.
//
// It runs on threads of its own and needs neither an event loop nor a display. Every call is safe from any thread.
// Nothing is made before it is asked for, so a test can afford a newsstand of its own.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace lumora {

// The names that the sample paper uses.
namespace sample {

// The publications, with their kind of contents and their horizontal/vertical navigation.
inline const QString daily = QStringLiteral("daily"); // vertical cards; foldAllPages/disabled; downloads itself
inline const QString weekend = QStringLiteral("weekend"); // horizontal screenshots; flat/flat; downloads itself
inline const QString latest = QStringLiteral("latest"); // several issues of cards; flat/disabled
inline const QString sport = QStringLiteral("sport"); // vertical cards; foldSubpages/disabled
inline const QString culture = QStringLiteral("culture"); // horizontal screenshots; cubic/cards
inline const QString food = QStringLiteral("food"); // vertical cards; flat/fan
inline const QString travel = QStringLiteral("travel"); // vertical cards; scale/cubic

// The two accounts. Only the subscriber holds `product`, which the paid articles ask for.
inline const QString subscriber = QStringLiteral("kari@example.no");
inline const QString subscriberPassword = QStringLiteral("morgenkaffe");
inline const QString nonSubscriber = QStringLiteral("ola@example.no");
inline const QString nonSubscriberPassword = QStringLiteral("kveldsmat");
inline const QString product = QStringLiteral("lumora-pluss");

inline const QString configurationPath = QStringLiteral("/api/v1/app/configurations/config_lumora_v4");

} // namespace sample

struct NewsstandOptions {
    int port = 0; // 0 picks a free one.
    quint32 seed = 1; // The same seed and day give the same content.
    QDate today; // The date of the newest issues; the current date when left out.
    int issueCount = 14; // Of each publication.
    int articleCount = 0; // Of each issue; 0 leaves it to the publication, which has from 6 to about 20.
    int extraAssetCount = 0; // Small, distinct assets added to each issue, spread over its articles.
    QByteArray imageSigningKey; // "imageSigningKey" of the app's settings.json when left out.
};

struct NewsstandRequest {
    QString method;
    QString path; // Decoded, without the query.
    QString target; // The path and the query as they were sent.
    QMap<QString, QString> query; // Decoded.
    QMap<QString, QString> headers; // The names are in lower case.
    QByteArray body;
    int status = 0; // What was answered; 0 while the request is still delayed or held.
};

// Makes chosen requests go wrong: `newsstand.addFault({.pattern = "/issues/", .kind = Kind::ServerError, .times = 2})`.
struct NewsstandFault {
    enum class Kind {
        Slow, // Answers as usual, after `delay`.
        Hold, // Answers as usual, once releaseHeldRequests() or clearFaults() is called.
        CutOff, // Announces the whole body, sends half of it and closes the connection.
        NotFound, // 404.
        ServerError, // 500.
        Garbage, // 200, with bytes that are neither JSON, a picture nor a zip archive.
    };

    QString pattern; // A regular expression, looked for in the request's target. An empty one matches all.
    Kind kind = Kind::ServerError;
    int times = -1; // How many requests it hits; -1 is all of them.
    std::chrono::milliseconds delay{500};
};

struct NewsstandArticle {
    QString id;
    QString sectionId;
    QString title;
    int tabletPages = 0;
    int phonePages = 0;
    bool isPaid = false;
    // What the article links to, of "site", "video", "game" and "article".
    QStringList links;
};

struct NewsstandPdf {
    int pageCount = 12;
    int rotation = 0; // 0, 90, 180 or 270 degrees.
    QString password; // Encrypted when not empty.
};

// Paths:
//   /api/v1/publications/<id>   /api/v1/issues/<id>   /api/v1/articles/<id>   /api/v1/homescreens   /api/v1/time
//   /api/v1/push/<os>/<token>   /bundles/<name>.zip   /assets/...   /pictures/... (presized)   /thumbnails/... (signed)
//   /oauth/token   /api/2/...   /statistics/...   /crashes/...   /site/...   /game/...   /video/...   /pdf/...
class Newsstand final {
public:
    explicit Newsstand(NewsstandOptions options = {});
    ~Newsstand();

    // Listens when this returns true; false means that the port is taken. After stop() it starts again on the same
    // port and with the same content, which is how a test goes offline and comes back.
    bool start();
    void stop();
    bool restart();

    // These, and all that holds an address, are known from the first start().
    int port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    QString url(const QString& path) const;
    QString configurationUrl() const;
    QString siteUrl() const;
    QString gameUrl() const;
    QString videoUrl() const;
    QString pdfUrl(const NewsstandPdf& pdf = {}) const;

    // What is on sale.
    QStringList publicationIds() const;
    QStringList issueIds(const QString& publicationId = sample::daily) const; // Newest first.
    QString latestIssueId(const QString& publicationId = sample::daily) const;
    QList<NewsstandArticle> articles(const QString& issueId) const; // In reading order; the first is always free.

    // The documents as they are served; empty for an unknown id.
    QJsonObject configuration() const;
    QJsonObject homeScreens() const;
    QJsonObject publication(const QString& publicationId) const;
    QJsonObject issue(const QString& issueId) const;
    QJsonObject article(const QString& articleId) const;

    // Adds an issue that is newer than all others, and returns its id.
    QString publishIssue(const QString& publicationId = sample::daily);
    // Takes the issue off its publication's list; it is 404 from then on.
    void withdrawIssue(const QString& issueId);
    // Gives the article a new title and a later "updated", in its issue too.
    void reviseArticle(const QString& articleId, const QString& title);

    // Changes the document at `path` from now on, and with it the entity tag. Edits apply in order, at every request
    // and on the server's threads, so they capture by value.
    using Edit = std::function<void(QJsonObject&)>;
    void editDocument(const QString& path, Edit edit);
    void editConfiguration(Edit edit);
    // Sets one value, such as "applicationUpdates.minimum.versionString". An undefined value removes the key.
    void setConfigurationValue(const QString& keyPath, const QJsonValue& value);
    // Answers `path` with these bytes, whether or not the newsstand has something there. Returns the address.
    QString serve(const QString& path, const QByteArray& body, const QString& contentType = "application/json");
    // How far the server's clock is ahead of this machine's.
    void setClockOffset(std::chrono::seconds offset);

    // The identity service.
    void setSubscribed(const QString& username, bool isSubscribed);
    void revokeTokens();
    QStringList issuedTokens() const; // All that were ever given out.

    // The requests whose target holds the regular expression, oldest first. Each is logged before it is answered.
    QList<NewsstandRequest> requests(const QString& pattern = {}) const;
    int requestCount(const QString& pattern = {}) const;
    void clearRequests();

    // The first fault that matches a request decides its fate.
    void addFault(NewsstandFault fault);
    void clearFaults();
    // Lets go of the requests that are held now. The fault stays for later ones.
    void releaseHeldRequests();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace lumora
