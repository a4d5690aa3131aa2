#include "core/services/models/publication_model.h"

#include "core/services/publication_service.h"

namespace lumora {

QELPublicationModel::QELPublicationModel(QString publicationId)
    : m_publicationId(std::move(publicationId))
{
}

void QELPublicationModel::setPublication(const PublicationPtr& fresh)
{
    publication.set(fresh);
    issues.set(fresh->issues);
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
        [this](const PublicationPtr& fresh) { setPublication(fresh); });
}

} // namespace lumora
