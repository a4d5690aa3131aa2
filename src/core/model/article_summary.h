// An article as its issue lists it: enough to show its card and to count its pages.
#pragma once

#include "core/model/image.h"

#include <QMap>

namespace lumora {

// The format that this device reads: "ipad_landscape" on tablets, "iphone" on phones.
QString deviceArticleFormat();
// The format of a section's main article that holds the section's cover picture.
inline constexpr const char* kSectionCoverFormat = "section_cover";
// The aspect key of the card pictures that are shown and downloaded.
inline constexpr const char* kCardImageAspectKey = "16_9";

struct QELBadge final : QELDataObject {
    QString type;
    QString title;

    void map(const JsonMapper&) override;
};

struct QELArticleCardPresentation final : QELDataObject {
    QString title;
    QString preamble;
    QString commentSource;
    QString style;
    QString layout; // "quote" marks a quote card.
    QMap<QString, PresizedImagesPtr> imagesPreSized;
    std::vector<std::shared_ptr<const QELBadge>> badges;

    void map(const JsonMapper&) override;

    bool hasAnyPresizedImagesWithKey(const QString& aspectKey) const;
    bool hasAnyPresizedImages() const;
};
using CardPresentationPtr = std::shared_ptr<const QELArticleCardPresentation>;

// The summary of one format of an article.
struct QELCafSummary final : QELDataObject {
    QString title;
    QString formatName;
    QString shareUrl;
    QString excerpt;
    QString updatedString;
    QString createdString;
    QDateTime updated; // Invalid when the text is missing or no date.
    QDateTime created;
    unsigned numberOfPages = 0;
    unsigned numberOfAssets = 0;
    CardPresentationPtr cardPresentation;
    ServerImagePtr coverImage;

    void map(const JsonMapper&) override;

    // The card's "16_9" set, or null when it is missing or empty.
    PresizedImagesPtr cardImages() const;
};
using CafSummaryPtr = std::shared_ptr<const QELCafSummary>;

struct QELArticleSummary final : QELDataObject {
    QString articleId;
    std::vector<CafSummaryPtr> formats;
    QJsonObject access;
    std::optional<Error> formatError; // Why a format was left out, if one was.

    void map(const JsonMapper&) override;

    // Null when there is none.
    CafSummaryPtr anyFormat() const;
    CafSummaryPtr formatForKey(const QString& formatName) const;
};
using ArticleSummaryPtr = std::shared_ptr<const QELArticleSummary>;

} // namespace lumora
