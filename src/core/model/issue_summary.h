// An issue as its publication lists it.
#pragma once

#include "core/model/image.h"

namespace lumora {

// What is known of any issue that can be shown as a cover, be it a listed issue or a favourite.
struct QELSummary {
    QString publicationId;
    QString issueId;
    QString title;
    ServerImagePtr cover;
    unsigned numArticles = 0;
};
using SummaryPtr = std::shared_ptr<const QELSummary>;

struct QELIssueSummary : QELDataObject, QELSummary {
    QString type;
    Color primaryColor; // The fallback colours stand in for what the JSON lacks. Without JSON they are clear.
    Color secondaryColor;
    QString url;
    QString mainArticleId;
    QString issueDateString;
    QString liveStartDateString;
    QDateTime issueDate; // Invalid when the text is missing or no date.
    QDateTime liveStartDate;

    void map(const JsonMapper&) override;

    static Color fallbackColorForPrimaryColor();
    static Color fallbackColorForSecondaryColor();
};
using IssueSummaryPtr = std::shared_ptr<const QELIssueSummary>;

struct QELCover final : QELDataObject {
    QString formatName;
    ServerImagePtr coverImage;

    void map(const JsonMapper&) override;
};

struct QELDocument final : QELDataObject {
    QString type;
    QString location;
    QString name;
    QDateTime updated;
    bool cacheOnCompile = false;

    void map(const JsonMapper&) override;
};

} // namespace lumora
