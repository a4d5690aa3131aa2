// What the tests of offline downloads share: ways to shape an issue, and to see what is on the device.
#pragma once

#include "core/foundation/offline_helper.h"
#include "core/services/article_service.h"
#include "core/services/issue_service.h"
#include "core/services/offline/offline_service.h"
#include "core/services/offline/status_service.h"
#include "core/storage/issue_image_lists.h"
#include "core/storage/issue_storage.h"
#include "core/storage/storage_factory.h"
#include "core/storage/transfer_storage.h"
#include "services_fixture.h"

namespace lumora {

class OfflineTest : public ServicesTest {
protected:
    using ServicesTest::ServicesTest;

    static std::shared_ptr<QELOfflineService> service() { return QELOfflineService::instance(); }
    static void add(const QString& issueId) { service()->addToOfflineIssueId(issueId, sample::daily); }
    static void remove(const QString& issueId) { service()->removeFromOfflineIssueId(issueId, sample::daily); }
    static QELIssueStorage& offlineStore() { return *QELStorageFactory::instance()->issueOfflineStorage(); }
    static QELIssueStorage& tempStore() { return *QELStorageFactory::instance()->issueTempStorage(); }

    static bool holdsAsset(const QELIssueStorage& store, const QString& url, const QString& issueId)
    {
        return store.existsFileForAsset(QELOfflineHelper::md5HashForUrlString(url), sample::daily, issueId);
    }

    QString articleId(const QString& issueId, int index = 0) const { return newsstand.articles(issueId).at(index).id; }

    QStringList assetsOf(const QString& articleId) const
    {
        return (*dataObjectFromJsonObject<QELArticle>(newsstand.article(articleId)))->completeAssetList();
    }

    // What the server has of the issue and the offline store has not.
    QStringList missingFiles(const QString& issueId) const
    {
        QStringList missing;
        if (!offlineStore().loadIssue(sample::daily, issueId))
            missing << issueId;
        for (const NewsstandArticle& article : newsstand.articles(issueId)) {
            if (!offlineStore().loadArticle(sample::daily, issueId, article.id))
                missing << article.id;
            for (const QString& url : assetsOf(article.id)) {
                if (!offlineStore().loadAssetMeta(QELOfflineHelper::md5HashForUrlString(url), sample::daily, issueId)
                    || !holdsAsset(offlineStore(), url, issueId))
                    missing << url;
            }
        }
        const IssuePtr issue = *dataObjectFromJsonObject<QELIssue>(newsstand.issue(issueId));
        for (const auto list : {listOfCoverImages, listOfSectionCoverImages, listOfArticleCardPresentationImages}) {
            for (const QELAssetTransfer& picture : list(*issue, offlineStore())) {
                if (!(StoragePath::fromUrlText(picture.fileFolder) / picture.fileName).exists())
                    missing << picture.url;
            }
        }
        return missing;
    }

    // Gives every format of the article these stylesheets too.
    void addAssets(const QString& articleId, const QStringList& urls)
    {
        newsstand.editDocument("/api/v1/articles/" + articleId, [urls](QJsonObject& article) {
            QJsonObject formats = article["formats"].toObject();
            for (QJsonValueRef value : formats) {
                QJsonObject format = value.toObject();
                QJsonObject assets = format["assets"].toObject();
                assets["stylesheets"]
                    = QJsonArray::fromStringList(assets["stylesheets"].toVariant().toStringList() + urls);
                format["assets"] = assets;
                value = format;
            }
            article["formats"] = formats;
        });
    }
};

} // namespace lumora
