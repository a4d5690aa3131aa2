/*
 * Takes each request along one path: `handle` logs it, picks a fault, waits if the fault delays,
 * makes the reply and writes its status back into the log. One mutex guards the log, the faults,
 * and the open flag and release counter that waiting requests watch. Whoever changes those two to
 * end a wait must also notify.
 */
#include "newsstand/http/traffic.h"

namespace lumora::newsstand {

namespace {

using Kind = NewsstandFault::Kind;

// The oldest requests are forgotten, so that a newsstand that is left running does not grow for ever.
constexpr size_t longestLog = 100'000;

// The two error kinds return before `usualReply` runs. Slow and Hold come out unchanged, as their
// waiting is already over.
Reply spoiled(Kind kind, const std::function<Reply()>& usualReply)
{
    if (kind == Kind::NotFound)
        return Reply::notFound();
    if (kind == Kind::ServerError)
        return Reply::error(500, "server_error");

    Reply reply = usualReply();
    if (kind == Kind::Garbage)
        return Reply::content(QByteArray("}{\xff\xfe<surr>\x01").repeated(16), reply.contentType);
    reply.isCutOff = kind == Kind::CutOff;
    return reply;
}

bool isUnchanged(const NewsstandRequest& request, const Reply& reply)
{
    // The tag includes its quotes, so a plain search finds it whole within a list of tags.
    return !reply.entityTag.isEmpty() && !reply.isCutOff
        && request.headers.value("if-none-match").contains(reply.entityTag);
}

} // namespace

Reply Traffic::handle(const NewsstandRequest& request, const std::function<Reply()>& usualReply)
{
    std::unique_lock lock(m_mutex);
    const quint64 number = ++m_requestNumber;
    m_log[number] = request;
    if (m_log.size() > longestLog)
        m_log.erase(m_log.begin());
    const auto fault = takeFault(request.target);
    if (fault)
        wait(*fault, lock);
    // The reply is made without the lock, so a slow one does not hold up other requests.
    lock.unlock();

    Reply reply = fault ? spoiled(fault->kind, usualReply) : usualReply();
    if (isUnchanged(request, reply))
        reply = {.status = 304, .entityTag = reply.entityTag};

    lock.lock();
    // The entry may have been cleared or pushed out meanwhile. Numbers are not reused, so no other
    // request can get this status.
    if (const auto logged = m_log.find(number); logged != m_log.end())
        logged->second.status = reply.status;
    return reply;
}

std::optional<NewsstandFault> Traffic::takeFault(const QString& target)
{
    for (auto& [fault, pattern] : m_faults) {
        // With `times` 2 a fault hits twice, reaches 0 and is then passed over, which lets a later
        // match take its turn.
        if (fault.times == 0 || !target.contains(pattern))
            continue;
        if (fault.times > 0)
            --fault.times;
        return fault;
    }
    return std::nullopt;
}

// `fault` must be the caller's copy, because the lock is free during the wait and `clearFaults`
// may empty the list. `seen` is the counter at the start: a request that begins to wait at 3
// leaves at 4, so one release does not affect later arrivals.
void Traffic::wait(const NewsstandFault& fault, std::unique_lock<std::mutex>& lock)
{
    if (fault.kind == Kind::Slow)
        m_changed.wait_for(lock, fault.delay, [this] { return !m_isOpen; });
    else if (fault.kind == Kind::Hold)
        m_changed.wait(lock, [this, seen = m_releaseCount] { return !m_isOpen || m_releaseCount != seen; });
}

QList<NewsstandRequest> Traffic::requests(const QString& pattern) const
{
    const QRegularExpression expression(pattern);
    const std::scoped_lock lock(m_mutex);
    QList<NewsstandRequest> found;
    for (const auto& [number, request] : m_log) {
        if (request.target.contains(expression))
            found << request;
    }
    return found;
}

void Traffic::clearRequests()
{
    const std::scoped_lock lock(m_mutex);
    m_log.clear();
}

void Traffic::addFault(NewsstandFault fault)
{
    const std::scoped_lock lock(m_mutex);
    m_faults.push_back({fault, QRegularExpression(fault.pattern)});
}

void Traffic::clearFaults()
{
    const std::scoped_lock lock(m_mutex);
    m_faults.clear();
    ++m_releaseCount;
    m_changed.notify_all();
}

void Traffic::releaseHeldRequests()
{
    const std::scoped_lock lock(m_mutex);
    ++m_releaseCount;
    m_changed.notify_all();
}

void Traffic::open()
{
    const std::scoped_lock lock(m_mutex);
    m_isOpen = true;
}

void Traffic::close()
{
    const std::scoped_lock lock(m_mutex);
    m_isOpen = false;
    m_changed.notify_all();
}

} // namespace lumora::newsstand
