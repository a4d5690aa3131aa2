/*
 * Describes the place that web content was opened from as a flat map of texts. The base class
 * gives the kind, and the article class adds its details to that map.
 */
#include "screens/webcontent/referer_info.h"

#include "core/foundation/date_texts.h"
#include "core/model/issue_summary.h"

namespace lumora {

RefererInfoPtr QELRefererInfo::other() { return std::make_shared<QELRefererInfo>("other"); }

QMap<QString, QString> QELRefererInfo::toDictionary() const { return {{"referer", referer}}; }

// Copies what it needs from the issue, so the summary need not outlive this object.
QELArticleRefererInfo::QELArticleRefererInfo(QString article, const QELIssueSummary& issue)
    : QELRefererInfo("article")
    , articleId(std::move(article))
    , issueId(issue.issueId)
    , issueTitle(issue.title)
    , issueDate(computeDateOnlyISO8601String(issue.issueDate))
{
}

QMap<QString, QString> QELArticleRefererInfo::toDictionary() const
{
    QMap<QString, QString> dictionary = QELRefererInfo::toDictionary();
    dictionary.insert(
        {{"issueId", issueId}, {"articleId", articleId}, {"issueTitle", issueTitle}, {"issueDate", issueDate}});
    return dictionary;
}

} // namespace lumora
