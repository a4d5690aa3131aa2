// What an installation may change: addresses, keys and identifiers. resources/settings.json has every default.
#pragma once

#include "platform/base/error.h"

namespace lumora {

// Safe on any thread.
class Settings {
public:
    static QJsonValue value(const QString& key);
    static QString text(const QString& key) { return value(key).toString(); }

    static void set(const QString& key, const QJsonValue& value);
    // Lays the keys of a JSON file over the current ones.
    static Result<> loadOverrides(const QString& path);
};

} // namespace lumora
