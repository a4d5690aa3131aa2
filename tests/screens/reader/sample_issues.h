// Issues of any shape, and a reader whose subscription a test can grant and withdraw.
#pragma once

#include "core/account/user_service.h"
#include "core/model/issue.h"
#include "screens/reader/run/page_run.h"

#include <QJsonArray>

namespace lumora {

// The id doubles as the title. A paid article can be read by someone who has the product "plus".
struct SampleArticle {
    QString id;
    int pages = 1;
    bool isPaid = false;
};
using SampleSections = std::vector<std::vector<SampleArticle>>;

// The sections are titled "Section 0", "Section 1" and so on.
inline IssuePtr sampleIssue(const SampleSections& sections)
{
    // Summaries go into one flat list for the issue, and the sections refer to them by id. An
    // article listed twice therefore adds two summaries with the same id.
    QJsonArray sectionList;
    QJsonArray articleList;
    for (const auto& articles : sections) {
        QJsonArray items;
        for (const SampleArticle& article : articles) {
            const QJsonObject format{
                {"title", article.id}, {"numberOfPages", article.pages}, {"shareUrl", "https://avis.example/a"}};
            // The format is stored under the device's own key, the same one that sampleRun() asks
            // for; with another key no article could be laid out.
            QJsonObject summary{{"articleId", article.id}, {"formats", QJsonObject{{deviceArticleFormat(), format}}}};
            if (article.isPaid)
                summary["access"] = QJsonObject{{"sample", QJsonArray{"plus"}}};
            articleList.append(summary);
            items.append(QJsonObject{{"type", "article"}, {"id", article.id}});
        }
        // The size is read before the new section is appended, so the first one is number 0.
        sectionList.append(QJsonObject{{"title", QString("Section %1").arg(sectionList.size())}, {"items", items}});
    }
    return *dataObjectFromJsonObject<QELIssue>(
        QJsonObject{{"id", "issue"}, {"publicationId", "paper"}, {"sections", sectionList}, {"articles", articleList}});
}

// Goes through a real issue, so the sections are resolved as they are for a downloaded one. The
// sections must yield at least one page, because value() fails on an empty result.
inline QELPageRunTable sampleRun(const SampleSections& sections)
{
    const IssuePtr issue = sampleIssue(sections);
    QELPageRunTable::Sections grouped;
    for (const SectionPtr& section : issue->sections())
        grouped.push_back(issue->summariesForSection(*section));
    return QELPageRunTable::fromGroupedArticleSummaries(grouped, deviceArticleFormat()).value();
}

// With the ids "a0", "a1" and so on.
inline std::vector<SampleArticle> sampleArticles(int count, int pages)
{
    std::vector<SampleArticle> articles;
    for (int index = 0; index < count; ++index)
        articles.push_back({QString("a%1").arg(index), pages});
    return articles;
}

// Replaces the providers of the shared user service, so the effect reaches beyond the caller. A
// run built earlier keeps its locks; build a new one after calling this.
inline void setSubscribed(bool isSubscribed)
{
    // Grants the one product that paid sample articles ask for.
    struct Subscription final : QELAuthorizationProvider {
        QString pluginId() const override { return "sample"; }
        Signal<Unit> updateUserAccess() override { return {}; }
        QStringList productIdentifiers() const override { return {"plus"}; }
    };
    std::vector<std::shared_ptr<QELAuthorizationProvider>> providers;
    if (isSubscribed)
        providers.push_back(std::make_shared<Subscription>());
    // An empty list of providers withdraws the access again. The notification is posted by hand
    // afterwards, so that listeners look at the new state.
    QELUserService::instance().setUpWithAuthenticators({}, providers);
    kQELUserServiceUserAccessDidChangeNotification.post();
}

} // namespace lumora
