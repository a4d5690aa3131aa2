/*
 * Gives each publication's JSON and assets a path in this store's folder and leaves the reading
 * and writing to the base class. An asset is found again only with the publication id and the hash
 * it was saved under.
 */
#include "core/storage/publication_storage.h"

namespace lumora {

using Paths = QELStorageFileHelper;

Result<> QELPublicationStorage::savePublication(
    const QByteArray& data, const StorageMeta& meta, const QString& pubId) const
{
    return saveContent(data, meta, Paths::pathForPublicationJson(pubId, location()));
}

Result<QELStorageObject> QELPublicationStorage::loadPublication(const QString& pubId) const
{
    return loadContent(Paths::pathForPublicationJson(pubId, location()));
}

Result<StorageMeta> QELPublicationStorage::loadPublicationMeta(const QString& pubId) const
{
    // This goes straight to the path of the metadata, so the JSON itself is not asked for.
    return loadMeta(metaPath(Paths::pathForPublicationJson(pubId, location())));
}

Result<> QELPublicationStorage::saveAsset(
    const QByteArray& data, const StorageMeta& meta, const QString& pubId, const QString& hash) const
{
    return saveContent(data, meta, Paths::pathForPublicationAssets(pubId, location()) / hash);
}

Result<QELStorageObject> QELPublicationStorage::loadAsset(const QString& hash, const QString& pubId) const
{
    return loadContent(Paths::pathForPublicationAssets(pubId, location()) / hash);
}

} // namespace lumora
