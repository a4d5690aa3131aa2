/*
 * Keeps one table of settings in memory, filled from the default file on first use and then
 * changed by set() and loadOverrides(). A mutex guards each access, and nothing is written back to
 * disk.
 */
#include "platform/base/settings.h"

#include "platform/base/folders.h"
#include "platform/base/json_file.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"

#include <mutex>

namespace lumora {

namespace {

struct Values {
    Values()
    {
        // Without readable defaults the table starts empty, and value() gives undefined for a key
        // until it is set.
        if (const auto defaults = readJsonObjectFile(resourcePath("settings.json")))
            object = *defaults;
        else
            LOG_ERROR("The default settings cannot be read: %@", defaults.error());
    }

    std::mutex mutex;
    QJsonObject object;
};

} // namespace

QJsonValue Settings::value(const QString& key)
{
    auto& values = neverDestroyed<Values>();
    const std::lock_guard lock(values.mutex);
    return values.object.value(key);
}

void Settings::set(const QString& key, const QJsonValue& value)
{
    auto& values = neverDestroyed<Values>();
    const std::lock_guard lock(values.mutex);
    values.object.insert(key, value);
}

Result<> Settings::loadOverrides(const QString& path)
{
    return readJsonObjectFile(path).map([](const QJsonObject& overrides) {
        // Each key is replaced whole, so a nested object does not merge with its default.
        for (const QString& key : overrides.keys())
            set(key, overrides[key]);
    });
}

} // namespace lumora
