#include "platform/net/private/mailbox.h"

#include <QCoreApplication>
#include <QEvent>

namespace lumora {

void Mailbox::post(std::function<void()> work)
{
    const std::lock_guard lock(m_mutex);
    m_waiting.push_back(std::move(work));
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

// The event itself carries nothing, so that no field of it is read on this side.
void Mailbox::customEvent(QEvent*)
{
    std::function<void()> work;
    {
        const std::lock_guard lock(m_mutex);
        if (m_waiting.empty())
            return;
        work = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    work();
}

} // namespace lumora
