// What every request passes through: the log, the faults that a test has asked for, and the answer 304.
#pragma once

#include "newsstand/http/reply.h"
#include "newsstand/newsstand.h"

#include <QRegularExpression>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace lumora::newsstand {

class Traffic final {
public:
    Reply handle(const NewsstandRequest& request, const std::function<Reply()>& usualReply);

    QList<NewsstandRequest> requests(const QString& pattern) const;
    void clearRequests();

    void addFault(NewsstandFault fault);
    void clearFaults();
    void releaseHeldRequests();

    // While closed, no request waits.
    void open();
    void close();

private:
    struct ArmedFault {
        NewsstandFault fault;
        QRegularExpression pattern;
    };

    std::optional<NewsstandFault> takeFault(const QString& target);
    void wait(const NewsstandFault& fault, std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<quint64, NewsstandRequest> m_log;
    quint64 m_requestNumber = 0;
    std::vector<ArmedFault> m_faults;
    quint64 m_releaseCount = 0;
    bool m_isOpen = false;
};

} // namespace lumora::newsstand
