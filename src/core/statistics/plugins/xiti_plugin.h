// Reports read articles, tables of contents, the home screen and shares to the XiTi web-analytics service.
#pragma once

#include "core/statistics/plugin.h"
#include "core/statistics/plugins/tracking.h"

namespace lumora {

// Apart from m_pageHits, the members are const and fixed by the configuration, so the event
// methods share no other state that changes.
class QELXiTiStatisticsPlugin final : public QELStatisticsPlugin {
public:
    static constexpr const char* kPluginId = "xiti";

    explicit QELXiTiStatisticsPlugin(const QJsonObject& configuration);

    QString pluginId() const override { return kPluginId; }
    void didReadArticle(const QELStatPageInfo&, const QELStatUser&) override;
    void didShareArticle(const QELStatShareInfo&, const QELStatUser&) override;
    void didOpenTableOfContents(const QString& issueId, const QString& issueTitle, const QDateTime& issueDate,
        const QString& publicationId, const QELStatUser&) override;
    void didEnterHomeScreenNamed(const QString& name, const QELStatUser&) override;

private:
    // The site section that a hit is counted under.
    enum class Level2 { Unknown, TodaysIssue, Recommended, NewsFeed, Archive, HomeScreen };

    // The date matters for the daily publication alone, where it separates today's issue from the
    // archive.
    Level2 level2ForPubId(const QString& pubId, const QDateTime& issueDate) const;
    QString level2String(Level2) const;
    QString pageIdForPage(const QELStatPageInfo&, Level2) const;
    QString shortArticleId(const QELStatPageInfo&) const;
    QString shareStringFromShareInfo(const QELStatShareInfo&) const;

    const TrackedPublications m_publications;
    // From a share medium to the name it is reported under.
    const QJsonObject m_shareMappings;
    // From keys such as "XiTiLevel2Archive" to the number sent for that section.
    const QJsonObject m_level2Mappings;
    // Text cut out of article ids in page and share names; the page id parameter keeps the full
    // id.
    const QString m_articleIdReplace;
    // Shared by articles and tables of contents, so a new page of either kind displaces the
    // waiting hit.
    DelayedTracker m_pageHits;
};

} // namespace lumora
