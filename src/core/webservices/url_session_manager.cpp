/*
 * Owns two download sessions that differ in whether they may use cellular data, and picks one by a
 * stored setting. Changing the setting saves it, updates the network property and then moves
 * unfinished tasks across on the delegate queue. The mutex guards the session pointers, the task
 * lists taken from them and the completion handlers. Work that must come after earlier delegate
 * calls goes through the serial delegate queue instead. The sessions are null until
 * setUpSessionManagerWithDelegate() has run.
 */
#include "core/webservices/url_session_manager.h"

#include "platform/base/app_info.h"
#include "platform/base/user_defaults.h"
#include "platform/net/reachability.h"
#include "platform/reactive/app_events.h"

namespace lumora {

namespace {

constexpr const char* cellularSettingKey = "QELUseCellularDataForDownload";

void saveUseCellularDataForDownload(bool allow)
{
    UserDefaults::standard().set(cellularSettingKey, allow);
    UserDefaults::standard().synchronize();
}

} // namespace

QELURLSessionManager::QELURLSessionManager()
    : m_delegateQueue(Queue::serial("no.qel.url.session.delegate"))
{
    // This may run while instance() is still constructing the manager, so the update works through
    // this and must not call instance().
    Reachability::shared().statusSignal() | subscribe(m_lifetime, [this] { updateStoppedDueToNetworkCondition(); });
    kApplicationWillResignActiveNotification.signal() | subscribe(m_lifetime, [] { enterBackground(); });
}

QELURLSessionManager& QELURLSessionManager::instance()
{
    static auto* manager = new QELURLSessionManager;
    return *manager;
}

void QELURLSessionManager::setUpSessionManagerWithDelegate(std::weak_ptr<DownloadDelegate> delegate)
{
    auto& self = instance();
    // Calling the set-up again keeps an existing session. Its delegate is replaced only when the
    // earlier one is gone, since the sessions hold it weakly.
    const auto setUp = [&](std::shared_ptr<DownloadSession>& session, const char* suffix, CellularAccess access) {
        if (!session)
            session = DownloadSession::create({AppInfo::identifier() + suffix, access}, delegate, self.m_delegateQueue);
        else if (!session->delegate())
            session->setDelegate(delegate);
    };
    const std::lock_guard lock(self.m_mutex);
    setUp(self.m_backgroundSession, ".qel_background", CellularAccess::Forbidden);
    setUp(self.m_backgroundSessionWithMobile, ".qel_background_mobile", CellularAccess::Allowed);
}

std::shared_ptr<DownloadSession> QELURLSessionManager::downloadSession()
{
    const bool usesCellular = useCellularDataForDownload();
    const auto& self = instance();
    const std::lock_guard lock(self.m_mutex);
    return usesCellular ? self.m_backgroundSessionWithMobile : self.m_backgroundSession;
}

const Queue& QELURLSessionManager::delegateQueue() { return instance().m_delegateQueue; }

bool QELURLSessionManager::useCellularDataForDownload()
{
    // The first read stores the default, so cellular downloads are off until they are allowed.
    if (!UserDefaults::standard().contains(cellularSettingKey))
        saveUseCellularDataForDownload(false);
    return UserDefaults::standard().value(cellularSettingKey).toBool();
}

void QELURLSessionManager::setUseCellularDataForDownload(bool allow)
{
    saveUseCellularDataForDownload(allow);
    // The setting has to be saved by now, because the update reads it back.
    instance().updateStoppedDueToNetworkCondition();
    // On that queue the move comes after any work that still chose the old session.
    delegateQueue().async([allow] { instance().moveTasksInProgressToSessionThatAllowsCellular(allow); });
}

void QELURLSessionManager::cancelCurrentTasksInSessions()
{
    const auto& self = instance();
    const std::lock_guard lock(self.m_mutex);
    for (const auto& task : self.allTasks())
        task->cancel();
}

void QELURLSessionManager::sessionsHaveUncompletedTasks(std::function<void(bool)> handler)
{
    // The queue is serial, so reports that were queued earlier have run by the time the tasks are
    // counted.
    delegateQueue().async([handler = std::move(handler)] {
        const bool hasTasks = hasUncompletedTasks();
        if (handler)
            handler(hasTasks);
    });
}

bool QELURLSessionManager::hasUncompletedTasks()
{
    const std::lock_guard lock(instance().m_mutex);
    return !instance().allTasks().empty();
}

void QELURLSessionManager::enterBackground()
{
    // The empty block runs after all that was queued before it, so waiting for it means waiting
    // for that work.
    delegateQueue().sync([] {});
}

void QELURLSessionManager::setSessionCompletionHandler(const QString& identifier, Task handler)
{
    const std::lock_guard lock(m_mutex);
    m_sessionCompletionHandlerMap[identifier] = std::move(handler);
}

Task QELURLSessionManager::takeSessionCompletionHandler(const QString& identifier)
{
    const std::lock_guard lock(m_mutex);
    // Extracting finds and removes in one step under the lock, so two callers cannot both get the
    // same handler.
    auto entry = m_sessionCompletionHandlerMap.extract(identifier);
    return entry ? std::move(entry.mapped()) : nullptr;
}

void QELURLSessionManager::updateStoppedDueToNetworkCondition()
{
    const NetworkStatus status = Reachability::shared().status();
    // On cellular with the setting off this is false, so the property becomes true. A status other
    // than Wi-Fi or cellular counts as stopped too.
    const bool mayDownload
        = status == NetworkStatus::WiFi || (status == NetworkStatus::Cellular && useCellularDataForDownload());
    isStoppedDueToNetworkConditions.set(!mayDownload);
}

void QELURLSessionManager::moveTasksInProgressToSessionThatAllowsCellular(bool allow)
{
    // The lock keeps a cancel from falling between the old task and the new.
    const std::lock_guard lock(m_mutex);
    const auto& source = allow ? m_backgroundSession : m_backgroundSessionWithMobile;
    const auto& target = allow ? m_backgroundSessionWithMobile : m_backgroundSession;
    // Both sessions are made under one lock, so if the source exists, the target does as well.
    if (!source)
        return;
    for (const auto& task : source->tasks()) {
        // A replacement is started only if the cancel succeeded, so a task that could not be
        // cancelled is not downloaded twice. It is built from the original request and takes over
        // no data.
        if (task->state() != DownloadTask::State::Completed && task->cancel())
            target->downloadTask(task->originalRequest())->resume();
    }
}

// The caller holds the lock.
std::vector<DownloadTaskPtr> QELURLSessionManager::allTasks() const
{
    // Testing one session is enough, as both are made together. This takes no lock itself, because
    // locking the mutex again would deadlock.
    if (!m_backgroundSession)
        return {};
    auto tasks = m_backgroundSessionWithMobile->tasks();
    for (auto& task : m_backgroundSession->tasks())
        tasks.push_back(std::move(task));
    return tasks;
}

} // namespace lumora
