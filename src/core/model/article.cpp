/*
 * Reads an article with its formats from JSON, derives the shorter summaries from it, and collects
 * the addresses of the assets that one format needs. Mapping comes first, and the other methods
 * only read what it filled in. Pages stay raw JSON, which the asset list searches for each page's
 * own stylesheets and pictures.
 */
#include "core/model/article.h"

#include "core/foundation/date_texts.h"
#include "core/model/named_formats.h"
#include "platform/base/device.h"

namespace lumora {

namespace {

bool isAbsolutePath(const QString& text) { return text.startsWith("https://") || text.startsWith("http://"); }

// A relative entry is appended to the base as it is, so one of the two must bring the slash
// between them. Entries that are not texts are skipped.
QStringList assetsFromStylesheets(const QJsonArray& entries, const QString& baseUrl)
{
    QStringList urls;
    for (const QJsonValue entry : entries) {
        if (entry.isString())
            urls += isAbsolutePath(entry.toString()) ? entry.toString() : baseUrl + entry.toString();
    }
    return urls;
}

// Each picture at the wanted ratio, or else at the nearest lower one.
QStringList assetsFromImages(const QJsonArray& images, int pixelRatio)
{
    QStringList urls;
    for (const QJsonValue image : images) {
        // With a ratio of 3 and pictures for "1x" and "2x", the "2x" one is taken. A picture that
        // has only higher ratios is left out.
        for (int ratio = pixelRatio; ratio >= 1; --ratio) {
            if (const QJsonValue url = image["urls"][QString::number(ratio) + 'x']; url.isString()) {
                urls += url.toString();
                break;
            }
        }
    }
    return urls;
}

// Missing or mistyped keys read as empty arrays, so a description without assets simply adds
// nothing.
QStringList assetsFromDescription(const QJsonValue& description, const QString& baseUrl, int pixelRatio)
{
    return assetsFromStylesheets(description["stylesheets"].toArray(), baseUrl)
        + assetsFromImages(description["images"].toArray(), pixelRatio);
}

} // namespace

void QELArticleFormat::map(const JsonMapper& json)
{
    json.read("formatName", formatName);
    json.read("title", formatTitle);
    json.read("excerpt", excerpt);
    json.read("assets", assets);
    json.read("service.assetsBaseUrl", assetsBaseUrl);
    json.read("service.screenshotsBaseUrl", screenshotsBaseUrl);
    json.read("shareUrl", shareUrl);
    json.read("pages", rawPageDicts);
    json.read("updated", updatedString);
    json.read("created", createdString);
    // The dates are made from the texts read above, so those reads have to come first.
    updated = dateWithISO8601String(updatedString);
    created = dateWithISO8601String(createdString);

    // A page that is no object is logged and gets no text but stays in rawPageDicts, so positions
    // in the two lists may differ. Texts are appended, so mapping the same object twice would
    // repeat them.
    for (const QJsonValue page : std::as_const(rawPageDicts)) {
        if (const auto object = jsonObjectFromValue(page))
            rawPageStrings += QString::fromUtf8(QJsonDocument(*object).toJson(QJsonDocument::Indented));
        else
            LOG_ERROR("Got an error: %@", object.error());
    }
}

// The page count includes every raw entry. numberOfAssets, cardPresentation and coverImage keep
// their defaults, so cardImages() of this summary is null.
CafSummaryPtr QELArticleFormat::cafSummary() const
{
    const auto summary = std::make_shared<QELCafSummary>();
    summary->title = formatTitle;
    summary->formatName = formatName;
    summary->shareUrl = shareUrl;
    summary->excerpt = excerpt;
    summary->updatedString = updatedString;
    summary->createdString = createdString;
    summary->updated = updated;
    summary->created = created;
    summary->numberOfPages = rawPageDicts.size();
    return summary;
}

void QELArticle::map(const JsonMapper& json)
{
    json.read("articleId", articleId);
    json.read("access", access);
    formats = readNamedFormats<QELArticleFormat>(json, formatError);
}

ArticleFormatPtr QELArticle::articleFormatByName(const QString& name) const { return formatNamed(formats, name); }

// Format summaries keep the order of the formats, none of which may be null. formatError is not
// carried over.
ArticleSummaryPtr QELArticle::articleSummary() const
{
    const auto summary = std::make_shared<QELArticleSummary>();
    summary->articleId = articleId;
    summary->access = access;
    for (const ArticleFormatPtr& format : formats)
        summary->formats.push_back(format->cafSummary());
    return summary;
}

// The cast cuts fractions, so a screen scale of 2.6 asks for pictures at ratio 2.
QStringList QELArticle::completeAssetList() const { return completeAssetListUsePixelRatio(int(Device::screenScale())); }

QStringList QELArticle::completeAssetListUsePixelRatio(int pixelRatio) const
{
    // Only the format for this kind of device counts; without it the list is empty, with no other
    // format as a substitute.
    const ArticleFormatPtr format = articleFormatByName(deviceArticleFormat());
    if (!format)
        return {};
    QStringList urls = assetsFromDescription(format->assets, format->assetsBaseUrl, pixelRatio);
    // Relative stylesheets of a page also start from the format's base address, since pages are
    // not asked for one of their own.
    for (const QJsonValue page : format->rawPageDicts)
        urls += assetsFromDescription(page["assets"], format->assetsBaseUrl, pixelRatio);
    return urls;
}

} // namespace lumora
