#include "core/webservices/configuration/config_storage.h"

#include "core/storage/file_operations.h"
#include "core/storage/storage_factory.h"
#include "core/webservices/configuration/zip_archive.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

using Paths = QELStorageFileHelper;

Result<> removeIfPresent(const StoragePath& path) { return path.exists() ? files::remove(path) : Result<>(); }

Result<> unzipIntoPlace(const QString& name)
{
    const StoragePath newFolder = Paths::pathForZipResourceFolder(name + "_new");
    const auto result
        = removeIfPresent(newFolder)
              .and_then([&] { return unzipArchive(Paths::pathForZipFile(name).toString(), newFolder.toString()); })
              .and_then([&] { return files::move(newFolder, Paths::pathForZipResourceFolder(name)); });
    std::ignore = removeIfPresent(newFolder);
    return result;
}

// The archive goes last: while it is there, the next run knows that the meta does not yet describe the folder.
Result<> tidyUp(const QString& name, const Result<>& outcome)
{
    const StoragePath archive = Paths::pathForZipFile(name);
    if (!outcome) {
        if (const auto removed = removeIfPresent(Paths::pathForZipMetaFile(name)); !removed)
            LOG_ERROR(
                "Could not delete meta file for config resource zip: %@ error: %@", archive.toUrl(), removed.error());
    }
    if (const auto removed = removeIfPresent(archive); !removed)
        LOG_ERROR("Could not delete zip file for config resource: %@ error: %@", archive.toUrl(), removed.error());
    return outcome;
}

} // namespace

std::shared_ptr<QELConfigStorage> QELConfigStorage::instance()
{
    return QELStorageFactory::instance()->configStorage<QELConfigStorage>();
}

Result<> QELConfigStorage::saveConfig(const QByteArray& data, const StorageMeta& meta, const QString& name) const
{
    return saveContent(data, meta, Paths::pathForConfigName(name, folder()));
}

Result<QELStorageObject> QELConfigStorage::loadConfigName(const QString& name) const
{
    return loadContent(Paths::pathForConfigName(name, folder()));
}

Result<StorageMeta> QELConfigStorage::loadMetaForConfigNamed(const QString& name) const
{
    return loadMeta(metaPath(Paths::pathForConfigName(name, folder())));
}

Result<StorageMeta> QELConfigStorage::loadMetaForResourceNamed(const QString& name) const
{
    return loadMeta(Paths::pathForZipMetaFile(name));
}

bool QELConfigStorage::configResourceFolderExistsForName(const QString& name) const
{
    const StoragePath path = Paths::pathForZipResourceFolder(name);
    return path.isValid() && QFileInfo(path.toString()).isDir();
}

Result<> QELConfigStorage::saveConfigResourceWithName(
    const QString& name, const QByteArray& archive, const StorageMeta& meta) const
{
    return tidyUp(
        name, saveContent(archive, meta, Paths::pathForZipFile(name)).and_then([&] { return unzipIntoPlace(name); }));
}

Result<> QELConfigStorage::unZipFileIfPresentForResourceName(const QString& name) const
{
    return Paths::pathForZipFile(name).exists() ? tidyUp(name, unzipIntoPlace(name)) : Result<>();
}

Result<> QELConfigStorage::saveFont(const QByteArray& data, const QString& name) const
{
    return saveContent(data, Paths::pathForFontsFolder() / name);
}

} // namespace lumora
