// The one entry through which the app reports what the reader does. It passes each event on to every plug-in.
#pragma once

#include "core/statistics/plugin.h"
#include "platform/base/queue.h"
#include "platform/reactive/property.h"

#include <map>
#include <vector>

namespace lumora {

class QELStatisticsService final {
public:
    static QELStatisticsService& instance();
    QELStatisticsService();

    // Replaces the plug-ins. Of two with the same id the later is kept.
    void setUpWithStatisticsPlugins(const std::vector<StatisticsPluginPtr>&);

    // These reach the plug-ins at once, and are lost before the first set-up. Call them on the main thread.
    void didReadArticle(const QELStatPageInfo&, const QELStatUser&);
    void didShareArticle(const QELStatShareInfo&, const QELStatUser&);
    void didOpenTableOfContents(const QString& issueId, const QString& issueTitle, const QDateTime& issueDate,
        const QString& publicationId, const QELStatUser&);

    // These wait for the first set-up, and reach the plug-ins in order on a background queue.
    void appDidLaunch();
    void appDidBecomeActive();
    void appDidBecomeInactive();
    void didEnterHomeScreenNamed(const QString& name, const QELStatUser&);
    void didExitHomeScreenNamed(const QString& name, const QELStatUser&);

    Property<bool> isReady;

private:
    using Event = std::function<void(QELStatisticsPlugin&)>;

    void forward(const Event&) const;
    void enqueue(Event);

    Property<std::map<QString, StatisticsPluginPtr>> m_plugins;
    const Queue m_queue = Queue::serial("no.qel.statistics.queue");
};

} // namespace lumora
