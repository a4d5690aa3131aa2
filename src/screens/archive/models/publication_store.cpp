/*
 * Keeps a subscription to one publication and, for its first issue, a separate fetch of the whole
 * issue. Each publication that lists issues restarts that fetch; one without issues leaves the
 * earlier main issue in place. Results and errors go out through properties, and the two lifetimes
 * decide which answers may still arrive. A retry renews both, and without a publication id it ends
 * in an error at once.
 */
#include "screens/archive/models/publication_store.h"

#include "core/foundation/errors.h"
#include "core/services/issue_service.h"
#include "core/services/publication_service.h"
#include "platform/reactive/operators.h"

namespace lumora {

void QELIssueGroupViewStore::setup()
{
    Object::setup();
    startOrCheckForUpdatesNow();
}

void QELIssueGroupViewStore::startOrCheckForUpdatesNow()
{
    // The order matters: the first call also drops any running issue fetch, and the second starts
    // it again. On the very first run no issue is known, so the second does nothing until a
    // publication arrives.
    startOrRecheckPublicationSubscription();
    startOrRecheckMainIssueSubscribtion();
}

void QELIssueGroupViewStore::startOrRecheckPublicationSubscription()
{
    m_publicationSubscription.reset();
    m_mainIssueFetch.reset();

    // The id comes from the server's menu, which may leave it out. A failed view shows the reason and the suggestion.
    if (m_publicationId.isEmpty()) {
        Error unknown = createErrorForCode(0);
        // Moves the texts down one place: the old reason becomes the suggestion, and the
        // description becomes the reason. The view then reads "Kunne ikke vise utgaver" followed
        // by the longer explanation.
        unknown.recoverySuggestion = std::exchange(unknown.failureReason, unknown.description);
        return didFail(unknown);
    }

    isFetchingPublicationFromRemote.set(true);
    QELPublicationService::instance().subscribeToPublicationWithId(m_publicationId) | deliverOn(mainQueue())
        | subscribe(
            m_publicationSubscription, [this](const PublicationPtr& latest) { didReceive(latest); },
            [this](const Error& error) { didFail(error); });
}

void QELIssueGroupViewStore::didReceive(const PublicationPtr& latest)
{
    // Setting a property runs its observers, and one of them may release the last owner. This
    // reference keeps the object alive until the method is done.
    const auto self = strong(this);
    const bool hasIssues = !latest->issues.empty();
    // First, so that whoever hears of the publication finds nothing of the edition before.
    if (hasIssues) {
        // The summary changes before mainIssue is cleared, because observers compare mainIssueId()
        // with their own cover and must already see the new edition.
        m_mainIssueSummary = latest->issues.front();
        mainIssue.set(nullptr);
        startOrRecheckMainIssueSubscribtion();
    }
    publication.set(latest);
    // The subscription goes on after its first answer, so later publications find this already
    // false and send no repeat.
    isFetchingPublicationFromRemote.setIfChanged(false);
}

void QELIssueGroupViewStore::didFail(const Error& error)
{
    const auto self = strong(this);
    publicationError.set(error);
    isFetchingPublicationFromRemote.setIfChanged(false);
}

// Starting a fetch ends the one before, so a slow answer about an older issue never arrives.
void QELIssueGroupViewStore::startOrRecheckMainIssueSubscribtion()
{
    m_mainIssueFetch.reset();
    if (mainIssueId().isEmpty())
        return;
    // Cleared only if there is one, so observers hear of no empty change. The issue itself stays
    // during a retry until a new one arrives.
    if (mainIssueError.get())
        mainIssueError.set(std::nullopt);
    QELIssueService::instance().subscribeToIssueWithId(mainIssueId(), m_publicationId) | take(1)
        | deliverOn(mainQueue())
        | subscribe(
            m_mainIssueFetch, [this](const IssuePtr& issue) { mainIssue.set(issue); },
            [this](const Error& error) { mainIssueError.set(error); });
}

Error QELIssueGroupViewStore::createErrorForCode(int code, const std::optional<Error>& underlying)
{
    const auto withTexts = [&](const char* description, const char* reason) {
        // The code is passed on unchanged even when it has no texts of its own: 7 reads as an
        // unknown failure but is still reported as 7.
        return eee_errorWithDomain(QELIssueGroupViewStoreErrorDomain, code, description, reason, {}, underlying);
    };
    switch (code) {
    case 1:
        return withTexts("Sjekk nettforbindelsen", "Ikke mulig å hente innhold grunnet nettforbindelse");
    case 2:
        return withTexts("Nedlasting av utgaver feilet", "Sjekk nettforbindelsen eller prøv igjen senere");
    default:
        return withTexts(
            "Kunne ikke vise utgaver", "En ukjent feil gjør at utgaver ikke er mulig å vise. Prøv igjen senere.");
    }
}

} // namespace lumora
