// Modules that are made from their entry in the configuration's "plugins", and the events that measuring ones can take.
#pragma once

#include "core/statistics/statistics_data.h"

#include <QJsonObject>

#include <memory>

namespace lumora {

// A plug-in's constructor takes its entry, which is empty when the configuration has none. Its class constant
// `kPluginId` is the key of that entry.
class QELPlugin {
public:
    virtual ~QELPlugin() = default;

    virtual QString pluginId() const = 0;
};

// The first three events arrive on the main thread, the others on a background queue.
class QELStatisticsPlugin : public virtual QELPlugin {
public:
    virtual void didReadArticle(const QELStatPageInfo&, const QELStatUser&) {}
    virtual void didShareArticle(const QELStatShareInfo&, const QELStatUser&) {}
    virtual void didOpenTableOfContents(const QString& /*issueId*/, const QString& /*issueTitle*/,
        const QDateTime& /*issueDate*/, const QString& /*publicationId*/, const QELStatUser&)
    {
    }

    virtual void appDidLaunch() {}
    virtual void appDidBecomeActive() {}
    virtual void appDidBecomeInactive() {}
    virtual void didEnterHomeScreenNamed(const QString& /*name*/, const QELStatUser&) {}
    virtual void didExitHomeScreenNamed(const QString& /*name*/, const QELStatUser&) {}
};

using StatisticsPluginPtr = std::shared_ptr<QELStatisticsPlugin>;

// Measures nothing.
class QELDummyStatisticsPlugin final : public QELStatisticsPlugin {
public:
    static constexpr const char* kPluginId = "dummyStats";

    explicit QELDummyStatisticsPlugin(const QJsonObject& /*configuration*/ = {}) {}

    QString pluginId() const override { return kPluginId; }
};

} // namespace lumora
