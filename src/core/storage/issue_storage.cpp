#include "core/storage/issue_storage.h"

#include "core/foundation/collections.h"
#include "core/storage/file_operations.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"

namespace lumora {

namespace {

using Paths = QELStorageFileHelper;

// What has no readable date counts as the oldest of all.
bool wasLastAccessedBefore(const StoragePath& path, const QDateTime& limit)
{
    const QDateTime date = files::modificationDate(path);
    return !date.isValid() || date < limit;
}

} // namespace

Result<> QELIssueStorage::saveIssue(
    const QByteArray& data, const StorageMeta& meta, const QString& pubId, const QString& issueId) const
{
    return saveContent(data, meta, issueFile(pubId, issueId));
}

Result<> QELIssueStorage::moveToStoreIssue(
    const QString& sourceFile, const StorageMeta& meta, const QString& pubId, const QString& issueId) const
{
    return saveContentAtURL(sourceFile, meta, issueFile(pubId, issueId));
}

Result<QELStorageObject> QELIssueStorage::loadIssue(const QString& pubId, const QString& issueId) const
{
    return loadContent(issueFile(pubId, issueId));
}

Result<StorageMeta> QELIssueStorage::loadIssueMeta(const QString& pubId, const QString& issueId) const
{
    return loadMeta(metaPath(issueFile(pubId, issueId)));
}

Result<> QELIssueStorage::saveArticle(const QByteArray& data, const StorageMeta& meta, const QString& pubId,
    const QString& issueId, const QString& articleId) const
{
    return saveContent(data, meta, articleFile(pubId, issueId, articleId));
}

Result<> QELIssueStorage::moveToStoreArticle(const QString& sourceFile, const StorageMeta& meta, const QString& pubId,
    const QString& issueId, const QString& articleId) const
{
    return saveContentAtURL(sourceFile, meta, articleFile(pubId, issueId, articleId));
}

Result<QELStorageObject> QELIssueStorage::loadArticle(
    const QString& pubId, const QString& issueId, const QString& articleId) const
{
    return loadContent(articleFile(pubId, issueId, articleId));
}

Result<StorageMeta> QELIssueStorage::loadArticleMeta(
    const QString& pubId, const QString& issueId, const QString& articleId) const
{
    return loadMeta(metaPath(articleFile(pubId, issueId, articleId)));
}

Result<> QELIssueStorage::saveAsset(const QByteArray& data, const StorageMeta& meta, const QString& hash,
    const QString& pubId, const QString& issueId) const
{
    return saveContent(data, meta, assetFile(hash, pubId, issueId));
}

Result<> QELIssueStorage::moveToStoreAsset(const QString& sourceFile, const StorageMeta& meta, const QString& hash,
    const QString& pubId, const QString& issueId) const
{
    return copyContentAtURL(sourceFile, meta, assetFile(hash, pubId, issueId));
}

Result<QELStorageObject> QELIssueStorage::loadAsset(
    const QString& hash, const QString& pubId, const QString& issueId) const
{
    return loadContent(assetFile(hash, pubId, issueId));
}

Result<StorageMeta> QELIssueStorage::loadAssetMeta(
    const QString& hash, const QString& pubId, const QString& issueId) const
{
    return loadMeta(metaPath(assetFile(hash, pubId, issueId)));
}

bool QELIssueStorage::existsFileForAsset(const QString& hash, const QString& pubId, const QString& issueId) const
{
    return assetFile(hash, pubId, issueId).exists();
}

QStringList QELIssueStorage::listAllPublicationIds() const
{
    return files::list(Paths::pathForPublicationsDirectory(location()), files::Hidden::Skipped);
}

QStringList QELIssueStorage::listIssues(const QString& pubId) const
{
    return files::list(Paths::pathForIssueDirectories(pubId, location()), files::Hidden::Included);
}

std::vector<StoragePath> QELIssueStorage::listFullPathIssues(const QString& pubId) const
{
    std::vector<StoragePath> folders;
    for (const QString& issueId : listIssues(pubId))
        folders.push_back(issueFolder(pubId, issueId));
    return folders;
}

QStringList QELIssueStorage::listImageFolders(const QString& pubId, const QString& issueId) const
{
    return files::list(Paths::pathForImageFolders(pubId, issueId, location()), files::Hidden::Included);
}

QStringList QELIssueStorage::listAllArticles(const QString& pubId, const QString& issueId) const
{
    const StoragePath folder = Paths::pathForArticlesDirectory(pubId, issueId, location());
    QStringList articleIds;
    for (const QString& name : files::list(folder, files::Hidden::Skipped)) {
        if (name.endsWith(".json"))
            articleIds += QFileInfo(name).completeBaseName();
    }
    return articleIds;
}

std::vector<StoragePath> QELIssueStorage::listAllAssets(const QString& pubId, const QString& issueId) const
{
    const StoragePath folder = Paths::pathForIssueAssetsDirectory(pubId, issueId, location());
    std::vector<StoragePath> assets;
    for (const QString& name : files::list(folder, files::Hidden::Skipped)) {
        if (!name.endsWith(".meta"))
            assets.push_back(folder / name);
    }
    return assets;
}

QStringList QELIssueStorage::listIssuesLastAccessedBeforeDate(const QDateTime& limit, const QString& pubId) const
{
    const StoragePath folder = Paths::pathForIssueDirectories(pubId, location());
    return objectsPassingTest(files::list(folder, files::Hidden::Skipped),
        [&](const QString& issueId) { return wasLastAccessedBefore(folder / issueId, limit); });
}

QStringList QELIssueStorage::listArticlesNotReadAfter(
    const QDateTime& limit, const QString& pubId, const QString& issueId) const
{
    return objectsPassingTest(listAllArticles(pubId, issueId),
        [&](const QString& articleId) { return wasLastAccessedBefore(articleFile(pubId, issueId, articleId), limit); });
}

bool QELIssueStorage::isReadAfter(const QDateTime& limit, const QString& pubId, const QString& issueId) const
{
    const QDateTime date = files::modificationDate(issueFolder(pubId, issueId));
    return date.isValid() && date > limit;
}

bool QELIssueStorage::isIssueFolderInStorage(const QString& pubId, const QString& issueId) const
{
    return issueFolder(pubId, issueId).exists();
}

void QELIssueStorage::touchIssueId(const QString& issueId, const QString& pubId) const
{
    setModificationDate(Clock::currentDate(), issueFolder(pubId, issueId));
}

void QELIssueStorage::touchArticleId(const QString& articleId, const QString& issueId, const QString& pubId) const
{
    setModificationDate(Clock::currentDate(), articleFile(pubId, issueId, articleId));
}

void QELIssueStorage::setModificationDate(const QDateTime& date, const StoragePath& path) const
{
    // Whatever is opened for the first time is touched before it is stored, and that is no fault.
    if (const auto touched = files::setModificationDate(path, date); !touched)
        LUMORA_LOG(path.exists() ? LogLevel::Error : LogLevel::Info, "Could not touch: %@ error: %@", path.toUrl(),
            touched.error());
}

bool QELIssueStorage::deletePublicationId(const QString& pubId, const QString& issueId) const
{
    return files::remove(issueFolder(pubId, issueId)).has_value();
}

bool QELIssueStorage::deleteArticleId(const QString& articleId, const QString& pubId, const QString& issueId) const
{
    return deleteContent(articleFile(pubId, issueId, articleId));
}

bool QELIssueStorage::deleteAsset(const QString& hash, const QString& pubId, const QString& issueId) const
{
    return deleteContent(assetFile(hash, pubId, issueId));
}

bool QELIssueStorage::deleteContent(const StoragePath& content)
{
    // Headers that outlived their content would make the server answer "not modified" for what is gone.
    if (!files::remove(metaPath(content)) && metaPath(content).exists())
        return false;
    return files::remove(content).has_value();
}

void QELIssueStorage::deleteImageFolder(const QString& identifier, const QString& pubId, const QString& issueId) const
{
    files::remove(Paths::pathForImages(identifier, pubId, issueId, location()));
}

void QELIssueStorage::copyPublicationId(
    const QString& pubId, const QString& issueId, const QELIssueStorage& target) const
{
    const StoragePath source = issueFolder(pubId, issueId);
    // Nothing to move is the usual case for an issue that was never opened.
    if (source.isValid() && !source.exists())
        return;

    const StoragePath destination = target.issueFolder(pubId, issueId);
    if (const auto created = files::createFolder(destination.parent()); !created)
        LOG_ERROR("Could not create folder for pubId: %@ issueId: %@ - Error: %@", pubId, issueId, created.error());
    if (const auto moved = files::move(source, destination); !moved)
        LOG_ERROR("Could not move files for pubId: %@ issueId: %@ - Error: %@", pubId, issueId, moved.error());
}

StoragePath QELIssueStorage::issueFolder(const QString& pubId, const QString& issueId) const
{
    return Paths::pathForIssueDirectory(pubId, issueId, location());
}

StoragePath QELIssueStorage::issueFile(const QString& pubId, const QString& issueId) const
{
    return Paths::pathForIssueJson(pubId, issueId, location());
}

StoragePath QELIssueStorage::articleFile(const QString& pubId, const QString& issueId, const QString& articleId) const
{
    return Paths::pathForArticleJson(pubId, issueId, articleId, location());
}

StoragePath QELIssueStorage::assetFile(const QString& hash, const QString& pubId, const QString& issueId) const
{
    return Paths::pathForIssueAssetsDirectory(pubId, issueId, location()) / hash;
}

} // namespace lumora
