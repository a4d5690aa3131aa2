/*
 * Turns the reader events it handles into XiTi hits, each started by hitFor with the visitor and
 * then given a section, a page name and mostly ids. Article pages and tables of contents go
 * through one DelayedTracker, so the one opened later replaces the one still waiting. Shares and
 * the home screen are sent at once and leave the tracker alone. The configuration is read in the
 * constructor and does not change afterwards.
 */
#include "core/statistics/plugins/xiti_plugin.h"

#include "core/foundation/date_texts.h"
#include "core/statistics/plugins/xiti_hit.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"

namespace lumora {

namespace {

constexpr const char* kLoginProviderId = "quor";

// An invalid date becomes an empty text, so the hit still carries the date parameter, without a
// value.
QString dateText(const QDateTime& date) { return date.isValid() ? computeDateOnlyISO8601String(date) : QString(); }

QString sectionTitleFor(const QELStatPageInfo& page)
{
    // Only a null title gets the fallback. One that is set but empty stays empty.
    return page.sectionTitle.isNull() ? "Relatert Artikkel" : page.sectionTitle;
}

// 1 for an anonymous reader, 2 for one who is logged in, 3 for a subscriber.
QString userCategory(const QELStatUser& user)
{
    if (!user.providersAuthenticatedBy.contains(kLoginProviderId))
        return "1";
    // A provider that is absent from the map yields an empty list, so a logged-in reader without
    // products gets "2".
    return user.productListPerProvider.value(kLoginProviderId).isEmpty() ? "2" : "3";
}

XiTiHit hitFor(const QELStatUser& user)
{
    XiTiHit hit;
    hit.setVisitor(user.uniqueIdentifier, userCategory(user));
    return hit;
}

} // namespace

QELXiTiStatisticsPlugin::QELXiTiStatisticsPlugin(const QJsonObject& configuration)
    : m_publications(configuration)
    , m_shareMappings(configuration["shareMapping"].toObject())
    , m_level2Mappings(configuration["XiTiLevel2s"].toObject())
    , m_articleIdReplace(configuration["articleIdReplace"].toString())
    , m_pageHits(configuration)
{
}

void QELXiTiStatisticsPlugin::didReadArticle(const QELStatPageInfo& page, const QELStatUser& user)
{
    const Level2 level2 = level2ForPubId(page.publicationId, page.issueDate);
    XiTiHit hit = hitFor(user);
    hit.setLevel2(level2String(level2));
    hit.setPageId(page.articleId, sectionTitleFor(page), dateText(page.articleLiveDate));
    hit.setPage(pageIdForPage(page, level2));
    // The key is the article's id, so turning pages within an article neither counts again nor
    // restarts the delay. The task holds a copy of the hit and nothing of the plug-in, so it can
    // still run after the plug-in is gone.
    m_pageHits.track(page.articleId, [hit] { hit.send(); });
}

void QELXiTiStatisticsPlugin::didShareArticle(const QELStatShareInfo& share, const QELStatUser& user)
{
    // Without a valid issue date the live date decides between today's issue and the archive. If
    // neither is valid, a share from the daily publication counts as archive.
    const QDateTime date = share.issueDate.isValid() ? share.issueDate : share.issueLiveDate;
    XiTiHit hit = hitFor(user);
    hit.setActionClick(level2String(level2ForPubId(share.publicationId, date)), shareStringFromShareInfo(share));
    hit.send();
}

void QELXiTiStatisticsPlugin::didOpenTableOfContents(const QString& issueId, const QString& issueTitle,
    const QDateTime& issueDate, const QString& publicationId, const QELStatUser& user)
{
    // These two values stand unless a case below replaces them. The news feed takes the current
    // date in place of the issue's.
    QString date = dateText(issueDate);
    QString pageName = "Unknown_ToC";
    switch (m_publications.editionOf(publicationId, issueDate, Qt::CaseSensitive)) {
    case Edition::NewsFeed:
        date = dateText(Clock::currentDate());
        pageName = "Nyhetsbildeforsiden_" + issueTitle;
        break;
    case Edition::TodaysIssue:
    case Edition::EarlierIssue:
        pageName = "Avisforsiden_" + date;
        break;
    case Edition::Recommended:
    case Edition::Unknown:
        break;
    }

    XiTiHit hit = hitFor(user);
    hit.setPageId(issueId, issueTitle, date);
    hit.setPage(pageName);
    hit.setLevel2(level2String(level2ForPubId(publicationId, issueDate)));
    // The prefix keeps these keys apart from article ids in the shared tracker, which drops a hit
    // whose key equals the last one.
    m_pageHits.track(formatText("TOC_%@_%@", issueId, publicationId), [hit] { hit.send(); });
}

void QELXiTiStatisticsPlugin::didEnterHomeScreenNamed(const QString&, const QELStatUser& user)
{
    // The service calls this on its background queue, so it must not touch m_pageHits, which is
    // for the main thread.
    XiTiHit hit = hitFor(user);
    hit.setPageId("homescreen_main", "Hjem", dateText(Clock::currentDate()));
    hit.setPage("Hjem");
    hit.setLevel2(level2String(Level2::HomeScreen));
    hit.send();
}

auto QELXiTiStatisticsPlugin::level2ForPubId(const QString& pubId, const QDateTime& issueDate) const -> Level2
{
    switch (m_publications.editionOf(pubId, issueDate, Qt::CaseInsensitive)) {
    case Edition::NewsFeed:
        return Level2::NewsFeed;
    case Edition::TodaysIssue:
        return Level2::TodaysIssue;
    case Edition::EarlierIssue:
        return Level2::Archive;
    case Edition::Recommended:
        return Level2::Recommended;
    case Edition::Unknown:
        break;
    }
    return Level2::Unknown;
}

QString QELXiTiStatisticsPlugin::level2String(Level2 level2) const
{
    static const std::map<Level2, QString> keys = {
        {Level2::TodaysIssue, "XiTiLevel2TodaysIssue"},
        {Level2::Recommended, "XiTiLevel2Recommended"},
        {Level2::NewsFeed, "XiTiLevel2NewsNow"},
        {Level2::Archive, "XiTiLevel2Archive"},
        {Level2::HomeScreen, "XiTiLevel2Homescreen"},
    };
    // A section without a key, a key missing from the configuration and a value that is not a
    // number all end as "0". The configured value may be 7 or "7"; both give "7".
    const auto key = keys.find(level2);
    return QString::number(key == keys.end() ? 0 : m_level2Mappings[key->second].toVariant().toLongLong());
}

QString QELXiTiStatisticsPlugin::pageIdForPage(const QELStatPageInfo& page, Level2 level2) const
{
    // These two publications are not made of dated issues.
    const bool isDatedByArticle = level2 == Level2::NewsFeed || level2 == Level2::Recommended;
    // Spaces are replaced in the title alone, on a copy. Id "a1", title "Ny bro" and section
    // "Sport" give "a1_Ny_bro_Sport_" followed by the date.
    return formatText("%@_%@_%@_%@", shortArticleId(page), QString(page.articleTitle).replace(' ', '_'),
        sectionTitleFor(page), dateText(isDatedByArticle ? page.articleLiveDate : page.issueDate));
}

QString QELXiTiStatisticsPlugin::shortArticleId(const QELStatPageInfo& page) const
{
    // Each occurrence is removed, with case respected: cutting "ab-" from "ab-7-ab-8" leaves
    // "7-8".
    return m_articleIdReplace.isEmpty() ? page.articleId : QString(page.articleId).remove(m_articleIdReplace);
}

QString QELXiTiStatisticsPlugin::shareStringFromShareInfo(const QELStatShareInfo& share) const
{
    // A medium without a mapping is reported under its own name.
    const QString mapped = m_shareMappings[share.shareMedium].toString();
    return formatText("shareArticle_%@_%@_%@_%@", mapped.isEmpty() ? share.shareMedium : mapped, shortArticleId(share),
        share.articleTitle, share.sectionTitle);
}

} // namespace lumora
