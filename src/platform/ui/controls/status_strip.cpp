#include "platform/ui/controls/status_strip.h"

#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/timer.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/palette.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "platform/ui/view_animation.h"

namespace lumora {
namespace {

constexpr double kChangeSeconds = 0.3;

void scrollToTop()
{
    const std::vector<Window*> windows = Application::shared().windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (ScrollView::scrollToTopWithin(**window))
            return;
    }
}

} // namespace

struct StatusStrip::Strip {
    std::shared_ptr<Label> time;
    Timer nextMinute;

    void showTime()
    {
        const QTime now = Clock::currentDate().toLocalTime().time();
        time->setText(now.toString("HH:mm"));
        nextMinute.start(60 - now.second(), [this] { showTime(); });
    }

    void show(const StatusBarState& state) const
    {
        const auto change = [&] {
            const bool slidesOut = state.isHidden && state.animation == StatusBarAnimation::Slide;
            time->setTransform(Transform3D::translation(0, slidesOut ? -kStatusBarHeight : 0));
            time->setAlpha(state.isHidden ? 0 : 1);
        };
        time->setTextColor(state.style == StatusBarStyle::LightContent ? Color::white() : palette::kText);
        if (state.animation == StatusBarAnimation::None)
            change();
        else
            animate({.duration = kChangeSeconds, .beginsFromCurrentState = true}, change);
    }
};

StatusStrip::StatusStrip()
    : Window({0, 0, Device::screenSize().width, kStatusBarHeight})
    , m_strip(std::make_unique<Strip>())
{
}

StatusStrip::~StatusStrip() = default;

void StatusStrip::setup()
{
    Window::setup();
    setLevel(kWindowLevelStatusBar);
    setBackgroundColor(Color::clear());
    setIdentifier("status strip");

    m_strip->time = add<Label>(Rect::around(bounds().center(), {80, kStatusBarHeight}));
    m_strip->time->setAutoresizing(Flexible::LeftMargin | Flexible::RightMargin);
    m_strip->time->setFont(Font::boldSystem(12));
    m_strip->time->setTextAlignment(TextAlignment::Center);
    m_strip->showTime();
    Application::shared().statusBarSignal()
        | subscribe(lifetime(), [this](const StatusBarState& state) { m_strip->show(state); });

    const auto tap = make<TapGestureRecognizer>();
    tap->addAction(lifetime(), scrollToTop);
    addGestureRecognizer(tap);
    setHidden(false);
}

View* StatusStrip::hitTest(Point point)
{
    return Application::shared().isStatusBarHidden() ? nullptr : Window::hitTest(point);
}

} // namespace lumora
