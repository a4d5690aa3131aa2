// Downloads that stream to temporary files, and wait while their session may not use the network.
// They end with the process: whoever needs them to go on starts them again at the next launch.
#pragma once

#include "platform/base/queue.h"
#include "platform/net/url_request.h"

#include <QFile>

#include <mutex>
#include <vector>

namespace lumora {

class DownloadSession;
class DownloadTask;
class Transfer;

// Every call comes on the session's delegate queue.
class DownloadDelegate {
public:
    virtual ~DownloadDelegate() = default;

    // A whole answer of any status is in the file, which is deleted after the call unless it has been moved or kept.
    virtual void didFinishDownloading(DownloadSession&, const DownloadTask&, const QString& temporaryFile) = 0;
    // The last word on every task. A status such as 404 is no error; a cancel is UrlError::Cancelled.
    virtual void didComplete(DownloadSession&, const DownloadTask&, const std::optional<Error>&) = 0;
    // The session's last task has completed, and the delegate has made no new one.
    virtual void didFinishEvents(DownloadSession&) {}
};

// Safe on any thread.
class DownloadTask final : public std::enable_shared_from_this<DownloadTask> {
public:
    enum class State { Running, Suspended, Canceling, Completed };

    // Made by DownloadSession::downloadTask().
    DownloadTask(std::weak_ptr<DownloadSession>, UrlRequest);

    // As it was given, whatever redirects followed.
    const UrlRequest& originalRequest() const { return m_request; }
    // Known once a whole answer has arrived.
    std::optional<UrlResponse> response() const;
    // A task that waits for the network is running.
    State state() const;

    void resume();
    // Unless the delegate is already being told of the task's end, all it will hear is the cancel. Says whether so.
    bool cancel();
    // For the delegate, while it is told that the download has finished: the file stays where it is, for the delegate
    // to move or delete later. The session's next launch deletes what is left of it.
    void keepFinishedFile() const;

private:
    friend class DownloadSession;

    void followNetwork();
    void startTransfer(const DownloadSession&);
    void stopTransfer();
    Result<> write(const QByteArray&);
    void finish(Result<UrlResponse>);
    void reportLater();
    void report(DownloadSession&);

    const std::weak_ptr<DownloadSession> m_session;
    const UrlRequest m_request;

    mutable std::mutex m_mutex;
    State m_state = State::Suspended;
    bool m_isReported = false;
    mutable bool m_isFileKept = false;
    std::optional<UrlResponse> m_response;
    std::optional<Error> m_error;
    QString m_finishedFile;

    // Only the network thread touches these.
    std::shared_ptr<Transfer> m_transfer;
    std::unique_ptr<QFile> m_file;
};

using DownloadTaskPtr = std::shared_ptr<DownloadTask>;

enum class CellularAccess { Forbidden, Allowed };

// Safe on any thread. A download that loses its network waits, then starts from the beginning; it does not fail.
class DownloadSession final : public std::enable_shared_from_this<DownloadSession> {
public:
    struct Configuration {
        QString identifier;
        CellularAccess cellularAccess = CellularAccess::Allowed;
    };

    // The queue must be serial. Files that a killed run of the same session left behind are deleted.
    static std::shared_ptr<DownloadSession> create(Configuration, std::weak_ptr<DownloadDelegate>, Queue delegateQueue);
    DownloadSession(Configuration, std::weak_ptr<DownloadDelegate>, Queue delegateQueue);
    ~DownloadSession();

    const QString& identifier() const { return m_configuration.identifier; }
    bool allowsCellularAccess() const { return m_configuration.cellularAccess == CellularAccess::Allowed; }

    std::shared_ptr<DownloadDelegate> delegate() const;
    void setDelegate(std::weak_ptr<DownloadDelegate>);

    // The task starts when it is resumed.
    DownloadTaskPtr downloadTask(UrlRequest);
    // A task is listed from when it is made until the delegate is told that it has completed.
    std::vector<DownloadTaskPtr> tasks() const;
    bool hasTasks() const;

private:
    friend class DownloadTask;

    bool mayUseNetwork() const;
    void letTasksFollowNetwork() const;
    void forget(const DownloadTask&);

    const Configuration m_configuration;
    const Queue m_delegateQueue;
    const QString m_folder;

    mutable std::mutex m_mutex;
    std::weak_ptr<DownloadDelegate> m_delegate;
    std::vector<DownloadTaskPtr> m_tasks;
    Lifetime m_lifetime;
};

} // namespace lumora
