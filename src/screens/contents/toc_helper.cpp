/*
 * Picks the table of contents for a publication by mapping the type in its configuration to a kind
 * and making the controller of that kind. Without a configuration, an entry or a known type, it
 * falls back to the vertical cards of a single issue. Callers must be ready for null, which a
 * single-issue kind gives when the issue id is empty.
 */
#include "screens/contents/toc_helper.h"

#include "core/webservices/configuration/configuration_manager.h"
#include "platform/base/log.h"
#include "screens/contents/cards/vertical_cards_toc.h"
#include "screens/contents/edition/edition_toc.h"
#include "screens/contents/fold/multi_issue_toc.h"

namespace lumora {

IssueTOCPtr QELTOCHelper::issueTOCControllerForPublicationId(const QString& publicationId, const QString& issueId)
{
    const TOCKind kind = issueTOCClassForPublicationWithId(publicationId);
    // Stands before the check for an empty id, because this kind is made even without one.
    if (kind == TOCKind::MultiIssueVerticalArticleCardPresentation)
        return make<QELMultiIssueVerticalArticleCardPresentationTOC>(publicationId, issueId);

    // The ids come from the configuration or from an address, so a missing one is no programming error.
    if (issueId.isEmpty()) {
        LOG_ERROR("Cannot show the contents of \"%@\" without an issue id", publicationId);
        return nullptr;
    }
    if (kind == TOCKind::SingleIssueHorizontalScreenshot)
        return make<QELSingleIssueHorizontalScreenshotTOC>(publicationId, issueId);
    return make<QELSingleIssueVerticalArticleCardPresentationTOC>(publicationId, issueId);
}

TOCKind QELTOCHelper::issueTOCClassForPublicationWithId(const QString& publicationId)
{
    const ConfigurationPtr configuration = QELConfigurationManager::configuration();
    const auto toc
        = configuration ? configuration->publications.tocConfigForPublicationId(publicationId) : std::nullopt;
    return issueTOCClassForType(toc ? toc->type : QString());
}

TOCKind QELTOCHelper::issueTOCClassForType(const QString& type)
{
    // The comparison is exact and case-sensitive, so a name with a different capital ends in the
    // fallback.
    if (type == u"singleIssueHorizontalScreenshot")
        return TOCKind::SingleIssueHorizontalScreenshot;
    if (type == u"multiIssueVerticalArticleCardPresentation")
        return TOCKind::MultiIssueVerticalArticleCardPresentation;
    return TOCKind::SingleIssueVerticalArticleCardPresentation;
}

} // namespace lumora
