/*
 * Describes how to get one article as a data source, with a stored copy to look up, a request to
 * the server and a mapping from JSON, and leaves running it to dataObjectWithKey(). The stored
 * copy is enough when its device format is at least as recent as the date the caller expects.
 * readFromDisk() goes straight to the store instead.
 */
#include "core/services/article_service.h"

#include "core/storage/issue_storage.h"
#include "core/storage/offline_storage.h"
#include "core/storage/storage_factory.h"
#include "platform/base/log.h"

namespace lumora {

Signal<ArticlePtr> QELArticleService::articleWithId(const QString& articleId, const QString& issueId,
    const QString& publicationId, const QDateTime& currentArticleDate, RemoteErrors remoteErrors) const
{
    // Captures copies of the ids, since the callbacks can run after the caller's strings are gone.
    const auto storage = [=] { return QELStorageFactory::instance()->issueStorage(issueId, publicationId); };

    QELDataSource<ArticlePtr> source;
    source.localLookUp = [=]() -> std::optional<QByteArray> {
        const auto store = storage();
        const auto stored = store->loadArticle(publicationId, issueId, articleId);
        if (!stored)
            return std::nullopt;
        // Marks the article as used only when a copy was found; readFromDisk() leaves this step
        // out.
        store->touchArticleId(articleId, issueId, publicationId);
        return stored->data;
    };
    source.map = dataObjectFromJsonData<QELArticle>;
    source.remoteSignal
        = [=, this] { return m_articleProvider.articleWithId(articleId, issueId, publicationId, storage()); };
    source.onMappedRemote = [=](const ArticlePtr& article) {
        // A failure is only logged, as this callback returns nothing that could report it.
        const auto added = QELStorageFactory::offlineStorage()->addAssetEntriesForUrlStrings(
            article->completeAssetList(), publicationId, issueId);
        if (!added)
            LOG_ERROR("Could not add asset hashes. %@", added.error());
    };

    const auto isEnough = [=](const ArticlePtr& stored) { return isLocalArticleEnough(*stored, currentArticleDate); };
    return dataObjectWithKey(articleId, std::move(source), isEnough, remoteErrors);
}

bool QELArticleService::isLocalArticleEnough(const QELArticle& article, const QDateTime& expectedLastModified)
{
    if (!expectedLastModified.isValid())
        return false;
    const auto format = article.articleFormatByName(deviceArticleFormat());
    // A missing format or date counts as 0, the epoch, so it loses to a later expected date. Equal
    // times are enough: an expected 2000 accepts an update at 2000 but not one at 1999.
    const qint64 updated = format && format->updated.isValid() ? format->updated.toMSecsSinceEpoch() : 0;
    return expectedLastModified.toMSecsSinceEpoch() <= updated;
}

Result<ArticlePtr> QELArticleService::readFromDisk(
    const QString& articleId, const QString& issueId, const QString& pubId)
{
    const auto stored
        = QELStorageFactory::instance()->issueStorage(issueId, pubId)->loadArticle(pubId, issueId, articleId);
    return stored ? dataObjectFromJsonData<QELArticle>(stored->data) : failure(stored.error());
}

} // namespace lumora
