// Small values that last from one run to the next. Safe on any thread.
#pragma once

#include "platform/base/queue.h"

#include <QJsonObject>

#include <mutex>

namespace lumora {

class UserDefaults {
public:
    // Library/Preferences/defaults.json in the home folder.
    static UserDefaults& standard();

    // A file that is missing or damaged counts as empty.
    explicit UserDefaults(QString path);
    ~UserDefaults();

    // Undefined when there is none; `value(key).toBool()` is then false.
    QJsonValue value(const QString& key) const;
    bool contains(const QString& key) const { return !value(key).isUndefined(); }

    // Changes are written in the background straight away.
    void set(const QString& key, const QJsonValue& value);
    void remove(const QString& key) { set(key, QJsonValue::Undefined); }

    // Waits until every change is written. Only needed before the process ends.
    void synchronize();

private:
    void saveChanges();

    const QString m_path;
    const Queue m_saveQueue = Queue::serial("defaults");
    mutable std::mutex m_mutex;
    QJsonObject m_values;
    bool m_hasChanges = false;
};

} // namespace lumora
