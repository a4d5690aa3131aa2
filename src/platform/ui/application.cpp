/*
 * Takes the app through its life cycle and passes input on to the views. A change of state is told
 * to the delegate first and then posted as a notification, with the state set before or after
 * according to what observers should find. Background tasks stand in a process-wide list that
 * terminate() waits on for a limited time. Touches go to a router, while wheel and key events
 * climb from a first view through its superviews until one takes them.
 */
#include "platform/ui/application.h"

#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/base/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/views/touch_router.h"
#include "platform/ui/views/view_state.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>

#include <condition_variable>
#include <list>

namespace lumora {

namespace {

// Tasks may begin and end on any thread, so the mutex guards the list. A std::list keeps the
// iterator of one entry good while others come and go, which the erase in begin() relies on.
class BackgroundTasks {
public:
    Disposable begin(const QString& name, Task onExpiry)
    {
        const std::lock_guard lock(m_mutex);
        const auto place = m_running.insert(m_running.end(), {name, std::move(onExpiry)});
        return Disposable([this, place] {
            const std::lock_guard lock(m_mutex);
            m_running.erase(place);
            m_didEnd.notify_all();
        });
    }

    // The main queue keeps running meanwhile, since a task may need it to get to its end.
    void waitOrExpire()
    {
        using namespace std::chrono_literals;
        // The three seconds cover the whole wait and not each round of the loop.
        const QDeadlineTimer deadline(3s);
        std::unique_lock lock(m_mutex);
        // Each round sleeps for up to 10 ms, or less if a task ends. The lock is given up before
        // main tasks run, because one of them may begin or end a background task, and that takes
        // the same mutex.
        while (!m_didEnd.wait_for(lock, 10ms, [&] { return m_running.empty() || deadline.hasExpired(); })) {
            lock.unlock();
            runWaitingMainTasks();
            lock.lock();
        }
        // The handlers run on a copy and without the lock: one that disposes its own task would
        // otherwise block on the mutex or erase the entry being visited. If all tasks ended in
        // time, the copy is empty.
        const auto expired = m_running;
        lock.unlock();
        for (const auto& [name, onExpiry] : expired) {
            LOG_INFO("The background task \"%@\" ran out of time", name);
            if (onExpiry)
                onExpiry();
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_didEnd;
    std::list<std::pair<QString, Task>> m_running;
};

std::shared_ptr<Application>& sharedApplication() { return neverDestroyed<std::shared_ptr<Application>>(); }

bool offerUpwards(View* first, const std::function<bool(View&)>& takes)
{
    // The strong pointer keeps a view alive while its handler runs. The superview is read only
    // afterwards, so the climb follows the tree as the handler left it.
    for (ViewPtr view = strong(first); view; view = strong(view->superview())) {
        if (takes(*view))
            return true;
    }
    return false;
}

} // namespace

Application::Application()
    : m_urlOpener(QDesktopServices::openUrl)
    , m_touches(std::make_unique<TouchRouter>())
{
}

// Defined here because the header only declares TouchRouter, and unique_ptr needs the full type to
// delete it.
Application::~Application() = default;

Application& Application::shared()
{
    if (!sharedApplication())
        sharedApplication() = make<Application>();
    return *sharedApplication();
}

void Application::setShared(std::shared_ptr<Application> application) { sharedApplication() = std::move(application); }

void Application::setDelegate(std::weak_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }

void Application::announce(void (ApplicationDelegate::*call)(), const Notification<>& notification)
{
    // Locking keeps the delegate alive during the call. If it is gone, the notification is still
    // posted.
    if (const auto delegate = m_delegate.lock())
        (*delegate.*call)();
    notification.post();
}

void Application::launch()
{
    applicationState().set(ApplicationState::Inactive);
    if (const auto delegate = m_delegate.lock())
        delegate->applicationDidFinishLaunching();
    becomeActive();
}

void Application::becomeActive()
{
    // Set before the announcement, so that whoever hears of it already reads Active.
    applicationState().set(ApplicationState::Active);
    announce(&ApplicationDelegate::applicationDidBecomeActive, kApplicationDidBecomeActiveNotification);
}

void Application::enterBackground()
{
    // Only an active app gets past this, so a second call announces nothing. Observers of the
    // first announcement below still read Active, and those of the second read Background.
    if (applicationState().get() != ApplicationState::Active)
        return;
    cancelTouches();
    announce(&ApplicationDelegate::applicationWillResignActive, kApplicationWillResignActiveNotification);
    applicationState().set(ApplicationState::Background);
    announce(&ApplicationDelegate::applicationDidEnterBackground, kApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground()
{
    // terminate() runs main tasks while it waits, and one of them may end up here. The flag keeps
    // the app from becoming active again in the middle of its shutdown.
    if (applicationState().get() != ApplicationState::Background || m_isTerminating)
        return;
    announce(&ApplicationDelegate::applicationWillEnterForeground, kApplicationWillEnterForegroundNotification);
    becomeActive();
}

void Application::receiveMemoryWarning()
{
    announce(&ApplicationDelegate::applicationDidReceiveMemoryWarning, kMemoryWarningNotification);
}

void Application::terminate()
{
    // A second call, perhaps from a main task that runs during the wait below, returns without
    // starting over.
    if (std::exchange(m_isTerminating, true))
        return;
    // This comes before the wait, so that tasks begun by the delegate or an observer on entering
    // the background are waited for as well.
    enterBackground();
    neverDestroyed<BackgroundTasks>().waitOrExpire();
    announce(&ApplicationDelegate::applicationWillTerminate, kApplicationWillTerminateNotification);
    QCoreApplication::exit();
}

Disposable Application::beginBackgroundTask(const QString& name, Task onExpiry)
{
    return neverDestroyed<BackgroundTasks>().begin(name, std::move(onExpiry));
}

const std::vector<Window*>& Application::windows() const { return Screen::main().windows(); }

Window* Application::keyWindow() const
{
    if (const WindowPtr key = m_keyWindow.lock(); key && !key->isHidden())
        return key.get();
    // The windows stand back to front, so the search runs backwards to find the front one. With a
    // shown normal window, a hidden one and a shown one of another level, in that order, the first
    // is the answer.
    const auto shown = std::find_if(windows().rbegin(), windows().rend(),
        [](const Window* window) { return !window->isHidden() && window->level() == kWindowLevelNormal; });
    return shown == windows().rend() ? nullptr : *shown;
}

View* Application::firstResponder() const { return currentFirstResponder(); }

void Application::beginIgnoringInteractionEvents() { ++m_interactionLocks; }

// Stops at 0, so that a surplus call does not cancel out the next begin.
void Application::endIgnoringInteractionEvents() { m_interactionLocks = std::max(0, m_interactionLocks - 1); }

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation animation)
{
    // The animation alone is no change: a call that repeats the current visibility sends nothing,
    // whatever animation it names.
    if (hidden != isStatusBarHidden())
        m_statusBar.set({hidden, statusBarStyle(), animation});
}

void Application::setStatusBarStyle(StatusBarStyle style, StatusBarAnimation animation)
{
    if (style != statusBarStyle())
        m_statusBar.set({isStatusBarHidden(), style, animation});
}

bool Application::openUrl(const QUrl& url)
{
    // Addresses come from pages and servers, and the desktop would run or reveal what these point to.
    const QStringList localSchemes{"", "file", "qrc", "data", "javascript", "about", "blob"};
    return url.isValid() && !localSchemes.contains(url.scheme()) && m_urlOpener(url);
}

void Application::setUrlOpener(std::function<bool(const QUrl&)> opener) { m_urlOpener = std::move(opener); }

void Application::sendTouches(TouchPhase phase, const std::vector<Finger>& fingers)
{
    // Only new touches are held back. Later phases always reach the router, so a finger that went
    // down before the lock can still finish its touch.
    if (phase != TouchPhase::Began || !isIgnoringInteractionEvents())
        m_touches->send(phase, fingers);
}

void Application::cancelTouches() { m_touches->cancelAll(); }

void Application::sendWheel(const WheelEvent& event)
{
    if (!isIgnoringInteractionEvents())
        offerUpwards(interactiveViewAt(event.screenLocation), [&](View& view) { return view.wheelTurned(event); });
}

bool Application::sendKey(const QKeyEvent& event)
{
    // While input is ignored this returns false, just as when no view takes the key.
    return !isIgnoringInteractionEvents()
        && offerUpwards(firstResponder(), [&](View& view) { return view.keyEvent(event); });
}

} // namespace lumora
