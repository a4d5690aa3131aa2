/*
 * Reports read articles and opened tables of contents by requesting an address made from the
 * configured template. Each event supplies what is tracked and a folder for the kind of edition;
 * requestPixel has both filled in and hands the address to m_pixels with the action that sends it.
 * commitState works apart from this and builds its address from the settings.
 */
#include "core/statistics/plugins/tns_plugin.h"

#include "platform/base/device.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"

namespace lumora {

namespace {

// Escapes what may not stand in an address, and leaves the delimiters.
QString escapedAsWholeUrl(const QString& text) { return QUrl::toPercentEncoding(text, "!$&'()*+,/:;=?@"); }

// Takes {{cp}} and :cp alike: a/:cp/b with the value x becomes a/x/b.
void fillParameter(QString& url, const QString& name, const QString& value)
{
    // Both spellings go in one pass, so that the value itself is never searched for placeholders.
    url = url.split(QRegularExpression("\\{\\{" + name + "\\}\\}|:" + name)).join(value);
}

} // namespace

// A missing endpoint or subdomain becomes empty, which requestPixel tests for. The table of
// contents list stays a raw JSON value, because a missing list and an empty one have different
// effects.
TNSStatisticsPlugin::TNSStatisticsPlugin(const QJsonObject& configuration, const QString& webViewUserAgent)
    : m_publications(configuration)
    , m_publicationIdToTrackForTOC(configuration["publicationIdToTrackForTOC"])
    , m_subdomain(configuration["subdomain"].toString())
    , m_contentPathPrefix(configuration[isTablet() ? "cpTablet" : "cpMobile"].toString())
    , m_endpoint(configuration["endpoint"].toString())
    , m_applicationName(configuration["appNameIOS"].toString("missingApplicationName"))
    , m_userAgent(webViewUserAgent + " _app_")
    , m_pixels(configuration)
{
}

void TNSStatisticsPlugin::didReadArticle(const QELStatPageInfo& page, const QELStatUser&)
{
    requestPixel(page.shareUrl.isEmpty() ? page.articleId : page.shareUrl,
        cpFolderForPublication(page.publicationId, page.issueDate));
}

void TNSStatisticsPlugin::didOpenTableOfContents(const QString&, const QString& issueTitle, const QDateTime& issueDate,
    const QString& publicationId, const QELStatUser&)
{
    // Without a list every publication counts; an empty list lets none through.
    if (!m_publicationIdToTrackForTOC.isArray() || m_publicationIdToTrackForTOC.toArray().contains(publicationId))
        requestPixel(issueTitle, cpFolderForPublication(publicationId, issueDate));
}

QString TNSStatisticsPlugin::cpFolderForPublication(const QString& pubId, const QDateTime& issueDate) const
{
    switch (m_publications.editionOf(pubId, issueDate, Qt::CaseSensitive)) {
    case Edition::NewsFeed:
        return "nyhetsbildet/";
    case Edition::TodaysIssue:
        return "dagens/";
    case Edition::EarlierIssue:
        return "utgavearkiv/";
    case Edition::Recommended:
        return "anbefalt/";
    case Edition::Unknown:
        break;
    }
    return "ukjent/";
}

QString TNSStatisticsPlugin::tnsUrlWithUrlToTrack(const QString& tracked, const QString& folder) const
{
    QString url = m_endpoint;
    fillParameter(url, "subdomain", m_subdomain);
    // No separator is added: the prefix tab/ and the folder dagens/ give tab/dagens/.
    fillParameter(url, "cp", m_contentPathPrefix + folder);
    // Filled last, because escaping leaves colons in place and a :cp in the tracked address would
    // otherwise be replaced too.
    fillParameter(url, "url", escapedAsWholeUrl(tracked));
    return url;
}

void TNSStatisticsPlugin::requestPixel(const QString& tracked, const QString& folder)
{
    if (m_endpoint.isEmpty() || m_subdomain.isEmpty()) {
        LOG_INFO("[Tracking] TNS is not configured with an endpoint and a subdomain");
        return;
    }
    const QString url = tnsUrlWithUrlToTrack(tracked, folder);
    // The action owns copies of both texts, so it can run after this call has returned.
    m_pixels.track(url, [url, userAgent = m_userAgent] { sendHit("TNS", url, userAgent); });
}

void TNSStatisticsPlugin::commitState(const QString& state) const
{
    // Sent directly and not through m_pixels, also when the endpoint or subdomain is missing.
    const HitParameters variables
        = {{"site", Settings::text("tnsSiteCode")}, {"app", m_applicationName}, {"ac", state}};
    sendHit("TNS", hitUrl(Settings::text("tnsAddress"), variables), m_userAgent);
}

} // namespace lumora
