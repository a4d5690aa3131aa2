// The base of every folder store. Beside each content file it keeps a ".meta" file with the headers of the response
// that brought the content. Subclasses choose the paths. Any thread may use a store.
#pragma once

#include "core/storage/storage_file_helper.h"
#include "platform/base/error.h"

#include <QByteArray>
#include <QMap>

#include <optional>

namespace lumora {

// Response headers. They come back from a store with their names in lower case.
using StorageMeta = QMap<QString, QString>;

// The codes of a store's errors. Their domain is the name of the store's class.
enum class StorageError { NotWritten = 1, NotReadable = 2, MetaNotJson = 3 };

struct QELStorageObject {
    QByteArray data;
    StorageMeta meta;
    // Content loads even when its meta file does not. `meta` is then empty, and this says why.
    std::optional<Error> metaError = {};
};

class QELBaseStorage {
public:
    explicit QELBaseStorage(const QString& folder = kOfflineFolderName);
    virtual ~QELBaseStorage() = default;

    const StorageLocation& location() const { return m_location; }
    const QString& folder() const { return m_location.folder; }
    bool isTempStorage() const { return m_location.base == StorageBase::Temporary; }

    static StoragePath metaPath(const StoragePath& content) { return content.withExtension(QStringLiteral("meta")); }

    Result<QELStorageObject> loadContent(const StoragePath& content) const;
    Result<QByteArray> loadData(const StoragePath&) const;
    // Takes the path of the meta file itself.
    Result<StorageMeta> loadMeta(const StoragePath& metaFile) const;

    // These replace what is there, content first, and create missing folders.
    Result<> saveContent(const QByteArray&, const StorageMeta&, const StoragePath& content) const;
    Result<> saveContent(const QByteArray&, const StoragePath& content) const;
    // Moves a downloaded file into place.
    Result<> saveContentAtURL(const QString& sourceFile, const StorageMeta&, const StoragePath& content) const;
    Result<> saveContentAtURL(const QString& sourceFile, const StoragePath& content) const;
    // Copies a downloaded file into place, so that other issues can take it too.
    Result<> copyContentAtURL(const QString& sourceFile, const StorageMeta&, const StoragePath& content) const;
    // Takes the path of the content file that the headers belong to.
    Result<> saveMeta(const StorageMeta&, const StoragePath& content) const;

    // Removes the whole folder, which every store of the same folder name shares.
    void deleteStorage() const;

    static StorageMeta convertToLowerCaseKeys(const StorageMeta&);

protected:
    Error storageError(StorageError, const Error& underlying) const;

private:
    Result<> written(const Result<>&) const;

    StorageLocation m_location;
};

} // namespace lumora
