// The configuration document, which decides the endpoints, bundles, menu, publications, plug-ins and update prompts.
// Every key is optional, and a value of the wrong type counts as absent.
#pragma once

#include "platform/base/error.h"

#include <QMap>
#include <QStringList>

#include <optional>
#include <vector>

namespace lumora {

// Address templates; see QELEndpointProvider. One that the document lacks is empty.
struct QELEndpointConfiguration {
    QString issue;
    QString publication;
    QString article;
    QString homescreens;
    QString paywall;
    QString integration;
    QString pushreg;
    QString time;
    QString integrationZip;
    QString paywallZip;
    QString fontsZip;
    QString search;
    QString share;
    QString appstore;
};

struct QELMenuAction {
    QString type;
    QJsonObject params;
};

struct QELMenuItem {
    std::optional<double> itemId;
    QString title;
    QString groupType;
    std::vector<QELMenuItem> items;
    std::optional<QELMenuAction> action;

    // The first item below this one, depth first, or null. The name is compared with the lower-cased titles.
    const QELMenuItem* subitemWithName(const QString& name) const;
    const QELMenuItem* subitemWithActionType(const QString& type) const;
};

struct QELMenuConfiguration {
    std::optional<double> defaultChosenMenuItem;
    std::vector<QELMenuItem> groups;

    // The group's index, then the row's, and so on down. Empty when no item has the id.
    std::vector<int> indexPathForMenuItemWithId(double itemId) const;
};

struct QELPublicationTOCConfiguration {
    QString type;
};

struct QELPublicationNavigationConfiguration {
    QString horizontal;
    QString vertical;
    bool multiIssue = false;
};

struct QELPublicationOfflineConfiguration {
    std::optional<int> maxAutoDownloaded;
    bool autoDownloadAllowed = false;
    QString autoDownloadSettingsTitle;

    // These two ask the current configuration.
    static std::optional<QELPublicationOfflineConfiguration> offlineConfigurationForPubId(const QString& publicationId);
    static bool isAutoDownloadAllowedForPubId(const QString& publicationId);
};

struct QELPublicationConfiguration {
    std::optional<QELPublicationTOCConfiguration> toc;
    std::optional<QELPublicationNavigationConfiguration> articleNavigation;
    std::optional<QELPublicationOfflineConfiguration> offline;
};

struct QELPublicationsConfiguration {
    QELPublicationConfiguration fallback;
    QMap<QString, QELPublicationConfiguration> custom;

    // The publications that have an entry of their own.
    QStringList publicationIds() const { return custom.keys(); }

    // These fall back to the default when the publication's own settings are missing or incomplete.
    std::optional<QELPublicationTOCConfiguration> tocConfigForPublicationId(const QString&) const;
    std::optional<QELPublicationNavigationConfiguration> navigationConfigForPublicationId(const QString&) const;
    // This falls back only when the publication has no entry at all.
    std::optional<QELPublicationOfflineConfiguration> offlineConfigForPublicationId(const QString&) const;
};

// Each holds "versionString", "title" and "message".
struct QELApplicationUpdates {
    QJsonObject minimum;
    QJsonObject latest;
};

struct QELConfiguration;
using ConfigurationPtr = std::shared_ptr<const QELConfiguration>;

struct QELConfiguration {
    // Fails only when the bytes are no JSON object.
    static Result<ConfigurationPtr> fromData(const QByteArray&);
    static ConfigurationPtr fromJson(const QJsonObject&);

    // The address of each archive, by the name of its resource.
    QMap<QString, QString> requiredZipResources() const;

    QELEndpointConfiguration endpoints;
    QJsonObject zipResources;
    QELMenuConfiguration menu;
    QELPublicationsConfiguration publications;
    // The settings of each plug-in, by its id.
    QJsonObject plugins;
    QELApplicationUpdates applicationUpdates;

    // In seconds.
    double renderPageTimeoutInterval = 60;
    double renderPageLongestWaitBeforeDisplay = 0.5;
    double issueRefreshInterval = 60;
    double publicationRefreshInterval = 60;
};

} // namespace lumora
