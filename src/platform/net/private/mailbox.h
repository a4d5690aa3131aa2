// Work handed to a thread that runs a Qt event loop.
#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

namespace lumora {

// Lives on the receiving thread and runs the work there, in the order it was posted. The work waits in a list under
// a lock of ours, and Qt's event queue only wakes the thread for each piece: handed over through Qt alone, it would
// be ordered by Qt's locks, which the thread checker cannot see. Work that never ran is dropped with the mailbox.
class Mailbox final : public QObject {
public:
    using QObject::QObject;

    // Any thread may post.
    void post(std::function<void()> work);

protected:
    void customEvent(QEvent*) override;

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_waiting;
};

} // namespace lumora
