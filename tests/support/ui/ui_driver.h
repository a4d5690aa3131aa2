// Uses the app as a reader would, with no desktop window: input goes through hit testing and the gesture arbiter.
//
//     ManualClock clock;
//     UiDriver ui(clock);
//     const auto window = showInWindow(controller);
//     ui.tap(*ui.find<Button>("close"));
//     ui.wait(0.5);
//
// Points are those of the screen. Each action ends with the main queue empty and layout done. For pixels from a real
// window, see support/desktop/desktop_driver.h.
#pragma once

#include "platform/base/clock.h"
#include "platform/ui/application.h"
#include "support/waiting.h"

namespace lumora {

// Both make a key window and lay it out. Keep the result for as long as the window is to stay.
[[nodiscard]] WindowPtr showInWindow(ViewControllerPtr);
[[nodiscard]] WindowPtr showInWindow(ViewPtr);

Point centerOnScreen(const View&);
Rect frameOnScreen(const View&);
// In a window, with neither it nor an ancestor hidden or transparent, and not wholly off the screen.
bool isShownOnScreen(const View&);
// One line for each view, with its type, identifier and frame. Null stands for all windows.
QString dumpViews(const View* root = nullptr);

// How a drag ends: after a pause, so that nothing moves on; at full speed; or not yet, until touchUp().
enum class Release { AtRest, Moving, Never };

class UiDriver {
public:
    // Without a clock, time is real.
    UiDriver() = default;
    explicit UiDriver(ManualClock& clock)
        : m_clock(&clock)
    {
    }
    virtual ~UiDriver() = default;

    void wait(double seconds);
    // Lets time pass, frame by frame, until the condition holds. Other threads get to work meanwhile. The limit is in
    // real seconds and only ends a test that has failed.
    template<typename Condition>
    [[nodiscard]] bool waitFor(Condition condition, double limit = 60)
    {
        return waitUntil([&] { return bool(condition()) || (step(), false); }, limit);
    }

    void tap(Point);
    void tap(const View& view) { tap(centerOnScreen(view)); }
    void doubleTap(Point);
    void longPress(Point, double seconds = 1);
    void drag(Point from, Point to, double seconds = 0.3, Release = Release::AtRest);
    void fling(Point from, Point to) { drag(from, to, 0.1, Release::Moving); }
    // Two fingers on either side of `center` go from one distance apart to another, turning by `radians`.
    void pinch(Point center, float fromDistance, float toDistance, float radians = 0, Release = Release::AtRest);
    void touchDown(Point);
    void touchMove(Point);
    // Lifts every finger where it is.
    void touchUp();

    // One notch. A positive delta scrolls towards the end of the content.
    virtual void wheel(Point, Point delta);
    void type(const QString& text);
    virtual void pressKey(Qt::Key, Qt::KeyboardModifiers = {}, const QString& text = {});

    // The views of a type that are shown on the screen and match, back to front.
    template<typename T = View>
    std::vector<std::shared_ptr<T>> findAll(const std::function<bool(T&)>& matches = {}) const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const ViewPtr& view : shownViews()) {
            if (auto typed = std::dynamic_pointer_cast<T>(view); typed && (!matches || matches(*typed)))
                found.push_back(std::move(typed));
        }
        return found;
    }
    // The frontmost of them, or null.
    template<typename T = View>
    std::shared_ptr<T> find(const std::function<bool(T&)>& matches = {}) const
    {
        const auto found = findAll<T>(matches);
        return found.empty() ? nullptr : found.back();
    }
    template<typename T = View>
    std::shared_ptr<T> find(const QString& identifier) const
    {
        return find<T>([&](T& view) { return view.identifier() == identifier; });
    }
    // The frontmost label that shows exactly this. A button's title is one.
    ViewPtr findText(const QString&) const;

    // The main screen at its pixel density.
    virtual QImage screenshot();
    QColor colorAt(Point);

protected:
    virtual void sendTouches(TouchPhase, const std::vector<Finger>&);

private:
    static std::vector<ViewPtr> shownViews();

    void step();
    void touch(TouchPhase, std::vector<Finger>);
    void stroke(const std::function<std::vector<Finger>(float progress)>&, double seconds, Release);

    ManualClock* m_clock = nullptr;
    std::vector<Finger> m_fingers;
};

} // namespace lumora
