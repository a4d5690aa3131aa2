// One cover of the issue grid.
#pragma once

#include "core/model/issue.h"
#include "platform/reactive/property.h"

namespace lumora {

struct QELIssueGroupViewModel {
    ImageProtocolPtr coverImage;
    QString title;
    int numberOfArticles = 0;
    // Empty for the one cover of a publication without issues.
    QString issueId;
    QString publicationId;

    // For the outline of the newest issue; only an archive's first model has them.
    Property<IssuePtr> mainIssueObject;
    Property<std::optional<Error>> mainIssueError;
    Task mainIssueRefreshBlock;
};
using CoverModelPtr = std::shared_ptr<QELIssueGroupViewModel>;

// Every update makes a new list, so two lists are the same when the pointers are.
using CoverList = std::vector<CoverModelPtr>;
using CoverListPtr = std::shared_ptr<const CoverList>;

// Called with an article that the reader has picked in the outline.
using SelectedArticleCallback = std::function<void(const IssuePtr&, const ArticleSummaryPtr&)>;

} // namespace lumora
