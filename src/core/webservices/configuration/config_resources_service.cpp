#include "core/webservices/configuration/config_resources_service.h"

#include "core/webservices/configuration/config_storage.h"
#include "core/webservices/providers/ws_provider_new.h"
#include "platform/base/json_file.h"
#include "platform/base/log.h"
#include "platform/reactive/operators.h"

namespace lumora {

namespace {

using StatusSignal = Signal<QELZipResourceStatus>;

QString mappingKey(const QString& url) { return normalizedUrl(url.section('#', 0, 0).section('?', 0, 0)); }

// Links and ".." are followed before the paths are compared. What does not exist lies nowhere.
bool liesInside(const QString& path, const QString& canonicalFolder)
{
    return (QFileInfo(path).canonicalFilePath() + '/').startsWith(canonicalFolder + '/');
}

// "mapping.json" names folders of the bundle, each with the address prefixes under which its files are served.
QHash<QString, QString> readMapping(const QString& name)
{
    QHash<QString, QString> table;
    const auto mapping = readJsonObjectFile(QELStorageFileHelper::URLForMappingFile(name).toString());
    const QString bundle
        = QFileInfo(QELStorageFileHelper::pathForZipResourceFolder(name).toString()).canonicalFilePath();
    if (!mapping || bundle.isEmpty())
        return table;

    for (const QString& folderName : mapping->keys()) {
        const QDir folder(bundle + '/' + folderName);
        if (!liesInside(folder.path(), bundle))
            continue;
        for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
            for (const QJsonValue prefix : mapping->value(folderName).toArray()) {
                if (prefix.isString())
                    table[mappingKey(prefix.toString() + '/' + percentEscaped(entry))] = folder.filePath(entry);
            }
        }
    }
    return table;
}

StatusSignal failedStatus(const QString& name, const Error& error)
{
    LOG_WARNING("Could not load the web bundle %@: %@", name, error);
    return StatusSignal::just({name, false, error});
}

} // namespace

Signal<std::vector<QELZipResourceStatus>> QELConfigResourcesService::loadRequiredZipResourcesFromConfiguration(
    const QELConfiguration& configuration)
{
    return loadConfigResources(configuration.requiredZipResources());
}

Signal<std::vector<QELZipResourceStatus>> QELConfigResourcesService::loadConfigResources(
    const QMap<QString, QString>& urlsByName)
{
    if (urlsByName.isEmpty())
        return {};
    std::vector<StatusSignal> resources;
    for (const auto& [name, url] : urlsByName.asKeyValueRange())
        resources.push_back(loadResourceName(name, url));
    return combineLatest(resources);
}

StatusSignal QELConfigResourcesService::loadResourceName(const QString& name, const QString& url)
{
    return connectionRegister().multicastSignalForKey<QELZipResourceStatus>(
        "config_resource_" + name, [this, name, url] {
            if (!StoragePath::isSafeComponent(name))
                return failedStatus(name, {"QELConfigResourcesService", 1, "The name cannot be that of a folder"});
            const Queue queue = Queue::serial("no.qel.config.resource");
            return StatusSignal::defer([=, this] { return refreshResource(name, url, queue); }) | subscribeOn(queue);
        });
}

StatusSignal QELConfigResourcesService::refreshResource(const QString& name, const QString& url, const Queue& queue)
{
    const auto storage = QELConfigStorage::instance();
    const QELZipResourceStatus downloaded{name, true};

    // If that archive is damaged its meta goes with it, and the fetch below brings a new one.
    std::ignore = storage->unZipFileIfPresentForResourceName(name);
    const bool hasFolder = storage->configResourceFolderExistsForName(name);
    if (hasFolder)
        loadMappingFileForResource(name);

    const auto meta = hasFolder ? storage->loadMetaForResourceNamed(name).value_or(StorageMeta()) : StorageMeta();
    const auto install = [=, this](const QELWSResponse& response) {
        return storage->saveConfigResourceWithName(name, response.data, response.meta).map([&] {
            loadMappingFileForResource(name);
            return downloaded;
        });
    };
    const auto fetch = QELWSProviderNew::signalForDataRequest(QELWSProviderNew().urlRequestWithURL(url, meta))
        | deliverOn(queue) | tryMap(install)
        | catchError([name](const Error& error) { return failedStatus(name, error); });
    return hasFolder ? fetch | startWith(downloaded) : fetch;
}

void QELConfigResourcesService::loadMappingFileForResource(const QString& name)
{
    const auto table = readMapping(name);
    const std::lock_guard lock(m_mutex);
    m_urlMappingList.insert(table);
}

std::optional<QString> QELConfigResourcesService::localFileUrlForUrl(const QString& url) const
{
    const QString key = mappingKey(url);
    const std::lock_guard lock(m_mutex);
    const auto entry = m_urlMappingList.constFind(key);
    return entry == m_urlMappingList.cend() ? std::nullopt : std::optional(*entry);
}

} // namespace lumora
