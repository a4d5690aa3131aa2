// What the newsstand serves: documents that agree with each other, and files that their readers can open.
#include "wire_test_fixture.h"

#include <QMessageAuthenticationCode>
#include <QPdfDocument>
#include <QTemporaryFile>

#include <minizip/unzip.h>

namespace lumora {
namespace {

// The token is a hex HMAC-SHA256 over the whole address before it, query included. For 64 x 48 the
// signed text ends in "width=64,height=48,fit=outbound", so a change to either number makes the
// token wrong.
QString thumbnailUrl(const QJsonValue& image, QSize size, const QByteArray& key = "key")
{
    const QString text = image["baseUrl"].toString() + image["identifier"].toString()
        + QString(".jpg?t[]=thumbnail:width=%1,height=%2,fit=outbound").arg(size.width()).arg(size.height());
    return text
        + "&accessToken=" + QMessageAuthenticationCode::hash(text.toUtf8(), key, QCryptographicHash::Sha256).toHex();
}

// A body that is no picture gives a null image, whose size of 0 x 0 fails the comparisons made
// with it.
QImage picture(const QString& address) { return QImage::fromData(fetch(address).body); }

// The files whose checksums hold.
QMap<QString, QByteArray> unzip(const QByteArray& bytes)
{
    QTemporaryFile file;
    // The flush matters: minizip opens the file by its name and sees only what has reached it.
    EXPECT_TRUE(file.open() && file.write(bytes) > 0 && file.flush());
    QMap<QString, QByteArray> files;
    const unzFile archive = unzOpen(qPrintable(file.fileName()));
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        unz_file_info info;
        char name[256];
        unzGetCurrentFileInfo(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        QByteArray content(qsizetype(info.uncompressed_size), 0);
        unzOpenCurrentFile(archive);
        const bool isWhole = unzReadCurrentFile(archive, content.data(), content.size()) == content.size();
        // The checksum is compared on closing, and only if the file was read to its end, so both
        // conditions are needed. A damaged file is left out of the result.
        if (unzCloseCurrentFile(archive) == UNZ_OK && isWhole)
            files[name] = content;
    }
    unzClose(archive);
    return files;
}

// Compares the article with its summary in the issue, and fetches the pictures and stylesheets it
// names. The ASSERT leaves only this function, so the caller still goes on to the next article.
void expectWholeArticle(const QJsonValue& summary, const QJsonValue& article)
{
    for (const char* name : {"ipad_landscape", "iphone"}) {
        const QJsonValue format = article["formats"][name];
        const QJsonArray pages = format["pages"].toArray();
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(summary["formats"][name]["numberOfPages"].toInt(), pages.size());
        EXPECT_EQ(summary["formats"][name]["updated"], format["updated"]);
        for (const QJsonValue& page : pages) {
            const QString address = page["assets"]["images"][0]["urls"]["1x"].toString();
            // The size is part of the address, so a small picture can be asked for:
            // "fjord-1_1024x768.jpg" becomes "fjord-1_32x18.jpg". The replacement works on a copy,
            // as the message needs the original address.
            EXPECT_EQ(picture(QString(address).replace(QRegularExpression(R"(_\d+x\d+)"), "_32x18")).width(), 32)
                << qPrintable(address);
            for (const QJsonValue& sheet : page["assets"]["stylesheets"].toArray())
                EXPECT_EQ(fetch(format["service"]["assetsBaseUrl"].toString() + sheet.toString()).status, 200);
        }
    }
    EXPECT_EQ(summary["access"], article["access"]);
    EXPECT_FALSE(QJsonDocument(article.toObject()).toJson().contains("{sted}"));
}

TEST_F(NewsstandWireTest, EveryConfiguredPublicationLeadsToWholeAndDistinctArticles)
{
    const QJsonObject custom = get(sample::configurationPath)["publications"]["custom"].toObject();
    ASSERT_THAT(custom.keys(), testing::UnorderedElementsAreArray(m_newsstand.publicationIds()));

    for (const QString& id : custom.keys()) {
        const QJsonValue listed = get("/api/v1/publications/" + id)["issues"][0];
        const QJsonArray summaries = fetch(listed["url"].toString())["articles"].toArray();
        // A missing count becomes -1, which no size equals. With the usual default of 0, it would
        // agree with an empty list.
        ASSERT_EQ(summaries.size(), listed["numArticles"].toInt(-1)) << qPrintable(id);
        QSet<QString> excerpts;
        for (const QJsonValue& summary : summaries) {
            // Names the article in failures that are reported from inside the helper.
            SCOPED_TRACE(qPrintable(summary["articleId"].toString()));
            const Answer article = get("/api/v1/articles/" + summary["articleId"].toString());
            expectWholeArticle(summary, QJsonDocument::fromJson(article.body).object());
            excerpts << summary["formats"]["iphone"]["excerpt"].toString();
        }
        // The set drops repeats, so the sizes agree only if no two articles share an excerpt.
        EXPECT_EQ(excerpts.size(), summaries.size()) << qPrintable(id);
    }
}

TEST_F(NewsstandWireTest, EveryDailyIssueHasEachKindOfArticle)
{
    EXPECT_EQ(m_newsstand.latestIssueId(), "daily-20240306");
    for (const QString& id : m_newsstand.issueIds()) {
        // Paid or not, and one tablet page or several, make two times two combinations. Four
        // entries in the set mean that the issue has them all.
        std::set<std::pair<bool, bool>> kinds;
        QStringList links;
        for (const auto& article : m_newsstand.articles(id)) {
            kinds.insert({article.isPaid, article.tabletPages > 1});
            links << article.links;
        }
        EXPECT_EQ(kinds.size(), 4u);
        // The matcher counts as well: each kind of link occurs exactly once in the whole issue.
        EXPECT_THAT(links, testing::UnorderedElementsAre("article", "site", "video", "game"));
    }
}

TEST_F(NewsstandWireTest, GivesOnlyTheFormatsAskedForWithSoftHyphensInTheText)
{
    // The query also holds an empty part and an articleId that disagrees with the path. Neither
    // may get in the way of formatNames.
    const QJsonValue formats = get("/api/v1/articles/daily-20240306-1?&formatNames=iphone&articleId=x")["formats"];
    EXPECT_EQ(formats.toObject().keys(), QStringList{"iphone"});
    // 0xad is the soft hyphen, which marks where a word may break. The body text has them, the
    // title must not.
    EXPECT_TRUE(formats["iphone"]["pages"][0]["body"][1]["text"].toString().contains(QChar(0xad)));
    EXPECT_FALSE(formats["iphone"]["title"].toString().contains(QChar(0xad)));
}

TEST_F(NewsstandWireTest, UnknownThingsAndPathsThatClimbAreNotFound)
{
    // Article numbers start at 1, so 0 is unknown. The climbing paths come with plain slashes and
    // with %2f, the encoded slash, and "...zip" is the name ".." with ".zip" after it.
    for (const char* path : {"/api/v1/publications/x", "/api/v1/issues/daily-20240307", "/api/v1/issues/daily-20240221",
             "/api/v1/issues/weekend-20240305", "/api/v1/issues/daily-20240306x1", "/api/v1/articles/daily-20240306-0",
             "/api/v1/articles/daily-20240306-999", "/site/../../configuration.json", "/site/..",
             "/site/..%2f..%2fconfiguration.json", "/bundles/...zip", "/pictures/x-1_10x10.jpg", "/pdf/x.pdf"})
        EXPECT_EQ(get(path).status, 404) << path;
    // A picture that exists, in a size beyond what is served, is a bad request and not a missing
    // page.
    EXPECT_EQ(get("/pictures/fjord-1_99999x99999.jpg").status, 400);
}

TEST(Newsstand, TheSeedDecidesTheContent)
{
    // Each call builds a new newsstand. The date is fixed, so the seed is all that differs between
    // them.
    const auto issue
        = [](quint32 seed) { return Newsstand({.seed = seed, .today = QDate(2024, 3, 6)}).issue("daily-20240306"); };
    EXPECT_EQ(issue(7), issue(7));
    EXPECT_NE(issue(7), issue(8));
}

TEST(Newsstand, ComesInAnySize)
{
    const Newsstand large({.issueCount = 1000, .articleCount = 150, .extraAssetCount = 1000});
    EXPECT_EQ(large.publication(sample::daily)["issues"].toArray().size(), 1000);

    const QJsonValue oldest = large.issue(large.issueIds().last());
    // A sheet counts once, however many articles name it. To reach 1000, every extra asset must be
    // used somewhere in this one issue.
    QSet<QString> extras;
    int articleCount = 0;
    for (const QJsonValue& section : oldest["sections"].toArray()) {
        for (const QJsonValue& item : section["items"].toArray()) {
            ++articleCount;
            const QJsonValue article = large.article(item["id"].toString());
            for (const QJsonValue& sheet : article["formats"]["iphone"]["assets"]["stylesheets"].toArray()) {
                if (sheet.toString().startsWith("extra/"))
                    extras << sheet.toString();
            }
        }
    }
    EXPECT_EQ(articleCount, 150);
    EXPECT_EQ(extras.size(), 1000);

    // The smallest newsstand: its single article must give one section, with no empty ones beside
    // it.
    const Newsstand tiny({.issueCount = 1, .articleCount = 1});
    EXPECT_EQ(tiny.issue(tiny.latestIssueId())["sections"].toArray().size(), 1);
}

TEST_F(NewsstandWireTest, ThumbnailsHaveTheAskedSizeAndNeedTheRightSignature)
{
    const QJsonValue issue = m_newsstand.issue(m_newsstand.latestIssueId());
    const QJsonValue formats = issue["articles"][0]["formats"];
    for (const QJsonValue& image :
        {issue["cover"], formats["iphone"]["coverImage"], formats["section_cover"]["coverImage"]})
        EXPECT_EQ(picture(thumbnailUrl(image, {301, 200})).size(), QSize(301, 200));

    const QString address = thumbnailUrl(issue["cover"], {64, 48});
    // "%5B%5D" is the encoded form of "[]". The signature was made over the plain form and must
    // still hold.
    EXPECT_EQ(fetch(QString(address).replace("[]", "%5B%5D")).status, 200);
    EXPECT_EQ(fetch(QString(address).replace("width=64", "width=65")).status, 403);
    // Keeps only what comes before the first "&", which takes the token away.
    EXPECT_EQ(fetch(address.section('&', 0, 0)).status, 403);
    EXPECT_EQ(fetch(thumbnailUrl(issue["cover"], {64, 48}, "another key")).status, 403);
}

TEST_F(NewsstandWireTest, BundlesUnzipAndMapOnlyAddressesThatTheServerAnswersAlike)
{
    const QJsonObject required = get(sample::configurationPath)["zipResources"]["required"].toObject();
    ASSERT_EQ(required.keys(), (QStringList{"fonts", "integration", "paywall"}));
    for (const QString& name : required.keys()) {
        const auto files = unzip(fetch(required[name].toString()).body);
        // The fonts bundle is the only one without a page of its own.
        EXPECT_EQ(files.contains("index.html"), name != "fonts");
        const QJsonValue mapping = QJsonDocument::fromJson(files["mapping.json"]).object();
        int mappedCount = 0;
        for (const QString& path : files.keys()) {
            // The mapping leads from a folder in the bundle to address prefixes. For
            // "css/main.css" it looks up "css" and fetches each prefix followed by "/main.css".
            // Files in folders without a mapping are passed over.
            for (const QJsonValue& prefix : mapping[path.section('/', 0, -2)].toArray()) {
                ++mappedCount;
                EXPECT_TRUE(fetch(prefix.toString() + '/' + path.section('/', -1)).body == files[path])
                    << qPrintable(path);
            }
        }
        // Without this, a bundle with a missing or empty mapping would pass, as nothing would be
        // compared.
        EXPECT_GT(mappedCount, 0) << qPrintable(name);
    }
}

TEST_F(NewsstandWireTest, PdfEditionsOpenPlainTurnedAndWithTheirPassword)
{
    for (const NewsstandPdf& pdf : {NewsstandPdf{1}, NewsstandPdf{40, 90}, NewsstandPdf{3, 0, "hemmelig"}}) {
        const QByteArray bytes = fetch(m_newsstand.pdfUrl(pdf)).body;
        QTemporaryFile file;
        ASSERT_TRUE(file.open() && file.write(bytes) > 0 && file.flush());
        // An encrypted PDF has to name its encryption dictionary under this key, so it tells
        // whether the password was really applied.
        EXPECT_EQ(bytes.contains("/Encrypt"), !pdf.password.isEmpty());
        QPdfDocument document;
        // Has to come before load(), which needs the password to open the file.
        document.setPassword(pdf.password);
        ASSERT_EQ(document.load(file.fileName()), QPdfDocument::Error::None);
        EXPECT_EQ(document.pageCount(), pdf.pageCount);
        // A quarter turn swaps the sides: 768 x 1024 becomes 1024 x 768.
        EXPECT_EQ(document.pagePointSize(0), pdf.rotation ? QSizeF(1024, 768) : QSizeF(768, 1024));
        // A blank page would come out all gray, so some color proves that the page has content.
        // The tiny size keeps 40 pages quick.
        for (int page = 0; page < pdf.pageCount; ++page)
            EXPECT_FALSE(document.render(page, {30, 40}).allGray()) << page;
    }
}

} // namespace
} // namespace lumora
