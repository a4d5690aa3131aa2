// What the measuring plug-ins have in common: telling editions apart, holding hits back, and sending them.
#pragma once

#include "platform/base/disposable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>

#include <optional>

namespace lumora {

enum class Edition { Unknown, NewsFeed, TodaysIssue, EarlierIssue, Recommended };

// Today in the reader's time zone, or later.
bool isIssuePublishedToday(const QDateTime& issueDate);

// The three publications that a plug-in's entry names. One that it does not name matches nothing.
class TrackedPublications final {
public:
    explicit TrackedPublications(const QJsonObject& configuration);

    Edition editionOf(const QString& pubId, const QDateTime& issueDate, Qt::CaseSensitivity) const;

private:
    QString m_feedPubId;
    QString m_dailyPubId;
    QString m_recommendedPubId;
};

// Counts a page only when the reader has stayed on it for the entry's "delaySeconds". For the main thread.
// A hit that is waiting outlives the tracker, since a new configuration replaces the plug-ins at any moment.
class DelayedTracker final {
public:
    explicit DelayedTracker(const QJsonObject& configuration);

    // Replaces the waiting hit, unless the key is the same as the last time.
    void track(const QString& key, Task send);

private:
    double m_delaySeconds;
    std::optional<QString> m_lastKey;
    Disposable m_pending;
};

using HitParameters = QMap<QString, QString>;

// The address with the parameters added to its query; empty when the address is.
QString hitUrl(const QString& address, const HitParameters&);
// Requests the address once and logs a failure under the service's name. Does nothing for an empty address.
void sendHit(const QString& serviceName, const QString& url, const QString& userAgent = {});

} // namespace lumora
