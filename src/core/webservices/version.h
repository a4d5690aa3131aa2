// Dotted version numbers, and the check whether the app must or may be updated.
#pragma once

#include "platform/reactive/notification.h"

#include <QStringList>

#include <optional>

namespace lumora {

struct QELApplicationUpdates;

// "3.1.0+beta". A missing component counts as 0, and so does one that is not all digits.
class QELVersion final {
public:
    explicit QELVersion(const QString& text);

    const QStringList& components() const { return m_components; }
    // What follows the "+". It plays no part in comparisons.
    const std::optional<QString>& meta() const { return m_meta; }

    // -1 when this version is older, 0 when they are the same, 1 when it is newer.
    int compare(const QELVersion&) const;
    bool isOlderThan(const QELVersion& other) const { return compare(other) < 0; }
    bool isOrderedSame(const QELVersion& other) const { return compare(other) == 0; }

private:
    QStringList m_components;
    std::optional<QString> m_meta;
};

// Each carries the configuration's object for that version, with its "title" and "message".
inline constexpr Notification<QJsonObject> kForceApplicationUpdateNotification{"ForceApplicationUpdateNotification"};
inline constexpr Notification<QJsonObject> kSuggestApplicationUpdateNotification{
    "SuggestApplicationUpdateNotification"};

// Posts the first when the app is older than the minimum, else the second when it is older than the latest.
void checkForApplicationUpdate(const QELApplicationUpdates&);

} // namespace lumora
