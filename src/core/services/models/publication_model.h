// Observable models of one publication. A screen makes one with make<T>(), and it follows its publication until it is
// released. They are used on the main thread, and change only there.
#pragma once

#include "core/model/publication.h"
#include "core/services/models/loading_model.h"

namespace lumora {

class QELPublicationModel : public LoadingModel {
public:
    const QString& publicationId() const { return m_publicationId; }

    // Null until the first has arrived.
    Property<PublicationPtr> publication;
    // The publication's issues, newest first; nothing until it has arrived. Observers of either find both current.
    Property<std::optional<std::vector<IssueSummaryPtr>>> issues;

protected:
    explicit QELPublicationModel(QString publicationId);

private:
    const QString m_publicationId;
};

using PublicationModelPtr = std::shared_ptr<QELPublicationModel>;

// Follows the publication through the publication service: the stored copy, then every fresh one.
class QELAutoUpdatedPublicationModel final : public QELPublicationModel {
public:
    explicit QELAutoUpdatedPublicationModel(QString publicationId);

    void retryLoadNow() override;

private:
    void setup() override;
};

} // namespace lumora
