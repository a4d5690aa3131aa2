// The folder store of the configuration document and of its unzipped web bundles.
#pragma once

#include "core/storage/base_storage.h"

namespace lumora {

// A name that could not name a folder makes every operation fail.
class QELConfigStorage final : public QELBaseStorage {
public:
    using QELBaseStorage::QELBaseStorage;

    // That of the current storage factory.
    static std::shared_ptr<QELConfigStorage> instance();

    Result<> saveConfig(const QByteArray&, const StorageMeta&, const QString& name) const;
    Result<QELStorageObject> loadConfigName(const QString& name) const;
    Result<StorageMeta> loadMetaForConfigNamed(const QString& name) const;

    Result<StorageMeta> loadMetaForResourceNamed(const QString& name) const;
    bool configResourceFolderExistsForName(const QString& name) const;

    // Stores the archive, unzips it and deletes it. The resource's folder is replaced only by a complete one; after a
    // failure it is as before, and the meta is gone so that the next fetch is not conditional.
    Result<> saveConfigResourceWithName(const QString& name, const QByteArray& archive, const StorageMeta&) const;
    // Finishes the work of a run that ended between storing and deleting the archive.
    Result<> unZipFileIfPresentForResourceName(const QString& name) const;

    Result<> saveFont(const QByteArray&, const QString& name) const;
};

} // namespace lumora
