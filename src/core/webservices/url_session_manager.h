// The two sessions in which issues are downloaded, one for Wi-Fi only, and the reader's choice between them.
#pragma once

#include "platform/net/download_session.h"
#include "platform/reactive/property.h"

#include <map>

namespace lumora {

// Safe on any thread.
class QELURLSessionManager final {
public:
    static QELURLSessionManager& instance();

    // Makes the sessions, once. They keep their first delegate for as long as it lives.
    static void setUpSessionManagerWithDelegate(std::weak_ptr<DownloadDelegate>);
    // The session that the cellular setting calls for; null before the set-up.
    static std::shared_ptr<DownloadSession> downloadSession();
    // The serial queue of both sessions. The UI thread waits for it at times, so it must never wait for the UI thread.
    static const Queue& delegateQueue();

    static bool useCellularDataForDownload();
    // Also moves unfinished downloads to the other session, where they start afresh.
    static void setUseCellularDataForDownload(bool allow);

    // Cancels the tasks that exist now and no later ones. Of those that have ended but not yet been reported, the
    // delegate hears only the cancel.
    static void cancelCurrentTasksInSessions();
    // Answers on the delegate queue, after the tasks that were cancelled before this call have been reported.
    static void sessionsHaveUncompletedTasks(std::function<void(bool)> handler);
    // Whether either session has a task now. On the delegate queue, that is the answer of the call above.
    static bool hasUncompletedTasks();
    // Waits for what is on the delegate queue. It is called whenever the app resigns active.
    static void enterBackground();

    // What to call when the session with that identifier has no more events. Taking it removes it; empty if none.
    void setSessionCompletionHandler(const QString& identifier, Task handler);
    Task takeSessionCompletionHandler(const QString& identifier);

    // Whether the network holds downloads back. It only informs: the tasks wait by themselves.
    Property<bool> isStoppedDueToNetworkConditions{true};

private:
    QELURLSessionManager();

    void updateStoppedDueToNetworkCondition();
    void moveTasksInProgressToSessionThatAllowsCellular(bool allow);
    std::vector<DownloadTaskPtr> allTasks() const;

    const Queue m_delegateQueue;
    mutable std::mutex m_mutex;
    std::shared_ptr<DownloadSession> m_backgroundSession;
    std::shared_ptr<DownloadSession> m_backgroundSessionWithMobile;
    std::map<QString, Task> m_sessionCompletionHandlerMap;
    Lifetime m_lifetime;
};

} // namespace lumora
