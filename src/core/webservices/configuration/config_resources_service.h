// Keeps the configuration's web bundles unzipped on the device, and knows which web addresses their files stand for.
#pragma once

#include "core/webservices/configuration/configuration.h"
#include "core/webservices/service.h"
#include "core/webservices/shared_instance.h"

#include <QHash>

#include <mutex>

namespace lumora {

struct QELZipResourceStatus {
    QString name;
    // True for a folder from earlier and for a fresh archive that unzipped; false after a failure, which leaves any
    // earlier folder in use.
    bool isDownloaded = false;
    std::optional<Error> error;
};

// Safe on any thread.
class QELConfigResourcesService final : public QELService, public SharedInstance<QELConfigResourcesService> {
public:
    // The latest status of every resource, once each has one and whenever one changes. A failure is a status, not an
    // error. Completes when all fetches have ended.
    Signal<std::vector<QELZipResourceStatus>> loadRequiredZipResourcesFromConfiguration(const QELConfiguration&);
    Signal<std::vector<QELZipResourceStatus>> loadConfigResources(const QMap<QString, QString>& urlsByName);
    Signal<QELZipResourceStatus> loadResourceName(const QString& name, const QString& url);

    // The path of the file that the address stands for, whatever its query and fragment.
    std::optional<QString> localFileUrlForUrl(const QString& url) const;

private:
    friend SharedInstance;
    QELConfigResourcesService() = default;

    Signal<QELZipResourceStatus> refreshResource(const QString& name, const QString& url, const Queue&);
    void loadMappingFileForResource(const QString& name);

    mutable std::mutex m_mutex;
    QHash<QString, QString> m_urlMappingList;
};

} // namespace lumora
