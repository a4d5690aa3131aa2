/*
 * Keeps one request to the desktop's screen saver in step with the latest wish. Each change of the
 * wish runs reconcile(), and so does a valid reply, so a wish withdrawn while the desktop was
 * still answering is carried out once the cookie is there.
 */
#include "platform/host/display_keeper.h"

#include "platform/base/app_info.h"

#include <QDBusConnection>
#include <QDBusPendingReply>

namespace lumora {

namespace {

QDBusPendingCall callScreenSaver(const QString& method, const QVariantList& arguments)
{
    const QString service = "org.freedesktop.ScreenSaver";
    QDBusMessage message = QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

} // namespace

void DisplayKeeper::setKeepsAwake(bool keepsAwake)
{
    if (std::exchange(m_isWanted, keepsAwake) != keepsAwake)
        reconcile();
}

void DisplayKeeper::reconcile()
{
    if (!m_isWanted && m_cookie)
        callScreenSaver("UnInhibit", {*std::exchange(m_cookie, std::nullopt)});
    // The flag is raised as the last test, so it turns true only when a request really goes out.
    // Switching off and on again while waiting sends no second one, whose cookie would overwrite
    // the first.
    if (!m_isWanted || m_cookie || std::exchange(m_isAsking, true))
        return;

    auto* watcher = new QDBusPendingCallWatcher(callScreenSaver("Inhibit", {AppInfo::name(), "Reading"}), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_isAsking = false;
        if (const QDBusPendingReply<uint> reply = *watcher; reply.isValid()) {
            m_cookie = reply.value();
            reconcile();
        }
    });
}

} // namespace lumora
