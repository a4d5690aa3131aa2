// A whole article: the pages of each of its formats and the assets that they need.
#pragma once

#include "core/model/article_summary.h"

namespace lumora {

// One rendition of an article, for one kind of screen.
struct QELArticleFormat final : QELDataObject {
    QString formatName;
    QString formatTitle;
    QString excerpt;
    QJsonObject assets;
    QString assetsBaseUrl;
    QString screenshotsBaseUrl;
    QString shareUrl;
    QJsonArray rawPageDicts;
    QStringList rawPageStrings; // The pages as JSON texts, for the renderer.
    QString updatedString;
    QString createdString;
    QDateTime updated; // Invalid when the text is missing or no date.
    QDateTime created;

    void map(const JsonMapper&) override;

    CafSummaryPtr cafSummary() const;
};
using ArticleFormatPtr = std::shared_ptr<const QELArticleFormat>;

struct QELArticle final : QELDataObject {
    QString articleId;
    std::vector<ArticleFormatPtr> formats;
    QJsonObject access;
    std::optional<Error> formatError; // Why a format was left out, if one was.

    void map(const JsonMapper&) override;

    // Null when there is none.
    ArticleFormatPtr articleFormatByName(const QString& name) const;
    ArticleSummaryPtr articleSummary() const;

    // The addresses of the stylesheets and pictures of this device's format: the format's own, then each page's.
    // Duplicates stay.
    QStringList completeAssetList() const;
    QStringList completeAssetListUsePixelRatio(int pixelRatio) const;
};
using ArticlePtr = std::shared_ptr<const QELArticle>;

} // namespace lumora
