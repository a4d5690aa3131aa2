// Reports read articles and tables of contents to the TNS audience-measurement service as pixel requests, and the
// app's life cycle to the setting "tnsAddress", for the site "tnsSiteCode".
#pragma once

#include "core/statistics/plugin.h"
#include "core/statistics/plugins/tracking.h"

namespace lumora {

class TNSStatisticsPlugin final : public QELStatisticsPlugin {
public:
    static constexpr const char* kPluginId = "tns";

    // The service counts browsers, so pixels go out under the user agent of the app's web views.
    TNSStatisticsPlugin(const QJsonObject& configuration, const QString& webViewUserAgent);

    QString pluginId() const override { return kPluginId; }
    void didReadArticle(const QELStatPageInfo&, const QELStatUser&) override;
    void didOpenTableOfContents(const QString& issueId, const QString& issueTitle, const QDateTime& issueDate,
        const QString& publicationId, const QELStatUser&) override;
    void appDidLaunch() override { commitState("app.started"); }
    void appDidBecomeActive() override { commitState("app.foreground"); }
    void appDidBecomeInactive() override { commitState("app.background"); }

private:
    QString cpFolderForPublication(const QString& pubId, const QDateTime& issueDate) const;
    QString tnsUrlWithUrlToTrack(const QString& tracked, const QString& folder) const;
    void requestPixel(const QString& tracked, const QString& folder);
    void commitState(const QString& state) const;

    const TrackedPublications m_publications;
    const QJsonValue m_publicationIdToTrackForTOC;
    const QString m_subdomain;
    const QString m_contentPathPrefix;
    const QString m_endpoint;
    const QString m_applicationName;
    const QString m_userAgent;
    DelayedTracker m_pixels;
};

} // namespace lumora
