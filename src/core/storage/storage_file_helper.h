// Where everything lives in the stored tree, and the two operations that delete stored content.
//
//     Library/QELDocuments/offline/   what must stay: offline issues, publications, configuration, home screens
//     Library/Caches/temp/            issues that were merely opened; thinned out by the cache purge
//     Library/QELBackedUpData/        the favourites
#pragma once

#include "core/storage/storage_path.h"

#include <functional>

namespace lumora {

inline constexpr const char* kOfflineFolderName = "offline";
inline constexpr const char* kTempFolderName = "temp";

enum class StorageBase { Permanent, Temporary };

// A store's folder, and the base that it lies in.
struct StorageLocation {
    QString folder = kOfflineFolderName;
    StorageBase base = StorageBase::Permanent;

    // Every folder but "offline" is temporary.
    static StorageLocation forFolder(const QString& folder);
};

// A path made from an unsafe id or name is invalid; see StoragePath. Nothing here checks that a file exists.
struct QELStorageFileHelper {
    // The folders are created when they are first asked for.
    static StoragePath pathForBaseDirectory(StorageBase);
    static StoragePath URLForBackedUpFolder();

    static StoragePath pathForPublicationsDirectory(const StorageLocation&);
    static StoragePath pathForPublicationDirectory(const QString& pubId, const StorageLocation&);
    static StoragePath pathForPublicationJson(const QString& pubId, const StorageLocation&);
    static StoragePath pathForPublicationAssets(const QString& pubId, const StorageLocation&);
    static StoragePath pathForIssueDirectories(const QString& pubId, const StorageLocation&);

    static StoragePath pathForIssueDirectory(const QString& pubId, const QString& issueId, const StorageLocation&);
    static StoragePath pathForIssueJson(const QString& pubId, const QString& issueId, const StorageLocation&);
    static StoragePath pathForArticlesDirectory(const QString& pubId, const QString& issueId, const StorageLocation&);
    static StoragePath pathForArticleJson(
        const QString& pubId, const QString& issueId, const QString& articleId, const StorageLocation&);
    static StoragePath pathForIssueAssetsDirectory(
        const QString& pubId, const QString& issueId, const StorageLocation&);
    static StoragePath pathForImageFolders(const QString& pubId, const QString& issueId, const StorageLocation&);
    // With an empty issue id the picture belongs to the publication.
    static StoragePath pathForImages(
        const QString& key, const QString& pubId, const QString& issueId, const StorageLocation&);

    // These all lie in the permanent base.
    static StoragePath pathForConfigName(const QString& name, const QString& folder);
    static StoragePath pathForHomeScreensInFolder(const QString& folder);
    static StoragePath pathForZipResourcesFolder();
    static StoragePath pathForZipResourceFolder(const QString& resourceName);
    static StoragePath pathForZipFile(const QString& resourceName);
    static StoragePath pathForZipMetaFile(const QString& resourceName);
    static StoragePath URLForMappingFile(const QString& resourceName);
    static StoragePath pathForPaywallIndexFile();
    static StoragePath pathForIntegrationIndexFile();
    static StoragePath pathForFontsFolder();

    // Logs a failure.
    static bool createDirectory(const StoragePath&);

    // Deletes the temporary tree and the asset routes into it.
    static void deleteTempContent();
    // Deletes both trees, every route and every offline item; then resets the storage factory and runs the reset
    // handlers. The automatic-download switches, the favourites and what web content stored are kept.
    static void deleteAllContent();
    // A service whose shared instance must be forgotten by deleteAllContent() adds a handler, once per process.
    static void addResetHandler(std::function<void()>);
};

} // namespace lumora
