/*
 * Hands reader and app events to the registered plug-ins along two paths. Reads, shares and tables
 * of contents go through forward on the caller's thread, while life-cycle and home-screen events
 * pass through a serial queue that starts suspended. Set-up stores the plug-ins and then releases
 * that queue. A plug-in can therefore be called from two threads.
 */
#include "core/statistics/statistics_service.h"

#include "platform/base/never_destroyed.h"

namespace lumora {

QELStatisticsService& QELStatisticsService::instance() { return neverDestroyed<QELStatisticsService>(); }

QELStatisticsService::QELStatisticsService() { m_queue.setSuspended(true); }

void QELStatisticsService::setUpWithStatisticsPlugins(const std::vector<StatisticsPluginPtr>& plugins)
{
    // The pointers must not be null, since each is asked for its id. Events later reach the
    // plug-ins in the order of their ids, not of this list.
    std::map<QString, StatisticsPluginPtr> table;
    for (const auto& plugin : plugins)
        table[plugin->pluginId()] = plugin;
    // The table must be in place before the queue runs, or the events held back would find no
    // plug-ins and be lost.
    m_plugins.set(std::move(table));
    isReady.set(true);
    m_queue.setSuspended(false);
}

void QELStatisticsService::didReadArticle(const QELStatPageInfo& page, const QELStatUser& user)
{
    forward([&](QELStatisticsPlugin& plugin) { plugin.didReadArticle(page, user); });
}

void QELStatisticsService::didShareArticle(const QELStatShareInfo& share, const QELStatUser& user)
{
    forward([&](QELStatisticsPlugin& plugin) { plugin.didShareArticle(share, user); });
}

void QELStatisticsService::didOpenTableOfContents(const QString& issueId, const QString& issueTitle,
    const QDateTime& issueDate, const QString& publicationId, const QELStatUser& user)
{
    forward([&](QELStatisticsPlugin& plugin) {
        plugin.didOpenTableOfContents(issueId, issueTitle, issueDate, publicationId, user);
    });
}

void QELStatisticsService::appDidLaunch() { enqueue(&QELStatisticsPlugin::appDidLaunch); }

void QELStatisticsService::appDidBecomeActive() { enqueue(&QELStatisticsPlugin::appDidBecomeActive); }

void QELStatisticsService::appDidBecomeInactive() { enqueue(&QELStatisticsPlugin::appDidBecomeInactive); }

void QELStatisticsService::didEnterHomeScreenNamed(const QString& name, const QELStatUser& user)
{
    // The name and user are copied, since the event runs after this call has returned. The events
    // that go straight to forward can capture by reference.
    enqueue([name, user](QELStatisticsPlugin& plugin) { plugin.didEnterHomeScreenNamed(name, user); });
}

void QELStatisticsService::didExitHomeScreenNamed(const QString& name, const QELStatUser& user)
{
    enqueue([name, user](QELStatisticsPlugin& plugin) { plugin.didExitHomeScreenNamed(name, user); });
}

void QELStatisticsService::forward(const Event& event) const
{
    for (const auto& [id, plugin] : m_plugins.get())
        event(*plugin);
}

void QELStatisticsService::enqueue(Event event)
{
    // The task does not keep the service alive. The shared instance is never destroyed; another
    // one would have to outlive its queued events.
    m_queue.async([this, event = std::move(event)] { forward(event); });
}

} // namespace lumora
