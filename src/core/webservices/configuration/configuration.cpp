#include "core/webservices/configuration/configuration.h"

#include "core/model/data_object.h"
#include "core/webservices/configuration/configuration_manager.h"

namespace lumora {

namespace {

// What `read` makes of the value if it is an object.
template<typename Read>
auto ifObject(const QJsonValue& value, Read read)
{
    return value.isObject() ? std::optional(read(value.toObject())) : std::nullopt;
}

std::optional<double> ifNumber(const QJsonValue& value)
{
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

QELEndpointConfiguration readEndpoints(const QJsonObject& json)
{
    return {
        .issue = json["issue"].toString(),
        .publication = json["publication"].toString(),
        .article = json["article"].toString(),
        .homescreens = json["homescreens"].toString(),
        .paywall = json["paywall"].toString(),
        .integration = json["integration"].toString(),
        .pushreg = json["pushreg"].toString(),
        .time = json["time"].toString(),
        .integrationZip = json["integrationZip"].toString(),
        .paywallZip = json["paywallZip"].toString(),
        .fontsZip = json["fontsZip"].toString(),
        .search = json["search"].toString(),
        .share = json["share"].toString(),
        .appstore = json["appstore"].toString(),
    };
}

QELMenuAction readAction(const QJsonObject& json) { return {json["type"].toString(), json["params"].toObject()}; }

std::vector<QELMenuItem> readMenuItems(const QJsonValue& list)
{
    std::vector<QELMenuItem> items;
    for (const QJsonValue json : list.toArray()) {
        if (json.isObject()) {
            items.push_back({ifNumber(json["id"]), json["title"].toString(), json["groupType"].toString(),
                readMenuItems(json["items"]), ifObject(json["action"], readAction)});
        }
    }
    return items;
}

QELPublicationTOCConfiguration readToc(const QJsonObject& json) { return {json["type"].toString()}; }

QELPublicationNavigationConfiguration readNavigation(const QJsonObject& json)
{
    return {json["horizontal"].toString(), json["vertical"].toString(), json["multiIssue"].toBool()};
}

QELPublicationOfflineConfiguration readOffline(const QJsonObject& json)
{
    QELPublicationOfflineConfiguration offline{
        .autoDownloadAllowed = json["autoDownloadAllowed"].toBool(),
        .autoDownloadSettingsTitle = json["autoDownloadSettingsTitle"].toString(),
    };
    // A negative count sets no limit. Taken as none, it would have every downloaded issue removed.
    constexpr double unlimited = std::numeric_limits<int>::max();
    if (const auto count = ifNumber(json["maxAutoDownloaded"]))
        offline.maxAutoDownloaded = int(*count < 0 ? unlimited : std::min(*count, unlimited));
    return offline;
}

QELPublicationConfiguration readPublication(const QJsonObject& json)
{
    return {ifObject(json["toc"], readToc), ifObject(json["articleNavigation"], readNavigation),
        ifObject(json["offline"], readOffline)};
}

QELPublicationsConfiguration readPublications(const QJsonObject& json)
{
    QELPublicationsConfiguration publications{readPublication(json["default"].toObject())};
    const QJsonObject custom = json["custom"].toObject();
    for (const QString& id : custom.keys()) {
        if (const auto entry = ifObject(custom[id], readPublication))
            publications.custom[id] = *entry;
    }
    return publications;
}

using MenuTest = std::function<bool(const QELMenuItem&)>;

// Depth first. The path is left leading to what was found.
const QELMenuItem* findMenuItem(const std::vector<QELMenuItem>& items, const MenuTest& matches, std::vector<int>& path)
{
    for (size_t index = 0; index < items.size(); ++index) {
        path.push_back(int(index));
        if (const auto* found = matches(items[index]) ? &items[index] : findMenuItem(items[index].items, matches, path))
            return found;
        path.pop_back();
    }
    return nullptr;
}

} // namespace

const QELMenuItem* QELMenuItem::subitemWithName(const QString& name) const
{
    std::vector<int> path;
    return findMenuItem(
        items, [&](const QELMenuItem& item) { return item.title.toLower() == name; }, path);
}

const QELMenuItem* QELMenuItem::subitemWithActionType(const QString& type) const
{
    std::vector<int> path;
    return findMenuItem(
        items, [&](const QELMenuItem& item) { return item.action && item.action->type == type; }, path);
}

std::vector<int> QELMenuConfiguration::indexPathForMenuItemWithId(double itemId) const
{
    std::vector<int> path;
    findMenuItem(
        groups, [&](const QELMenuItem& item) { return item.itemId == itemId; }, path);
    return path;
}

std::optional<QELPublicationOfflineConfiguration> QELPublicationOfflineConfiguration::offlineConfigurationForPubId(
    const QString& publicationId)
{
    const auto configuration = QELConfigurationManager::configuration();
    return configuration ? configuration->publications.offlineConfigForPublicationId(publicationId) : std::nullopt;
}

bool QELPublicationOfflineConfiguration::isAutoDownloadAllowedForPubId(const QString& publicationId)
{
    const auto offline = offlineConfigurationForPubId(publicationId);
    return offline && offline->autoDownloadAllowed;
}

std::optional<QELPublicationTOCConfiguration> QELPublicationsConfiguration::tocConfigForPublicationId(
    const QString& id) const
{
    const auto own = custom.value(id).toc;
    return !id.isEmpty() && own && !own->type.isEmpty() ? own : fallback.toc;
}

std::optional<QELPublicationNavigationConfiguration> QELPublicationsConfiguration::navigationConfigForPublicationId(
    const QString& id) const
{
    const auto own = custom.value(id).articleNavigation;
    const bool isComplete = own && !own->horizontal.isEmpty() && !own->vertical.isEmpty();
    return !id.isEmpty() && isComplete ? own : fallback.articleNavigation;
}

std::optional<QELPublicationOfflineConfiguration> QELPublicationsConfiguration::offlineConfigForPublicationId(
    const QString& id) const
{
    return custom.value(id, fallback).offline;
}

Result<ConfigurationPtr> QELConfiguration::fromData(const QByteArray& data)
{
    return jsonObjectFromData(data).map(fromJson);
}

ConfigurationPtr QELConfiguration::fromJson(const QJsonObject& json)
{
    const auto result = std::make_shared<QELConfiguration>();
    result->endpoints = readEndpoints(json["endpoints"].toObject());
    result->zipResources = json["zipResources"].toObject();
    result->menu = {ifNumber(json["menu"]["defaultChosenMenuItem"]), readMenuItems(json["menu"]["groups"])};
    result->publications = readPublications(json["publications"].toObject());
    result->plugins = json["plugins"].toObject();
    result->applicationUpdates
        = {json["applicationUpdates"]["minimum"].toObject(), json["applicationUpdates"]["latest"].toObject()};

    const auto readSeconds = [&](const char* key, double& seconds) { seconds = json[key].toDouble(seconds); };
    readSeconds("renderPageTimeoutInterval", result->renderPageTimeoutInterval);
    readSeconds("renderPageLongestWaitBeforeDisplay", result->renderPageLongestWaitBeforeDisplay);
    readSeconds("issueRefreshInterval", result->issueRefreshInterval);
    readSeconds("publicationRefreshInterval", result->publicationRefreshInterval);
    return result;
}

QMap<QString, QString> QELConfiguration::requiredZipResources() const
{
    QMap<QString, QString> urls;
    const QJsonObject required = zipResources["required"].toObject();
    for (const QString& name : required.keys()) {
        if (required[name].isString())
            urls[name] = required[name].toString();
    }
    return urls;
}

} // namespace lumora
