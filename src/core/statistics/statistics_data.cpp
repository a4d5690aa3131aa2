/*
 * Builds the plain values that the plug-ins receive, from the reader's position, the issue model
 * and an article's JSON access. The page info gets its product lists from productListsFromAccess,
 * which reads the list of each provider through productIdsFromJson. Lists of the same shape can
 * then be narrowed to what a reader holds. No state is kept between calls.
 */
#include "core/statistics/statistics_data.h"

#include "core/model/issue.h"

namespace lumora {

ProductLists productListsFromAccess(const QJsonObject& access)
{
    ProductLists lists;
    for (auto entry = access.begin(); entry != access.end(); ++entry)
        lists[entry.key()] = productIdsFromJson(entry.value());
    return lists;
}

QStringList productIdsFromJson(const QJsonValue& list)
{
    QStringList ids;
    for (const QJsonValue id : list.toArray()) {
        // QJsonValue::toString gives an empty text for a number, so numbers go through a variant:
        // 42 becomes "42".
        if (id.isDouble())
            ids.append(id.toVariant().toString());
        else if (!id.toString().isEmpty())
            ids.append(id.toString());
    }
    return ids;
}

ProductLists QELStatUser::userAccessFilteredProductList(const ProductLists& productList, const ProductLists& userAccess)
{
    ProductLists held;
    for (auto provider = productList.begin(); provider != productList.end(); ++provider) {
        for (const QString& product : provider.value()) {
            // The entry is created at the first match, so a provider without one never appears.
            // Order and duplicates follow productList.
            if (userAccess.value(provider.key()).contains(product))
                held[provider.key()].append(product);
        }
    }
    return held;
}

QELStatPageInfo QELStatisticsHelper::statPageInfoFromPageRun(const QELStatPageRun& run, const QELIssue& issue,
    const QELSection& section, const QELArticleSummary& article, const QString& formatKey)
{
    QELStatPageInfo info;
    info.numberOfPagesInArticle = run.numberOfSubpagesInArticle;
    // The run's indexes count from 0, so section 2 is reported as 3. The number of subpages is a
    // count already and is taken as it is.
    info.sectionPositionInIssue = run.section + 1;
    info.articlePositionInSection = run.articleInSection + 1;
    info.pageNumberOfPagesInArticle = run.subpage + 1;
    info.pageHasPaywall = run.needsPaywall;
    info.pageNumberOfPagesInIssue = run.page + 1;
    info.pageIsCover = run.subpage == 0;
    info.articleId = article.articleId;
    info.sectionTitle = section.title;
    info.publicationId = issue.publicationId;
    info.issueId = issue.issueId;
    info.issueLiveDate = issue.liveStartDate;
    info.issueDate = issue.issueDate;
    info.accessibleWithProducts = productListsFromAccess(article.access);
    // Without this format the title, live date and share address stay unset, while the rest is
    // still filled in.
    if (const auto format = article.formatForKey(formatKey)) {
        info.articleTitle = format->title;
        info.articleLiveDate = format->created;
        info.shareUrl = format->shareUrl;
    }
    return info;
}

} // namespace lumora
