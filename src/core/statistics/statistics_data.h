// What the statistics plug-ins are told about a page and about the reader.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

namespace lumora {

class QELIssue;
struct QELArticleSummary;
struct QELSection;

// From an access provider's id to product ids.
using ProductLists = QMap<QString, QStringList>;

// Reads an article's "access". An entry that is not a list of ids stays, with no products.
ProductLists productListsFromAccess(const QJsonObject& access);
// Ids may be written as texts or as numbers; anything else is left out.
QStringList productIdsFromJson(const QJsonValue& list);

// One article page that was read. Positions and page numbers count from 1.
struct QELStatPageInfo {
    int articlePositionInIssue = 0;
    int numberOfPagesInArticle = 0;
    int sectionPositionInIssue = 0;
    int articlePositionInSection = 0;
    int pageNumberOfPagesInArticle = 0;
    bool pageHasPaywall = false;
    int pageNumberOfPagesInIssue = 0;
    bool pageIsCover = false;
    QString articleTitle;
    QString sectionTitle;
    QString publicationId;
    QDateTime issueLiveDate;
    QDateTime issueDate;
    QString articleId;
    QDateTime articleLiveDate;
    QString issueId;
    QString shareUrl;
    ProductLists accessibleWithProducts;
};

struct QELStatShareInfo : QELStatPageInfo {
    QString shareMedium;
};

struct QELStatUser {
    // Only providers through which the reader holds something.
    ProductLists productListPerProvider;
    QStringList providersAuthenticatedBy;
    QString uniqueIdentifier;

    // Those of the listed products that the reader holds. Providers with none are left out.
    static ProductLists userAccessFilteredProductList(const ProductLists& productList, const ProductLists& userAccess);
};

// Where a page lies in its issue, as the reader's page run knows it. Indexes count from 0.
struct QELStatPageRun {
    int section = 0;
    int articleInSection = 0;
    int subpage = 0;
    int page = 0;
    int numberOfSubpagesInArticle = 0;
    bool needsPaywall = false;
};

struct QELStatisticsHelper {
    static QELStatPageInfo statPageInfoFromPageRun(
        const QELStatPageRun&, const QELIssue&, const QELSection&, const QELArticleSummary&, const QString& formatKey);
};

} // namespace lumora
