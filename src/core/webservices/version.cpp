/*
 * Splits version texts into dotted components and compares them as numbers from left to right. The
 * update check uses this to hold the client version against the minimum and then the latest
 * release, and posts at most one notification.
 */
#include "core/webservices/version.h"

#include "core/webservices/configuration/configuration.h"
#include "core/webservices/system_info.h"

namespace lumora {

namespace {

// A double, so that a component of any length still compares as large.
double numberOf(const QString& component)
{
    // An empty component passes this test and converts to 0.
    const bool isDigits = std::all_of(component.begin(), component.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    return isDigits ? component.toDouble() : 0;
}

} // namespace

QELVersion::QELVersion(const QString& text)
{
    // "3.1.0+beta" gives "3.1.0" and "beta"; anything after a second plus sign is dropped.
    const QStringList pieces = text.split('+');
    if (!text.isEmpty())
        m_components = pieces[0].split('.');
    if (pieces.size() > 1)
        m_meta = pieces[1];
}

int QELVersion::compare(const QELVersion& other) const
{
    // Runs to the longer list, and value() gives an empty string past the end. So "3.1" equals
    // "3.1.0", and "3.9" is older than "3.10".
    for (qsizetype i = 0; i < std::max(m_components.size(), other.m_components.size()); ++i) {
        const double own = numberOf(m_components.value(i));
        const double others = numberOf(other.m_components.value(i));
        if (own != others)
            return own < others ? -1 : 1;
    }
    return 0;
}

void checkForApplicationUpdate(const QELApplicationUpdates& updates)
{
    // A release without a version string compares as all zeros, so it is never newer and nothing
    // is posted for it.
    const auto isNewer = [](const QJsonObject& release) {
        return QELVersion(QELSystemInfo::qelClientVersion())
            .isOlderThan(QELVersion(release["versionString"].toString()));
    };
    if (isNewer(updates.minimum))
        kForceApplicationUpdateNotification.post(updates.minimum);
    else if (isNewer(updates.latest))
        kSuggestApplicationUpdateNotification.post(updates.latest);
}

} // namespace lumora
