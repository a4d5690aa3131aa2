// A publication and the issues that it lists.
#pragma once

#include "core/model/issue_summary.h"

namespace lumora {

// How the cache purge treats a publication's stored issues. Anything but "byIssue" purges by article.
struct QELCachePurgeStrategy final : QELDataObject {
    QString type;
    QString startThresholdMinutes;

    void map(const JsonMapper&) override;

    bool isPurgeByIssue() const;
    bool isPurgeByArticle() const;
};

struct QELPublication final : QELDataObject {
    QString publicationId;
    QString title = QStringLiteral("Publication-title");
    std::vector<IssueSummaryPtr> issues;
    std::shared_ptr<const QELCachePurgeStrategy> cachePurgeStrategy;

    void map(const JsonMapper&) override;
};
using PublicationPtr = std::shared_ptr<const QELPublication>;

} // namespace lumora
