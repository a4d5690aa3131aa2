// Makes an issue's table of contents, in the kind that the configuration names for its publication.
#pragma once

#include "screens/contents/issue_toc_protocol.h"

namespace lumora {

enum class TOCKind {
    SingleIssueVerticalArticleCardPresentation,
    SingleIssueHorizontalScreenshot,
    MultiIssueVerticalArticleCardPresentation,
};

class QELTOCHelper final {
public:
    QELTOCHelper() = delete;

    // A new screen, which starts loading at once. Null, with a line in the log, when the kind shows a single issue
    // and `issueId` is empty.
    static IssueTOCPtr issueTOCControllerForPublicationId(const QString& publicationId, const QString& issueId);

    static TOCKind issueTOCClassForPublicationWithId(const QString& publicationId);
    // Names are case-sensitive. An unknown one gives the vertical cards of a single issue.
    static TOCKind issueTOCClassForType(const QString& type);
};

} // namespace lumora
