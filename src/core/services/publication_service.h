// Publications: from the device first, then from the server, and kept current while someone subscribes.
//
// Each fresh publication also decides which of its issues are kept offline: the newest few when automatic download is
// allowed and switched on, and the favourites. All others are taken out of offline reading.
#pragma once

#include "core/model/publication.h"
#include "core/webservices/providers/document_providers.h"
#include "core/webservices/service.h"
#include "core/webservices/shared_instance.h"
#include "platform/reactive/subject.h"

namespace lumora {

// Safe on any thread. Values arrive on a background queue.
class QELPublicationService final : public QELService, public SharedInstance<QELPublicationService> {
public:
    // The stored copy, then each fresh one, whichever operation fetched it. Fails only before its first value.
    Signal<PublicationPtr> subscribeToPublicationWithId(const QString& publicationId) const;
    // The stored copy; the server is asked only when there is none.
    Signal<PublicationPtr> localOrRemotePublicationWithId(const QString& publicationId) const;
    // Asks the server. Completes, without a value if nothing has changed, once the publication has been processed.
    Signal<PublicationPtr> remotePublicationWithId(const QString& publicationId) const;

    // Processes the stored copy, if there is one.
    static void processPublicationWithId(const QString& publicationId);
    static void processPublication(const QELPublication&);

private:
    friend SharedInstance;
    QELPublicationService() = default;

    QELDataSource<PublicationPtr> source(const QString& publicationId) const;

    QELPublicationWSProvider m_publicationProvider;
    // What the one-shot operations fetch. The subscriptions would only hear "not modified" of it.
    const Subject<PublicationPtr> m_crossMethodUpdate;
};

} // namespace lumora
