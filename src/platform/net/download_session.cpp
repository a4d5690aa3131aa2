/*
 * Downloads requests into numbered files in a session's temporary folder and tells a delegate how
 * each one ended. resume() and every change of the network lead to followNetwork() on the network
 * thread, which starts or drops the transfer. The transfer feeds write() and ends in finish(), and
 * reportLater() carries the result to report() on the delegate queue. A task's mutex guards what
 * other threads may ask for. The session holds its tasks strongly until they are reported, while
 * they hold it weakly.
 */
#include "platform/net/download_session.h"

#include "platform/base/folders.h"
#include "platform/net/private/network_thread.h"
#include "platform/net/private/transfer.h"
#include "platform/net/reachability.h"

#include <unistd.h>

namespace lumora {

DownloadTask::DownloadTask(std::weak_ptr<DownloadSession> session, UrlRequest request)
    : m_session(std::move(session))
    , m_request(std::move(request))
{
}

std::optional<UrlResponse> DownloadTask::response() const
{
    const std::lock_guard lock(m_mutex);
    return m_response;
}

DownloadTask::State DownloadTask::state() const
{
    const std::lock_guard lock(m_mutex);
    return m_state;
}

void DownloadTask::resume()
{
    const std::lock_guard lock(m_mutex);
    if (m_state != State::Suspended)
        return;
    m_state = State::Running;
    onNetworkThread([self = shared_from_this()] { self->followNetwork(); });
}

// Says false for a second cancel too. The delegate hears of the cancel through report(), not from
// here.
bool DownloadTask::cancel()
{
    const std::lock_guard lock(m_mutex);
    if (m_isReported || m_state == State::Canceling)
        return false;

    // The report of a task that has completed is already on its way, and will find the cancel in its place.
    if (m_state != State::Completed)
        reportLater();
    // This may overtake a finished download. report() then finds an error beside the finished
    // file, so it skips didFinishDownloading() and deletes the file.
    m_state = State::Canceling;
    m_error = urlError(UrlError::Cancelled);
    onNetworkThread([self = shared_from_this()] { self->stopTransfer(); });
    return true;
}

void DownloadTask::keepFinishedFile() const
{
    const std::lock_guard lock(m_mutex);
    m_isFileKept = true;
}

// May be called any number of times: a transfer that is under way is left alone, and stopping
// where nothing runs does nothing. A stopped task stays Running, so that the next change of the
// network can start it again.
void DownloadTask::followNetwork()
{
    const auto session = m_session.lock();
    if (!session || state() != State::Running || !session->mayUseNetwork())
        stopTransfer();
    else if (!m_transfer)
        startTransfer(*session);
}

void DownloadTask::startTransfer(const DownloadSession& session)
{
    // All sessions share the count, so a download that starts over gets a fresh name. Numbers
    // begin at 1 in each run, which is why create() empties the folder first.
    static std::atomic<quint64> fileCount = 0;
    m_file = std::make_unique<QFile>(session.m_folder + '/' + QString::number(++fileCount));

    // The callbacks hold the task while the task holds the transfer. stopTransfer() breaks that
    // ring by letting go of m_transfer.
    const auto self = shared_from_this();
    const auto transfer = std::make_shared<Transfer>(m_request, Transfer::Lane::Download,
        Transfer::Callbacks{
            .received = [self](const QByteArray& piece) { return self->write(piece); },
            .finished = [self](Result<UrlResponse> response) { self->finish(std::move(response)); },
        });
    m_transfer = transfer;
    transfer->start();
}

// Both members are moved out first, so a second call finds nothing to do. After a success finish()
// has already taken m_file, and the finished file survives.
void DownloadTask::stopTransfer()
{
    if (const auto transfer = std::move(m_transfer))
        transfer->abandon();
    if (const auto file = std::move(m_file))
        file->remove();
}

// The file is opened for the first piece, so that tasks which wait their turn hold no descriptors.
Result<> DownloadTask::write(const QByteArray& piece)
{
    // Unbuffered, so that a full disk shows in the write itself and not in some later flush.
    const auto open = [this] { return m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered); };
    // The folder is made only when opening fails, which spares every later file the attempt.
    const bool isOpen = m_file->isOpen() || open() || (QDir().mkpath(QFileInfo(*m_file).path()) && open());
    if (!isOpen || m_file->write(piece) != piece.size())
        return failure(urlError(UrlError::CannotWriteToFile, m_file->errorString()));
    return {};
}

void DownloadTask::finish(Result<UrlResponse> response)
{
    // An empty body gets a file too.
    if (response && !m_file->isOpen()) {
        // Writing no bytes still opens the file, and 0 written equals the size 0, so this fails
        // only when the file cannot be opened.
        if (const auto written = write({}); !written)
            response = failure(written.error());
    }
    m_file->close();

    // After a cancel the state is Canceling. cancel() has then queued the report, so the result is
    // dropped here and stopTransfer() deletes the file.
    if (const std::lock_guard lock(m_mutex); m_state == State::Running) {
        m_state = State::Completed;
        if (response) {
            m_response = *response;
            // Taking the file out of m_file keeps stopTransfer() from deleting it. From here on
            // report() looks after it by name.
            m_finishedFile = std::exchange(m_file, nullptr)->fileName();
        } else {
            m_error = response.error();
        }
        reportLater();
    }
    stopTransfer();
}

// The queued block holds both task and session, so neither can go before the report is made.
// Without a session nobody is left to tell.
void DownloadTask::reportLater()
{
    if (const auto session = m_session.lock())
        session->m_delegateQueue.async([self = shared_from_this(), session] { self->report(*session); });
}

void DownloadTask::report(DownloadSession& session)
{
    std::unique_lock lock(m_mutex);
    // From here on cancel() returns false, so the error copied below is final.
    m_isReported = true;
    m_state = State::Completed;
    const auto error = m_error;
    const QString file = m_finishedFile;
    // The delegate is called without the lock, because keepFinishedFile(), state() and response()
    // take the same mutex.
    lock.unlock();

    const auto delegate = session.delegate();
    if (delegate && !error)
        delegate->didFinishDownloading(session, *this, file);
    lock.lock();
    const bool isFileKept = m_isFileKept;
    lock.unlock();
    // Most often the delegate has moved it, and one call finds that out.
    if (!file.isEmpty() && !isFileKept)
        ::unlink(QFile::encodeName(file).constData());

    // Forgotten before didComplete(), so that hasTasks() below counts only other tasks and those
    // the delegate has just made.
    session.forget(*this);
    if (!delegate)
        return;
    delegate->didComplete(session, *this, error);
    if (!session.hasTasks())
        delegate->didFinishEvents(session);
}

std::shared_ptr<DownloadSession> DownloadSession::create(
    Configuration configuration, std::weak_ptr<DownloadDelegate> delegate, Queue delegateQueue)
{
    auto session
        = std::make_shared<DownloadSession>(std::move(configuration), std::move(delegate), std::move(delegateQueue));
    // The folder's name comes from the identifier alone, so two live sessions must not share one:
    // the second would delete the first one's files.
    QDir(session->m_folder).removeRecursively();

    // The subscription belongs to the session's own m_lifetime, so it holds the session weakly and
    // does not keep it alive.
    Reachability::shared().statusSignal() | subscribe(session->m_lifetime, [weakSession = std::weak_ptr(session)] {
        if (const auto alive = weakSession.lock())
            alive->letTasksFollowNetwork();
    });
    return session;
}

DownloadSession::DownloadSession(
    Configuration configuration, std::weak_ptr<DownloadDelegate> delegate, Queue delegateQueue)
    : m_configuration(std::move(configuration))
    , m_delegateQueue(std::move(delegateQueue))
    , m_folder(temporaryFolder() + "/downloads-" + percentEscaped(m_configuration.identifier))
    , m_delegate(std::move(delegate))
{
}

// A task without a session stops.
DownloadSession::~DownloadSession() { letTasksFollowNetwork(); }

std::shared_ptr<DownloadDelegate> DownloadSession::delegate() const
{
    const std::lock_guard lock(m_mutex);
    return m_delegate.lock();
}

void DownloadSession::setDelegate(std::weak_ptr<DownloadDelegate> delegate)
{
    const std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

DownloadTaskPtr DownloadSession::downloadTask(UrlRequest request)
{
    const std::lock_guard lock(m_mutex);
    // weak_from_this() needs a session owned by a shared_ptr, as create() makes it. With an empty
    // pointer the task would never start.
    return m_tasks.emplace_back(std::make_shared<DownloadTask>(weak_from_this(), std::move(request)));
}

std::vector<DownloadTaskPtr> DownloadSession::tasks() const
{
    const std::lock_guard lock(m_mutex);
    return m_tasks;
}

bool DownloadSession::hasTasks() const
{
    const std::lock_guard lock(m_mutex);
    return !m_tasks.empty();
}

bool DownloadSession::mayUseNetwork() const
{
    const auto status = Reachability::shared().status();
    // On a cellular network the answer is that of allowsCellularAccess(); on WiFi it is yes.
    return status != NetworkStatus::NotReachable && (status != NetworkStatus::Cellular || allowsCellularAccess());
}

// tasks() returns a copy, so no lock is held here. When the destructor calls this, the tasks can
// no longer lock their session, and followNetwork() stops them.
void DownloadSession::letTasksFollowNetwork() const
{
    for (const auto& task : tasks())
        onNetworkThread([task] { task->followNetwork(); });
}

void DownloadSession::forget(const DownloadTask& task)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_tasks, [&](const DownloadTaskPtr& listed) { return listed.get() == &task; });
}

} // namespace lumora
