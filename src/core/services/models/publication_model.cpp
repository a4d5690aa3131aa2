#include "core/services/models/publication_model.h"

#include "core/services/publication_service.h"
#include "platform/reactive/operators.h"

namespace lumora {

QELPublicationModel::QELPublicationModel(QString publicationId)
    : m_publicationId(std::move(publicationId))
{
    // As the first observer, this runs before any other can read the issues of the publication before.
    publication.signal() | skipNull()
        | subscribe(lifetime(), [this](const PublicationPtr& fresh) { issues.set(fresh->issues); });
}

QELAutoUpdatedPublicationModel::QELAutoUpdatedPublicationModel(QString publicationId)
    : QELPublicationModel(std::move(publicationId))
{
}

void QELAutoUpdatedPublicationModel::setup()
{
    QELPublicationModel::setup();
    retryLoadNow();
}

void QELAutoUpdatedPublicationModel::retryLoadNow()
{
    follow(QELPublicationService::instance().subscribeToPublicationWithId(publicationId()),
        [this](const PublicationPtr& fresh) { publication.set(fresh); });
}

} // namespace lumora
