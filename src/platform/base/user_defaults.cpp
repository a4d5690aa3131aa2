/*
 * Keeps the values in memory and saves the whole set as one JSON file. A changed value queues a
 * save on a serial queue, so the writes of one object never overlap, while m_mutex guards the
 * table and the m_hasChanges flag.
 */
#include "platform/base/user_defaults.h"

#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/json_file.h"
#include "platform/base/log.h"

#include <QJsonDocument>

namespace lumora {

UserDefaults& UserDefaults::standard()
{
    static auto* defaults = new UserDefaults(libraryFolder() + "/Preferences/defaults.json");
    return *defaults;
}

UserDefaults::UserDefaults(QString path)
    : m_path(std::move(path))
{
    if (const auto stored = readJsonObjectFile(m_path))
        m_values = *stored;
    else if (!stored.error().is(kFileErrorDomain, ENOENT))
        LOG_WARNING("Starting with empty user defaults: %@", stored.error());
}

// Queued saves capture `this`; waiting for a turn behind them keeps the object alive until they
// are done.
UserDefaults::~UserDefaults() { synchronize(); }

QJsonValue UserDefaults::value(const QString& key) const
{
    const std::lock_guard lock(m_mutex);
    return m_values.value(key);
}

void UserDefaults::set(const QString& key, const QJsonValue& value)
{
    const std::lock_guard lock(m_mutex);
    if (m_values.value(key) == value)
        return;
    // Qt removes the key when the value is undefined, which is how remove() works.
    m_values.insert(key, value);
    m_hasChanges = true;
    m_saveQueue.async([this] { saveChanges(); });
}

void UserDefaults::synchronize()
{
    m_saveQueue.sync([this] { saveChanges(); });
}

void UserDefaults::saveChanges()
{
    std::unique_lock lock(m_mutex);
    // Changes made before this save runs share one write; the saves queued for the later ones find
    // the flag clear.
    if (!std::exchange(m_hasChanges, false))
        return;
    const QByteArray content = QJsonDocument(m_values).toJson();
    lock.unlock();

    if (const auto saved = replaceFile(m_path, content, Durability::PowerCut); !saved) {
        LOG_ERROR("The user defaults were not saved: %@", saved.error());
        lock.lock();
        // The next change or synchronize() tries again.
        m_hasChanges = true;
    }
}

} // namespace lumora
