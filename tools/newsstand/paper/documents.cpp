/*
 * Turns catalogue entries into JSON at three depths: a publication lists its issues, an issue adds
 * sections and a summary of each article, and an article holds its content for each format. Shared
 * helpers supply titles, times and format names, so the documents agree with each other. The
 * summaries also announce page and asset counts, which must follow what format() and page() build.
 * Nothing is cached: each document asks the catalogue afresh, and an unknown id gives an empty
 * object.
 */
#include "newsstand/paper/documents.h"

#include "newsstand/art/layouts.h"
#include "newsstand/files.h"
#include "newsstand/paper/soft_hyphens.h"

namespace lumora::newsstand {

namespace {

const QString tabletFormat = QStringLiteral("ipad_landscape");
const QString phoneFormat = QStringLiteral("iphone");
const QString sectionCoverFormat = QStringLiteral("section_cover");

constexpr std::array presizedWidths{320, 480, 640, 1024, 1536};
// A row taller than four times the cover, since clients round the height down and would get a row too few.
constexpr QSize sectionCoverOriginal(4 * sectionCoverSize.width(), 4 * sectionCoverSize.height() + 1);
// These are the widths at 1x; picture() also names a file of twice the width.
constexpr int tabletPictureWidth = 1024;
constexpr int phonePictureWidth = 640;

QString iso(const QDateTime& time) { return time.toString(Qt::ISODate); }

// Whatever is not the tablet format has one page, the section cover included. page() relies on
// this to put a whole story on the phone's single page.
int pageCount(const Article& article, const QString& formatName)
{
    // A phone scrolls through the whole article.
    return formatName == tabletFormat ? int(article.story.pages.size()) : 1;
}

QJsonObject access(const Article& article)
{
    return article.isPaid ? QJsonObject{{"quor", QJsonArray{sample::product}}} : QJsonObject();
}

QString pictureName(const Illustration& illustration, int width)
{
    // The height follows from 16:9, so a width of 1024 gives 576. Widths that are multiples of 16
    // come out exact.
    return QString("%1_%2x%3.jpg").arg(illustration.name()).arg(width).arg(width * 9 / 16);
}

QJsonArray stylesheets(const QString& formatName)
{
    return {"styles/article.css", formatName == phoneFormat ? "styles/phone.css" : "styles/tablet.css"};
}

QJsonObject block(const Block& block)
{
    if (block.kind == Block::Kind::Paragraph)
        return {{"type", "paragraph"}, {"text", withSoftHyphens(block.text)}};
    return {{"type", block.kind == Block::Kind::Heading ? "heading" : "quote"}, {"text", block.text}};
}

QJsonArray sections(const QList<Article>& articles)
{
    QJsonArray sections;
    for (auto first = articles.begin(); first != articles.end();) {
        // The search starts after first, which itself opens a section; otherwise it would stop
        // there and the loop would never move on. The articles must come in issue order, so that
        // each run up to the next opening belongs to one desk.
        const auto end = std::find_if(first + 1, articles.end(), [](const auto& other) { return other.opensSection; });
        QJsonArray items;
        for (auto article = first; article != end; ++article)
            items << QJsonObject{{"id", article->id}, {"type", "article"}};
        const Desk& desk = first->desk;
        sections << QJsonObject{{"id", desk.id}, {"title", desk.title}, {"mainArticleId", first->id}, {"items", items},
            {"primaryColor", desk.color.name()}, {"secondaryColor", desk.color.name()}};
        first = end;
    }
    return sections;
}

} // namespace

// The catalogue is held by reference and must outlive this object. The base URL needs no slash at
// its end, since the paths added to it begin with one.
Documents::Documents(const Catalogue& catalogue, QString baseUrl, QStringList formatNames)
    : m_catalogue(catalogue)
    , m_baseUrl(std::move(baseUrl))
    , m_formatNames(std::move(formatNames))
{
}

QByteArray Documents::filledFile(const QString& name) const
{
    QByteArray text = readFile(ownFile(name)).replace("${base}", m_baseUrl.toUtf8());
    for (const Publication& publication : Catalogue::publications()) {
        // The key is looked for first, because finding the latest issue locks the catalogue and
        // builds a summary.
        if (const QByteArray key = "${latest:" + publication.id.toUtf8() + '}'; text.contains(key))
            text.replace(key, m_catalogue.latestIssueId(publication.id).toUtf8());
    }
    return text;
}

QJsonObject Documents::publication(const QString& id) const
{
    constexpr int purgeThresholdMinutes = 14 * 24 * 60;
    const Publication* publication = Catalogue::publication(id);
    if (!publication)
        return {};
    QJsonArray issues;
    for (const IssueSummary& issue : m_catalogue.issues(id))
        issues << issueSummary(issue);
    const QJsonObject purge{
        {"type", id == sample::latest ? "byArticle" : "byIssue"}, {"startThresholdMinutes", purgeThresholdMinutes}};
    return {{"id", id}, {"title", publication->title}, {"issues", issues}, {"cachePurgeStrategy", purge}};
}

QJsonObject Documents::issueSummary(const IssueSummary& issue) const
{
    return {{"id", issue.id}, {"publicationId", issue.publication->id}, {"title", issue.title},
        {"type", issue.extraEdition ? "extra" : "edition"}, {"primaryColor", "#1b1f24"},
        {"secondaryColor", issue.publication->color.name()}, {"numArticles", issue.articleCount},
        {"issueDate", iso(issue.published)}, {"liveStartDate", iso(issue.published)},
        {"url", m_baseUrl + "/api/v1/issues/" + issue.id}, {"mainArticleId", issue.articleId(0)},
        {"cover", serverImage("cover_" + issue.id, screenSize)}};
}

QJsonObject Documents::serverImage(const QString& identifier, QSize size) const
{
    // The dimensions are twice the size passed in, so callers give half of what the document is to
    // say.
    return {{"baseUrl", m_baseUrl + "/thumbnails/"}, {"identifier", identifier},
        {"originalDimensions", QJsonObject{{"width", 2 * size.width()}, {"height", 2 * size.height()}}}};
}

QJsonObject Documents::issue(const QString& id) const
{
    const auto issue = m_catalogue.issue(id);
    if (!issue)
        return {};
    const auto articles = m_catalogue.articles(*issue);
    QJsonArray summaries;
    for (const Article& article : articles)
        summaries << articleSummary(article);
    QJsonObject document = issueSummary(*issue);
    document["sections"] = sections(articles);
    document["articles"] = summaries;
    return document;
}

QStringList Documents::formatsOf(const Article& article) const
{
    QStringList names{tabletFormat, phoneFormat};
    // One publication leaves it to the app to make covers of its leading articles.
    if (article.opensSection && article.issue.publication->id != u"culture")
        names << sectionCoverFormat;
    // An empty filter keeps all formats. A format that was asked for but does not apply to the
    // article is silently left out.
    if (!m_formatNames.isEmpty())
        names.removeIf([this](const QString& name) { return !m_formatNames.contains(name); });
    return names;
}

QJsonObject Documents::formatBasics(const Article& article) const
{
    return {{"title", article.story.title}, {"excerpt", article.story.preamble},
        {"shareUrl", m_baseUrl + "/site/artikkel/" + article.id}, {"created", iso(article.issue.published)},
        {"updated", iso(article.updated())}};
}

QJsonObject Documents::articleSummary(const Article& article) const
{
    const QJsonObject card = cardPresentation(article);
    // The app keeps a picture by its identifier, so a revision needs a new one.
    const QString version = article.id + '_' + QString::number(article.revision);
    QJsonObject formats;
    for (const QString& name : formatsOf(article)) {
        QJsonObject format = formatBasics(article);
        // Both counts must match what format() builds. On the tablet, a story of three pages with
        // two extra assets gives 2 * (1 + 3) + 3 + 2 = 13: two stylesheets for the format and for
        // each page, three pictures and the two extras. The phone has one page but all three
        // pictures, so it gets 2 * (1 + 1) + 3 + 2 = 9.
        format["numberOfPages"] = pageCount(article, name);
        // The app takes one off for every repeated mention, and the format and each page all name the stylesheets.
        format["numberOfAssets"] = stylesheets(name).size() * (1 + pageCount(article, name))
            + article.story.pages.size() + m_catalogue.extraAssetNames(article).size();
        format["metaArticleCardPresentation"] = card;
        format["coverImage"] = name == sectionCoverFormat ? serverImage("section_" + version, sectionCoverOriginal)
                                                          : serverImage("page_" + version, screenSize);
        formats[name] = format;
    }
    return {{"articleId", article.id}, {"access", access(article)}, {"formats", formats}};
}

QJsonObject Documents::cardPresentation(const Article& article) const
{
    const Story& story = article.story;
    QJsonObject card{{"title", story.title}, {"preamble", story.preamble}, {"style", article.desk.id}};
    if (article.isPaid)
        card["badges"] = QJsonArray{QJsonObject{{"type", "plus"}, {"title", "Lumora+"}}};
    // A story with a card quote gets a card without pictures, where the quote replaces the title,
    // even a revised one.
    if (!story.cardQuote.isEmpty()) {
        card["layout"] = "quote";
        card["title"] = story.cardQuote;
        card["commentSource"] = story.author;
        return card;
    }

    QJsonArray variants;
    for (const int width : presizedWidths) {
        variants << QJsonObject{{"width", width}, {"height", width * 9 / 16},
            {"url", m_baseUrl + "/pictures/" + pictureName(illustrationOf(article), width)}};
    }
    card["layout"] = "standard";
    card["imagesPreSized"] = QJsonObject{{"16_9", variants}};
    return card;
}

QJsonObject Documents::article(const QString& id) const
{
    const auto article = m_catalogue.article(id);
    if (!article)
        return {};
    QJsonObject formats;
    for (const QString& name : formatsOf(*article))
        formats[name] = format(*article, name);
    return {{"articleId", article->id}, {"access", access(*article)}, {"formats", formats}};
}

QJsonObject Documents::format(const Article& article, const QString& name) const
{
    QJsonObject format = formatBasics(article);
    format["service"] = QJsonObject{{"assetsBaseUrl", m_baseUrl + "/assets/"}};
    // The section cover carries only the basics and the service address, with no pages or assets.
    if (name == sectionCoverFormat)
        return format;

    // Extra stylesheets are listed for the format but not for its pages, which is why
    // articleSummary() counts each of them once.
    QJsonArray sheets = stylesheets(name);
    for (const QString& extra : m_catalogue.extraAssetNames(article))
        sheets << "extra/" + extra + ".css";
    QJsonArray pages;
    for (int index = 0; index < pageCount(article, name); ++index)
        pages << page(article, name, index);
    format["assets"] = QJsonObject{{"stylesheets", sheets}};
    format["pages"] = pages;
    return format;
}

QJsonObject Documents::page(const Article& article, const QString& formatName, int index) const
{
    const Story& story = article.story;
    const int count = pageCount(article, formatName);
    const bool isLast = index == count - 1;

    QJsonArray images;
    QJsonArray body;
    // A page shows its own part of the story, and the last one takes all that remain. With three
    // story pages, index 1 on the tablet takes part 1 alone, while the phone's only page is also
    // its last and takes parts 0, 1 and 2.
    for (int part = index; part < (isLast ? story.pages.size() : index + 1); ++part) {
        // The image number is the length of images before the picture is added, so it points at
        // the entry about to follow. Adding the picture first would put each reference one too
        // high.
        body << QJsonObject{{"type", "picture"}, {"image", images.size()}, {"caption", story.pages[part].caption},
            {"credit", "Illustrasjon: " + story.illustrator}};
        images << picture(article, part, formatName == phoneFormat ? phonePictureWidth : tabletPictureWidth);
        for (const Block& each : story.pages[part].blocks)
            body << block(each);
    }

    QJsonObject page{{"articleId", article.id}, {"template", templateOf(article, index)}, {"number", index + 1},
        {"count", count}, {"section", article.desk.title}, {"color", article.desk.color.name()},
        {"date", longDate(article.issue.published.date())}, {"kicker", story.kicker}, {"title", story.title},
        {"preamble", story.preamble}, {"byline", story.author}, {"isPaid", article.isPaid}, {"body", body},
        {"assets", QJsonObject{{"stylesheets", stylesheets(formatName)}, {"images", images}}}};
    // Only the first page gets the link, so it appears once however many pages there are.
    if (!article.link.isEmpty() && index == 0)
        page["link"] = link(article);
    return page;
}

QJsonObject Documents::picture(const Article& article, int pageIndex, int width) const
{
    const auto url = [&](int ratio) {
        // The tablet gets 1024x576 and 2048x1152, the phone 640x360 and 1280x720.
        return m_baseUrl + "/assets/pictures/" + pictureName(illustrationOf(article, pageIndex), width * ratio);
    };
    return {{"urls", QJsonObject{{"1x", url(1)}, {"2x", url(2)}}}};
}

QJsonObject Documents::link(const Article& article) const
{
    const auto to = [&](const QString& label, const QString& text, const QString& url) {
        return QJsonObject{{"type", article.link}, {"label", label}, {"text", text}, {"url", url}};
    };
    // The whole address is encoded because it becomes a value inside another URL, where a bare &
    // would end it. The path /game/index.html becomes %2Fgame%2Findex.html.
    const auto escaped = [this](const QString& path) { return QString(QUrl::toPercentEncoding(m_baseUrl + path)); };

    if (article.link == "site")
        return to("På nett", "Slik jobber vi i Lumora", m_baseUrl + sitePath);
    if (article.link == "video")
        return to("Se video", "En morgen på fjorden", "app://open/video/url?url=" + escaped(videoPath));
    if (article.link == "game")
        return to("Spill", "Løs dagens ordkjede", "app://open/game/url?url=" + escaped(gamePath) + "&title=Ordkjeden");
    // What remains is the kind "article", which the catalogue gives only to index 0 of an issue
    // with more than one article, so the next index exists.
    const Article other = m_catalogue.article(article.issue, article.index + 1);
    return to("Les også", other.story.title, "app://open/article/" + other.id);
}

} // namespace lumora::newsstand
