// The folder store of whole issues: their JSON, articles, assets and picture folders.
// An issue's last access is the modification date of its folder, an article's that of its file.
#pragma once

#include "core/storage/base_storage.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace lumora {

class QELIssueStorage final : public QELBaseStorage {
public:
    using QELBaseStorage::QELBaseStorage;

    Result<> saveIssue(const QByteArray&, const StorageMeta&, const QString& pubId, const QString& issueId) const;
    Result<> moveToStoreIssue(
        const QString& sourceFile, const StorageMeta&, const QString& pubId, const QString& issueId) const;
    Result<QELStorageObject> loadIssue(const QString& pubId, const QString& issueId) const;
    Result<StorageMeta> loadIssueMeta(const QString& pubId, const QString& issueId) const;

    Result<> saveArticle(const QByteArray&, const StorageMeta&, const QString& pubId, const QString& issueId,
        const QString& articleId) const;
    Result<> moveToStoreArticle(const QString& sourceFile, const StorageMeta&, const QString& pubId,
        const QString& issueId, const QString& articleId) const;
    Result<QELStorageObject> loadArticle(const QString& pubId, const QString& issueId, const QString& articleId) const;
    Result<StorageMeta> loadArticleMeta(const QString& pubId, const QString& issueId, const QString& articleId) const;

    Result<> saveAsset(
        const QByteArray&, const StorageMeta&, const QString& hash, const QString& pubId, const QString& issueId) const;
    // The downloaded file stays where it is, so that it can go into every issue that uses it.
    Result<> moveToStoreAsset(const QString& sourceFile, const StorageMeta&, const QString& hash, const QString& pubId,
        const QString& issueId) const;
    Result<QELStorageObject> loadAsset(const QString& hash, const QString& pubId, const QString& issueId) const;
    Result<StorageMeta> loadAssetMeta(const QString& hash, const QString& pubId, const QString& issueId) const;
    bool existsFileForAsset(const QString& hash, const QString& pubId, const QString& issueId) const;

    // The lists are in no particular order, and empty when the folder is missing.
    QStringList listAllPublicationIds() const;
    QStringList listIssues(const QString& pubId) const;
    std::vector<StoragePath> listFullPathIssues(const QString& pubId) const;
    QStringList listImageFolders(const QString& pubId, const QString& issueId) const;
    QStringList listAllArticles(const QString& pubId, const QString& issueId) const;
    std::vector<StoragePath> listAllAssets(const QString& pubId, const QString& issueId) const;
    QStringList listIssuesLastAccessedBeforeDate(const QDateTime& limit, const QString& pubId) const;
    QStringList listArticlesNotReadAfter(const QDateTime& limit, const QString& pubId, const QString& issueId) const;

    bool isReadAfter(const QDateTime& limit, const QString& pubId, const QString& issueId) const;
    bool isIssueFolderInStorage(const QString& pubId, const QString& issueId) const;

    // Touching what is not stored only logs.
    void touchIssueId(const QString& issueId, const QString& pubId) const;
    void touchArticleId(const QString& articleId, const QString& issueId, const QString& pubId) const;
    void setModificationDate(const QDateTime&, const StoragePath&) const;

    // Deletes one issue of the publication.
    bool deletePublicationId(const QString& pubId, const QString& issueId) const;
    bool deleteArticleId(const QString& articleId, const QString& pubId, const QString& issueId) const;
    bool deleteAsset(const QString& hash, const QString& pubId, const QString& issueId) const;
    void deleteImageFolder(const QString& identifier, const QString& pubId, const QString& issueId) const;

    // Moves the issue's folder to the other store, in place of any that it has. When this store has no such folder,
    // or the move fails, the target keeps its own.
    void copyPublicationId(const QString& pubId, const QString& issueId, const QELIssueStorage& target) const;

private:
    static bool deleteContent(const StoragePath&);

    StoragePath issueFolder(const QString& pubId, const QString& issueId) const;
    StoragePath issueFile(const QString& pubId, const QString& issueId) const;
    StoragePath articleFile(const QString& pubId, const QString& issueId, const QString& articleId) const;
    StoragePath assetFile(const QString& hash, const QString& pubId, const QString& issueId) const;
};

} // namespace lumora
