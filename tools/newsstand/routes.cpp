/*
 * Turns a parsed request into a reply for the local newsstand server. The request passes a fixed
 * chain: replies set by hand, addresses that are only acknowledged, the identity service, and
 * then, for GET and HEAD, the clock, the JSON documents and the files. Documents are built anew
 * for every request, so an edit shows at once, while good file replies are kept in a cache. One
 * mutex guards the edits, the fixed replies and the cache; it is held for lookups and inserts, not
 * while a document or file is being made.
 */
#include "newsstand/routes.h"

#include "newsstand/art/layouts.h"
#include "newsstand/files.h"
#include "newsstand/formats/avi.h"
#include "newsstand/formats/pdf.h"
#include "newsstand/formats/zip.h"
#include "newsstand/identity.h"

#include <QDirIterator>
#include <QMessageAuthenticationCode>

namespace lumora::newsstand {

namespace {

// 64 MiB, counted in bytes of reply bodies, since cached() gives each entry its body's size as
// cost.
constexpr qsizetype cacheBytes = 64 << 20;
constexpr int largestPictureSide = 4096;
constexpr int mostPdfPages = 10'000;

// These are read from the app's resources instead of the newsstand's folders, both for /fonts and
// for the fonts bundle.
const QStringList webFonts{
    "CharisSIL-Regular.ttf", "CharisSIL-Italic.ttf", "CharisSIL-Bold.ttf", "Inter-Regular.otf", "Inter-SemiBold.otf"};

QByteArray signingKey(const NewsstandOptions& options)
{
    if (!options.imageSigningKey.isEmpty())
        return options.imageSigningKey;
    return QJsonDocument::fromJson(readFile(appResource("settings.json")))["imageSigningKey"].toString().toUtf8();
}

// The sizes come as captured text. toInt() gives 0 for text that is empty or too large a number,
// and a size with a 0 side is empty, so a pattern that failed to match ends as bad_size too.
// 4096x1 is still drawn; 4097x1 is refused.
Reply jpegReply(const Sheet& sheet, const QString& width, const QString& height)
{
    const QSize size(width.toInt(), height.toInt());
    if (size.isEmpty() || std::max(size.width(), size.height()) > largestPictureSide)
        return Reply::error(400, "bad_size");
    return Reply::content(toJpeg(sheet.render(size)), "image/jpeg");
}

Reply presizedPicture(const QString& name)
{
    // A name such as "abc-12_640x360.jpg" splits into scene "abc", number 12, width 640 and height
    // 360. The pattern takes any lower-case word, so the scene must also be among the known ones.
    static const QRegularExpression pattern(R"(^([a-z]+)-(\d+)_(\d+)x(\d+)\.jpg$)");
    const auto parts = pattern.match(name);
    if (!parts.hasMatch() || !Illustration::scenes().contains(parts.captured(1)))
        return Reply::notFound();
    return jpegReply(
        plainPicture({parts.captured(1), parts.captured(2).toUInt()}), parts.captured(3), parts.captured(4));
}

Reply video()
{
    constexpr QSize size(640, 360);
    constexpr int framesPerSecond = 20;
    constexpr int frameCount = 8 * framesPerSecond;
    QList<QByteArray> frames;
    // 160 frames, each drawn for its place in the film as a fraction from 0 to 159/160; 1 itself
    // is not reached. All of them are held in memory as JPEGs until the file is written.
    for (int frame = 0; frame < frameCount; ++frame)
        frames << toJpeg(videoFrame(double(frame) / frameCount).render(size));
    return Reply::content(writeAvi(frames, size, framesPerSecond), "video/x-msvideo");
}

} // namespace

Routes::Routes(const Catalogue& catalogue, Identity& identity, const NewsstandOptions& options)
    : m_catalogue(catalogue)
    , m_identity(identity)
    , m_imageSigningKey(signingKey(options))
    , m_cache(cacheBytes)
{
}

Reply Routes::answer(const NewsstandRequest& request)
{
    const QString& path = request.path;
    // Comes first so that a fixed reply wins over everything below, whatever the method. The query
    // plays no part in the match. The reply is copied out before the lock ends with this
    // statement.
    if (const std::scoped_lock lock(m_mutex); m_fixedReplies.contains(path))
        return m_fixedReplies[path];

    // The request log is all that becomes of these.
    if (path.startsWith("/api/v1/push/") || path.startsWith("/statistics") || path.startsWith("/crashes"))
        return Reply::uncached({{"received", true}});
    // Stands before the method check, because OAuth clients ask for tokens with POST.
    if (path == "/oauth/token" || path.startsWith("/api/2/"))
        return answerIdentity(request);
    if (request.method != "GET" && request.method != "HEAD")
        return Reply::error(405, "method_not_allowed");
    if (path == "/api/v1/time")
        return time();
    if (path.startsWith("/api/v1/")) {
        const auto found = document(path, request.query.value("formatNames").split(',', Qt::SkipEmptyParts));
        return found.isEmpty() ? Reply::notFound() : Reply::document(found);
    }
    // The key is the whole target and not just the path, since a thumbnail has its size and
    // signature in the query.
    return cached(request.target, [&] { return answerFile(request); });
}

// The path is cut at its last slash: "/api/v1/issues/42" gives the collection "/api/v1/issues" and
// the id "42". The edits run even when nothing was found, so an edit can bring a document into
// being at a path that has none, and one that empties the object makes answer() reply not found.
QJsonObject Routes::document(const QString& path, const QStringList& formatNames) const
{
    const Documents documents(m_catalogue, baseUrl(), formatNames);
    const QString collection = path.section('/', 0, -2);
    const QString id = path.section('/', -1);

    QJsonObject found;
    if (path == sample::configurationPath)
        found = QJsonDocument::fromJson(documents.filledFile("configuration.json")).object();
    else if (path == "/api/v1/homescreens")
        found = QJsonDocument::fromJson(documents.filledFile("homescreens.json")).object();
    else if (collection == "/api/v1/publications")
        found = documents.publication(id);
    else if (collection == "/api/v1/issues")
        found = documents.issue(id);
    else if (collection == "/api/v1/articles")
        found = documents.article(id);

    // The edits are copied under the lock and run after it is released. The mutex is not
    // recursive, so an edit that called back into addEdit() or document() would otherwise hang.
    std::unique_lock lock(m_mutex);
    const auto edits = m_edits.value(path);
    lock.unlock();
    for (const auto& edit : edits)
        edit(found);
    return found;
}

Reply Routes::answerIdentity(const NewsstandRequest& request)
{
    static const QRegularExpression productPath("^/api/2/user/([^/]+)/product/([^/]+)$");
    if (request.path == "/oauth/token") {
        // Read straight from the file and not through document(), so edits made to the
        // configuration do not reach the token request.
        const auto configuration = QJsonDocument::fromJson(readFile(ownFile("configuration.json")));
        return m_identity.grantToken(request, configuration["plugins"]["quor"].toObject());
    }
    if (request.path == "/api/2/me")
        return m_identity.user(request);
    if (request.path == "/api/2/logout")
        return m_identity.logOut(request);
    if (request.path == "/api/2/terms")
        return terms();
    if (const auto ids = productPath.match(request.path); ids.hasMatch())
        return m_identity.productAccess(request, ids.captured(1), ids.captured(2));
    return Reply::notFound();
}

Reply Routes::answerFile(const NewsstandRequest& request) const
{
    const QString path = request.path == "/" ? sitePath : request.path;
    const QString folder = path.section('/', 0, -2);
    const QString name = path.section('/', -1);

    if (folder == "/thumbnails")
        return thumbnail(request);
    if (folder == "/pictures" || folder == "/assets/pictures")
        return presizedPicture(name);
    // Any name gets an answer here. Percent-encoding turns "*" into "%2A", so a name cannot end
    // the comment it is written into.
    if (folder == "/assets/extra")
        return Reply::content("/* " + name.toUtf8().toPercentEncoding() + " */\n", contentTypeOfFile(name));
    if (folder == "/bundles" && name.endsWith(".zip"))
        return bundle(name.chopped(4));
    if (folder == "/pdf")
        return pdf(request);
    if (path == videoPath)
        return video();

    // The app answers these two folders from its bundles, but a browser has none.
    if (folder == "/fonts" && webFonts.contains(name))
        return Reply::content(readFile(appResource(name)), contentTypeOfFile(name));
    // The path keeps its own "/fonts", so "/fonts/a.css" is read from bundles/fonts/fonts/a.css.
    // The zip made by bundle() has the same file as fonts/a.css.
    if (folder == "/fonts")
        return webFile("bundles/fonts" + path);
    if (folder == "/scripts")
        return webFile("shared" + path);

    // Only whole folder names are taken, so no address can climb out of the newsstand's files.
    // A shared address has no query: the measurement pixel carries it unescaped, and the server refuses a second "?".
    if (folder == "/site/artikkel")
        return webFile("public/site/artikkel.html");
    if (folder == "/site" || folder == "/game" || folder == "/assets/styles")
        return webFile("public" + path);
    return Reply::notFound();
}

// The reply is made without the lock, so a slow PDF does not hold up other requests. Two threads
// that miss at the same time both make it, and the later insert replaces the earlier. Errors are
// not kept and are worked out again each time.
Reply Routes::cached(const QString& key, const std::function<Reply()>& make)
{
    // The copy has to be made while the lock is held, as an insert from another thread may throw
    // the entry out and delete it.
    if (const std::scoped_lock lock(m_mutex); const Reply* known = m_cache.object(key))
        return *known;
    const Reply reply = make();
    if (reply.status == 200) {
        const std::scoped_lock lock(m_mutex);
        // The cache owns the new copy and deletes it at once if its body alone exceeds the limit.
        // That is why the local reply is returned and not the cached one.
        m_cache.insert(key, new Reply(reply), reply.body.size());
    }
    return reply;
}

Reply Routes::time() const
{
    // The offset moves only this answer; the machine's clock stays as it is.
    const auto now = QDateTime::currentDateTimeUtc().addSecs(m_clockOffset.load().count());
    return {200, "text/plain; charset=utf-8", now.toString(Qt::ISODate).toUtf8()};
}

Reply Routes::terms() const
{
    const QString html = QString::fromUtf8(webFile("public/site/vilkar.html").body);
    return Reply::document({{"data", QJsonObject{{"url", baseUrl() + "/site/vilkar.html"}, {"terms", html}}}});
}

Reply Routes::webFile(const QString& name) const
{
    // isFile() also turns away folders: "/site/" has an empty name and would otherwise lead to the
    // folder public/site.
    if (!QFileInfo(ownFile(name)).isFile())
        return Reply::notFound();
    return Reply::content(Documents(m_catalogue, baseUrl()).filledFile(name), contentTypeOfFile(name));
}

Reply Routes::bundle(const QString& name) const
{
    // The name is compared with the folders that are really there, so "." and ".." match nothing.
    if (!QDir(ownFile("bundles")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(name))
        return Reply::notFound();

    // Sorted by name, so the order does not depend on how the disk lists the files. A file added
    // later under the same name replaces the earlier one.
    QMap<QString, QByteArray> files;
    const auto addFolder = [&](const QString& folder) {
        for (QDirIterator found(ownFile(folder), QDir::Files, QDirIterator::Subdirectories); found.hasNext();) {
            // Paths are relative to the added folder: both shared/scripts/a.js and
            // bundles/x/scripts/a.js become scripts/a.js in the zip.
            const QString file = QDir(ownFile(folder)).relativeFilePath(found.next());
            files[file] = webFile(folder + '/' + file).body;
        }
    };
    addFolder("bundles/" + name);
    if (name == "fonts") {
        for (const QString& font : webFonts)
            files["fonts/" + font] = readFile(appResource(font));
    } else {
        addFolder("shared");
    }
    return Reply::content(writeZip(files), "application/zip");
}

Reply Routes::thumbnail(const NewsstandRequest& request) const
{
    static const QRegularExpression transformation(R"(^thumbnail:width=(\d+),height=(\d+),fit=outbound$)");
    static const QRegularExpression fileName(R"(^/thumbnails/([a-z]+)_([^_]+)(?:_\d+)?\.jpg$)");

    // The address is signed as the client wrote it, before any escaping.
    const QString asked = request.query.value("t[]");
    const QString signedText = "http://" + request.headers.value("host") + request.path + "?t[]=" + asked;
    const auto signature
        = QMessageAuthenticationCode::hash(signedText.toUtf8(), m_imageSigningKey, QCryptographicHash::Sha256);
    // toHex() writes lower-case digits, so the token must be in lower case as well.
    if (request.query.value("accessToken").toUtf8() != signature.toHex())
        return Reply::error(403, "bad_signature");

    // Neither match is checked here: a size that does not fit the pattern becomes bad_size in
    // jpegReply(), and a name that does not fit has an empty kind and ends as not found. For
    // "cover_12_3.jpg" the kind is "cover" and the id "12"; the last number is ignored.
    const auto size = transformation.match(asked);
    const auto name = fileName.match(request.path);
    const QString kind = name.captured(1);
    const auto reply = [&](const Sheet& sheet) { return jpegReply(sheet, size.captured(1), size.captured(2)); };
    if (const auto issue = m_catalogue.issue(name.captured(2)); issue && (kind == "cover" || kind == "paper"))
        return reply(frontPage(m_catalogue, *issue, kind == "cover" ? screenSize : paperSize));
    if (const auto article = m_catalogue.article(name.captured(2)); article && kind == "page")
        return reply(articleScreenshot(*article));
    else if (article && kind == "section")
        return reply(sectionCover(*article));
    return Reply::notFound();
}

Reply Routes::pdf(const NewsstandRequest& request) const
{
    // The options are in the file's name because the app names its copy after that.
    static const QRegularExpression fileName(R"(^/pdf/([^_]+)_(\d+)p_(0|90|180|270)(?:_([0-9a-f]+))?\.pdf$)");
    // "12_40p_90.pdf" is issue 12 with 40 pages turned by 90 degrees. A fourth part is the
    // password as hexadecimal UTF-8, so "6162" means "ab". Without a match, or with a number too
    // large for an int, the page count is 0 and the reply is not found.
    const auto name = fileName.match(request.path);
    const auto issue = m_catalogue.issue(name.captured(1));
    const NewsstandPdf options{name.captured(2).toInt(), name.captured(3).toInt(),
        QString::fromUtf8(QByteArray::fromHex(name.captured(4).toLatin1()))};
    if (!issue || options.pageCount < 1 || options.pageCount > mostPdfPages)
        return Reply::notFound();

    PdfWriter writer(options.password);
    const int front = writer.addSheet(frontPage(m_catalogue, *issue, paperSize));
    writer.addPage(paperSize, options.rotation, {front});
    // A longer edition than the issue can fill repeats its articles, under new page numbers.
    QHash<int, int> sheets;
    for (int number = 2; number <= options.pageCount; ++number) {
        // Page 1 is the front, so articles start at page 2. With three articles, pages 2, 3 and 4
        // show numbers 0, 1 and 2, and page 5 shows 0 again. An article's sheet is added once and
        // shared by its repeats; only the page number is a new sheet each time.
        const int index = (number - 2) % issue->articleCount;
        if (!sheets.contains(index))
            sheets[index] = writer.addSheet(printedArticle(m_catalogue.article(*issue, index)));
        writer.addPage(paperSize, options.rotation, {sheets[index], writer.addSheet(pageNumber(number))});
    }
    return Reply::content(writer.finish(), "application/pdf");
}

// Edits for one path add up and run in the order they were added. They concern JSON documents
// only.
void Routes::addEdit(const QString& path, Newsstand::Edit edit)
{
    const std::scoped_lock lock(m_mutex);
    m_edits[path] << std::move(edit);
}

// A later reply for the same path replaces the earlier one. document() does not look at these.
void Routes::setFixedReply(const QString& path, const Reply& reply)
{
    const std::scoped_lock lock(m_mutex);
    m_fixedReplies[path] = reply;
}

} // namespace lumora::newsstand
