/*
 * Builds the paths of stored content and deletes that content from the disk and the database. Each
 * path extends that of the folder above it, down from a permanent or a temporary base, so renaming
 * one folder moves everything below it. The bases are prepared on first use and shared by the
 * whole process. Deleting everything also drops the storage factory and then runs the registered
 * handlers, which lets other code forget what it holds.
 */
#include "core/storage/storage_file_helper.h"

#include "core/storage/file_operations.h"
#include "core/storage/storage_factory.h"
#include "platform/base/folders.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"

namespace lumora {

namespace {

// Paths are asked for all the time, so the folders are made only once for a home folder.
class BaseFolders final {
public:
    // The path is returned by value, so a later set-up on another thread does not touch the
    // caller's copy.
    StoragePath path(StorageBase base)
    {
        const std::lock_guard lock(m_mutex);
        // The prepared home is empty at first, so the first call sets up the folders. A changed
        // home folder does the same.
        if (m_preparedHome != homeFolder())
            setUp();
        return base == StorageBase::Temporary ? m_temporary : m_permanent;
    }

    void setUpAgainAtNextUse()
    {
        const std::lock_guard lock(m_mutex);
        // An empty name no longer matches the home folder, so the next path() creates the
        // permanent folder and excludes it from backups again.
        m_preparedHome.clear();
    }

private:
    // Failures are left for the first write to report.
    void setUp()
    {
        // The caller holds the mutex, which is not recursive, so nothing in here may ask for a
        // path through path().
        m_preparedHome = homeFolder();
        m_temporary = StoragePath(cachesFolder());
        m_permanent = StoragePath(libraryFolder()) / "QELDocuments";
        files::createFolder(m_permanent);
        files::excludeFromBackups(m_permanent);
    }

    std::mutex m_mutex;
    QString m_preparedHome;
    StoragePath m_permanent;
    StoragePath m_temporary;
};

struct ResetHandlers {
    std::mutex mutex;
    std::vector<std::function<void()>> handlers;
};

void runResetHandlers()
{
    auto& registered = neverDestroyed<ResetHandlers>();
    std::unique_lock lock(registered.mutex);
    // The handlers run from a copy and without the lock, so one of them may call addResetHandler()
    // without a deadlock. A handler added that way first runs at the next reset.
    const auto handlers = registered.handlers;
    lock.unlock();
    for (const auto& reset : handlers)
        reset();
}

StoragePath permanentBase() { return QELStorageFileHelper::pathForBaseDirectory(StorageBase::Permanent); }

// Zip resources are kept under the offline folder, so deleteAllContent() removes them with it.
StoragePath configFolder() { return permanentBase() / kOfflineFolderName / "config"; }

} // namespace

StorageLocation StorageLocation::forFolder(const QString& folder)
{
    // An empty name means the same as the offline folder. Any other name becomes a folder under
    // the temporary base, where deleteTempContent() looks for kTempFolderName.
    if (folder.isEmpty() || folder == kOfflineFolderName)
        return {};
    return {folder, StorageBase::Temporary};
}

StoragePath QELStorageFileHelper::pathForBaseDirectory(StorageBase base)
{
    return neverDestroyed<BaseFolders>().path(base);
}

StoragePath QELStorageFileHelper::URLForBackedUpFolder()
{
    // This folder lies beside QELDocuments and not inside it, so neither the exclusion from
    // backups nor deleteAllContent() reaches it. It is created on each call, and the path is
    // returned even if that fails.
    const StoragePath folder = StoragePath(libraryFolder()) / "QELBackedUpData";
    createDirectory(folder);
    return folder;
}

StoragePath QELStorageFileHelper::pathForPublicationsDirectory(const StorageLocation& location)
{
    return pathForBaseDirectory(location.base) / location.folder / "publications";
}

StoragePath QELStorageFileHelper::pathForPublicationDirectory(const QString& pubId, const StorageLocation& location)
{
    return pathForPublicationsDirectory(location) / pubId;
}

StoragePath QELStorageFileHelper::pathForPublicationJson(const QString& pubId, const StorageLocation& location)
{
    return pathForPublicationDirectory(pubId, location) / "publication.json";
}

StoragePath QELStorageFileHelper::pathForPublicationAssets(const QString& pubId, const StorageLocation& location)
{
    return pathForPublicationDirectory(pubId, location) / "assets";
}

StoragePath QELStorageFileHelper::pathForIssueDirectories(const QString& pubId, const StorageLocation& location)
{
    return pathForPublicationDirectory(pubId, location) / "issues";
}

StoragePath QELStorageFileHelper::pathForIssueDirectory(
    const QString& pubId, const QString& issueId, const StorageLocation& location)
{
    return pathForIssueDirectories(pubId, location) / issueId;
}

StoragePath QELStorageFileHelper::pathForIssueJson(
    const QString& pubId, const QString& issueId, const StorageLocation& location)
{
    // For publication p1 and issue i7, the path below the location's folder is
    // publications/p1/issues/i7/issue.json.
    return pathForIssueDirectory(pubId, issueId, location) / "issue.json";
}

StoragePath QELStorageFileHelper::pathForArticlesDirectory(
    const QString& pubId, const QString& issueId, const StorageLocation& location)
{
    return pathForIssueDirectory(pubId, issueId, location) / "articles";
}

StoragePath QELStorageFileHelper::pathForArticleJson(
    const QString& pubId, const QString& issueId, const QString& articleId, const StorageLocation& location)
{
    // The article a3 becomes articles/a3.json in its issue's folder.
    return (pathForArticlesDirectory(pubId, issueId, location) / articleId).withExtension("json");
}

StoragePath QELStorageFileHelper::pathForIssueAssetsDirectory(
    const QString& pubId, const QString& issueId, const StorageLocation& location)
{
    return pathForIssueDirectory(pubId, issueId, location) / "assets";
}

StoragePath QELStorageFileHelper::pathForImageFolders(
    const QString& pubId, const QString& issueId, const StorageLocation& location)
{
    // Images without an issue belong to the publication itself: publications/p1/images instead of
    // publications/p1/issues/i7/images.
    if (issueId.isEmpty())
        return pathForPublicationDirectory(pubId, location) / "images";
    return pathForIssueDirectory(pubId, issueId, location) / "images";
}

StoragePath QELStorageFileHelper::pathForImages(
    const QString& key, const QString& pubId, const QString& issueId, const StorageLocation& location)
{
    return pathForImageFolders(pubId, issueId, location) / key;
}

StoragePath QELStorageFileHelper::pathForConfigName(const QString& name, const QString& folder)
{
    // The base is permanent for any folder name, unlike in StorageLocation::forFolder(), so config
    // files are not touched when temporary content is deleted.
    return permanentBase() / folder / "config" / name;
}

StoragePath QELStorageFileHelper::pathForHomeScreensInFolder(const QString& folder)
{
    return permanentBase() / folder / "homescreens" / "homescreens.json";
}

StoragePath QELStorageFileHelper::pathForZipResourcesFolder() { return configFolder() / "resources"; }

StoragePath QELStorageFileHelper::pathForZipResourceFolder(const QString& resourceName)
{
    return pathForZipResourcesFolder() / resourceName;
}

StoragePath QELStorageFileHelper::pathForZipFile(const QString& resourceName)
{
    // The archive lies beside the resources folder and not in it: for fonts, config/fonts.zip next
    // to config/resources/fonts.
    return (configFolder() / resourceName).withExtension("zip");
}

StoragePath QELStorageFileHelper::pathForZipMetaFile(const QString& resourceName)
{
    // The stores' own rule for metadata paths is used, so both agree on where the metadata of a
    // file lies.
    return QELBaseStorage::metaPath(pathForZipFile(resourceName));
}

StoragePath QELStorageFileHelper::URLForMappingFile(const QString& resourceName)
{
    return pathForZipResourceFolder(resourceName) / "mapping.json";
}

StoragePath QELStorageFileHelper::pathForPaywallIndexFile()
{
    return pathForZipResourceFolder("paywall") / "index.html";
}

StoragePath QELStorageFileHelper::pathForIntegrationIndexFile()
{
    return pathForZipResourceFolder("integration") / "index.html";
}

StoragePath QELStorageFileHelper::pathForFontsFolder() { return pathForZipResourceFolder("fonts"); }

bool QELStorageFileHelper::createDirectory(const StoragePath& path)
{
    // A failure is logged here, so callers such as URLForBackedUpFolder() can ignore the result.
    const auto created = files::createFolder(path);
    if (!created)
        LOG_ERROR("Could not create directory: %@ - Error: %@", path.toUrl(), created.error());
    return created.has_value();
}

void QELStorageFileHelper::deleteTempContent()
{
    // The routes go before the files. If the process ends in between, files without routes are
    // left, and the next call removes them.
    QELStorageFactory::offlineStorage()->deleteAssetsLocatedInTemp();
    files::remove(pathForBaseDirectory(StorageBase::Temporary) / kTempFolderName);
}

void QELStorageFileHelper::deleteAllContent()
{
    deleteTempContent();

    // This pointer keeps the old database open past resetInstance() and until the handlers have
    // run.
    const auto database = QELStorageFactory::offlineStorage();
    database->deleteAllAssets();
    database->deleteAllOfflineItems();
    // The database file lies directly in the permanent folder, outside the one removed here, which
    // is why its rows are deleted by SQL above.
    if (files::remove(permanentBase() / kOfflineFolderName))
        neverDestroyed<BaseFolders>().setUpAgainAtNextUse();

    // The factory is dropped before the handlers run, so a handler that asks for instance() gets
    // the new set of stores.
    QELStorageFactory::resetInstance();
    runResetHandlers();
}

// A handler cannot be taken out again and runs on the thread that calls deleteAllContent(), so
// whatever it captures must stay valid until the process ends.
void QELStorageFileHelper::addResetHandler(std::function<void()> reset)
{
    auto& registered = neverDestroyed<ResetHandlers>();
    const std::lock_guard lock(registered.mutex);
    registered.handlers.push_back(std::move(reset));
}

} // namespace lumora
