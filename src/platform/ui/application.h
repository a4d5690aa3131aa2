// The running app as the system sees it: life cycle, status bar, input and the way out to other programs.
// Main thread only, but for background tasks.
#pragma once

#include "platform/reactive/app_events.h"
#include "platform/ui/window.h"

#include <QUrl>

namespace lumora {

// Each call comes just before the matching notification of app_events.h.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual void applicationDidFinishLaunching() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationWillTerminate() {}
    virtual void applicationDidReceiveMemoryWarning() {}
};

enum class StatusBarStyle { Default = 0, LightContent = 1 };
enum class StatusBarAnimation { None = 0, Fade = 1, Slide = 2 };

inline constexpr float kStatusBarHeight = 20;

struct StatusBarState {
    bool isHidden = false;
    StatusBarStyle style = StatusBarStyle::Default;
    // How the latest change is to be shown.
    StatusBarAnimation animation = StatusBarAnimation::None;
};

// Where one finger is. The id stays the same from down to up.
struct Finger {
    int id = 0;
    Point screenLocation;
};

class TouchRouter;

class Application : public Object {
public:
    Application();
    ~Application() override;

    // A plain one is made on first use. To have a subclass, call setShared() before that.
    static Application& shared();
    static void setShared(std::shared_ptr<Application>);

    void setDelegate(std::weak_ptr<ApplicationDelegate>);
    // Tells the delegate that launching has finished, and then becomes active.
    void launch();
    // These do nothing when the app is there already.
    void enterBackground();
    void enterForeground();
    void receiveMemoryWarning();
    // Waits briefly for background tasks, announces the end and leaves Qt's event loop.
    void terminate();

    // Keeps terminate() waiting until the result is disposed. If it will wait no longer, it calls `onExpiry`.
    static Disposable beginBackgroundTask(const QString& name, Task onExpiry = {});

    // Those of the main screen, back to front.
    const std::vector<Window*>& windows() const;
    Window* keyWindow() const;
    // The view that has the keyboard.
    View* firstResponder() const;

    // The calls nest. Fingers that are already down go on as before.
    void beginIgnoringInteractionEvents();
    void endIgnoringInteractionEvents();
    bool isIgnoringInteractionEvents() const { return m_interactionLocks > 0; }

    // Sends the current state, then every change.
    Signal<StatusBarState> statusBarSignal() const { return m_statusBar.signal(); }
    bool isStatusBarHidden() const { return m_statusBar.get().isHidden; }
    virtual void setStatusBarHidden(bool, StatusBarAnimation = StatusBarAnimation::None);
    StatusBarStyle statusBarStyle() const { return m_statusBar.get().style; }
    virtual void setStatusBarStyle(StatusBarStyle, StatusBarAnimation = StatusBarAnimation::None);

    // Whether the desktop is to keep the display awake while the app is in front.
    Property<bool> idleTimerDisabled{false};
    // Shown in the window's title unless it is 0.
    Property<int> badgeNumber{0};

    // Hands the address to the browser, or whichever program takes its scheme. Local files are refused.
    bool openUrl(const QUrl&);
    // Takes the place of the desktop in openUrl().
    void setUrlOpener(std::function<bool(const QUrl&)>);

    // Input comes in here, from the desktop window or from a test.
    void sendTouches(TouchPhase, const std::vector<Finger>&);
    void cancelTouches();
    void sendWheel(const WheelEvent&);
    // Presses and releases alike go to the first responder, and then to its ancestors. Returns whether one took it.
    bool sendKey(const QKeyEvent&);

private:
    friend class Window;

    void becomeActive();
    void announce(void (ApplicationDelegate::*call)(), const Notification<>&);

    std::weak_ptr<ApplicationDelegate> m_delegate;
    std::weak_ptr<Window> m_keyWindow;
    int m_interactionLocks = 0;
    bool m_isTerminating = false;
    Property<StatusBarState> m_statusBar;
    std::function<bool(const QUrl&)> m_urlOpener;
    const std::unique_ptr<TouchRouter> m_touches;
};

} // namespace lumora
