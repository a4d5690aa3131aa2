// The folder store of each publication's JSON and of its own assets.
#pragma once

#include "core/storage/base_storage.h"

namespace lumora {

class QELPublicationStorage final : public QELBaseStorage {
public:
    using QELBaseStorage::QELBaseStorage;

    Result<> savePublication(const QByteArray&, const StorageMeta&, const QString& pubId) const;
    Result<QELStorageObject> loadPublication(const QString& pubId) const;
    Result<StorageMeta> loadPublicationMeta(const QString& pubId) const;

    Result<> saveAsset(const QByteArray&, const StorageMeta&, const QString& pubId, const QString& hash) const;
    Result<QELStorageObject> loadAsset(const QString& hash, const QString& pubId) const;
};

} // namespace lumora
