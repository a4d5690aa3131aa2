/*
 * Plays fingers, wheel and keyboard against the application in this process, and reads back its
 * views and pixels. Every finger gesture comes down to touch(), which passes the fingers to the
 * virtual sendTouches(), remembers them for touchUp() and then runs the main queue. With a manual
 * clock, wait() and step() advance it; without one, wait() runs the event loop for that long and
 * step() does nothing. Finding views and taking screenshots first commit requested layer changes,
 * so that they see what the last action did.
 */
#include "support/ui/ui_driver.h"

#include "platform/base/device.h"
#include "platform/base/frame_clock.h"
#include "platform/base/queue.h"
#include "platform/ui/compositing/layer_painter.h"
#include "platform/ui/compositing/software_renderer.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/commit.h"
#include "platform/ui/layers/layer_state.h"
#include "platform/ui/screen.h"

#include <QKeyEvent>

#include <cmath>
#include <cxxabi.h>

namespace lumora {

namespace {

// Long enough for a gesture to have lost all its speed.
constexpr double kRestDuration = 0.25;

void runMainQueue()
{
    // A bound, since a task may keep adding another.
    constexpr int kMostRounds = 100;
    for (int round = 0; round < kMostRounds && runWaitingMainTasks(); ++round) {}
}

QString typeName(const View& view)
{
    // The demangler allocates the name with malloc, so it has to be released with free. For a
    // reference to a polymorphic type, typeid gives the type of the actual object, not View.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, nullptr), std::free);
    return QString(name.get()).remove("lumora::").remove("(anonymous namespace)::");
}

// Writes a view before its subviews, each level two spaces further in. A label one level down
// reads like: Label #title "Hi" (0, 10, 80 x 20).
void describe(const View& view, int depth, QString& text)
{
    const Rect frame = view.frame();
    text += QString(2 * depth, ' ') + typeName(view);
    if (!view.identifier().isEmpty())
        text += " #" + view.identifier();
    if (const auto* label = dynamic_cast<const Label*>(&view))
        text += " \"" + label->text() + '"';
    text += QString(" (%1, %2, %3 x %4)").arg(frame.x).arg(frame.y).arg(frame.width).arg(frame.height);
    if (view.alpha() < 1)
        text += QString(" alpha %1").arg(view.alpha());
    text += view.isHidden() ? " hidden\n" : "\n";
    for (const ViewPtr& subview : view.subviews())
        describe(*subview, depth + 1, text);
}

// Follows the layers, since a folded view has no superview.
void collectShown(const Layer& layer, std::vector<ViewPtr>& views)
{
    // Nothing below a hidden or transparent layer can show, so the whole branch is dropped.
    if (layer.isHidden() || layer.opacity() <= 0)
        return;
    // A view that fails this test does not end the branch: its sublayers may still reach into the
    // screen.
    if (layer.view() && isShownOnScreen(*layer.view()))
        views.push_back(strong(layer.view()));
    // A layer's view is added before those of its sublayers, which gives the back-to-front order
    // that find() relies on when it takes the last match.
    for (const LayerPtr& sublayer : layer.sublayers())
        collectShown(*sublayer, views);
}

} // namespace

WindowPtr showInWindow(ViewControllerPtr controller)
{
    const auto window = make<Window>();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    window->setRootController(std::move(controller));
    runMainQueue();
    return window;
}

WindowPtr showInWindow(ViewPtr view)
{
    // The empty controller picks the other overload, which makes the window; the view then goes
    // straight into it.
    const WindowPtr window = showInWindow(ViewControllerPtr());
    window->addSubview(std::move(view));
    runMainQueue();
    return window;
}

// A null target stands for the screen, whose points the touches use.
Point centerOnScreen(const View& view) { return view.convertPointTo(view.bounds().center(), nullptr); }

Rect frameOnScreen(const View& view) { return view.convertRectTo(view.bounds(), nullptr); }

bool isShownOnScreen(const View& view)
{
    // Starts at the view's own layer and climbs to the root, as any ancestor can hide it.
    for (const Layer* layer = view.layer().get(); layer; layer = layer->superlayer()) {
        if (layer->isHidden() || layer->opacity() <= 0)
            return false;
    }
    return view.layer()->state().isOnScreen() && frameOnScreen(view).intersects(Screen::main().bounds());
}

QString dumpViews(const View* root)
{
    QString text;
    if (root)
        describe(*root, 0, text);
    // With a root this list is empty, so the windows are described only when no root is given.
    for (const Window* window : root ? std::vector<Window*>() : Screen::main().windows())
        describe(*window, 0, text);
    return text;
}

void UiDriver::wait(double seconds)
{
    if (m_clock) {
        m_clock->advance(seconds);
    } else {
        const double end = Clock::now() + seconds;
        std::ignore = waitUntil([&] { return Clock::now() >= end; });
    }
    runMainQueue();
}

void UiDriver::step()
{
    if (m_clock)
        m_clock->advanceFrames();
}

void UiDriver::sendTouches(TouchPhase phase, const std::vector<Finger>& fingers)
{
    Application::shared().sendTouches(phase, fingers);
}

void UiDriver::touch(TouchPhase phase, std::vector<Finger> fingers)
{
    sendTouches(phase, fingers);
    // Kept so that touchUp() can lift the fingers where they were last seen. After the end there
    // are none left.
    m_fingers = phase == TouchPhase::Ended ? std::vector<Finger>() : std::move(fingers);
    runMainQueue();
}

void UiDriver::touchDown(Point point) { touch(TouchPhase::Began, {{0, point}}); }

void UiDriver::touchMove(Point point) { touch(TouchPhase::Moved, {{0, point}}); }

void UiDriver::touchUp() { touch(TouchPhase::Ended, m_fingers); }

// In real time a busy machine could stretch any pause into a long press, so there is none.
void UiDriver::tap(Point point)
{
    touchDown(point);
    step();
    touchUp();
}

void UiDriver::doubleTap(Point point)
{
    tap(point);
    step();
    tap(point);
}

void UiDriver::longPress(Point point, double seconds)
{
    touchDown(point);
    wait(seconds);
    touchUp();
}

void UiDriver::stroke(const std::function<std::vector<Finger>(float)>& fingersAt, double seconds, Release release)
{
    // At least two moves, however short the stroke. If a frame were 1/60 s, a drag of 0.3 s would
    // make 18 moves and a fling of 0.1 s would make 6.
    const int steps = std::max(2, int(std::round(seconds / kFrameDuration)));
    touch(TouchPhase::Began, fingersAt(0));
    for (int index = 1; index <= steps; ++index) {
        // In real time the first move follows the touch at once, since a stretched pause there
        // could turn the drag into a long press.
        if (m_clock || index > 1)
            wait(kFrameDuration);
        touch(TouchPhase::Moved, fingersAt(float(index) / float(steps)));
    }
    if (release == Release::AtRest)
        wait(kRestDuration);
    if (release != Release::Never)
        touchUp();
}

void UiDriver::drag(Point from, Point to, double seconds, Release release)
{
    stroke([&](float progress) { return std::vector<Finger>{{0, from + (to - from) * progress}}; }, seconds, release);
}

void UiDriver::pinch(Point center, float fromDistance, float toDistance, float radians, Release release)
{
    const auto fingersAt = [&](float progress) {
        // The distance is that between the fingers, so each is half of it away from the center.
        // Going from 100 to 200, each finger is 75 away at the halfway point, and the line between
        // them, level at first, has turned by half of the angle.
        const float reach = std::lerp(fromDistance, toDistance, progress) / 2;
        const Point offset = Point{std::cos(radians * progress), std::sin(radians * progress)} * reach;
        return std::vector<Finger>{{0, center - offset}, {1, center + offset}};
    };
    stroke(fingersAt, 0.3, release);
}

void UiDriver::wheel(Point point, Point delta)
{
    Application::shared().sendWheel({point, delta, WheelEvent::Phase::Notch, Clock::now()});
    runMainQueue();
}

void UiDriver::type(const QString& text)
{
    for (const QChar character : text) {
        // Qt's codes for letters are those of the capitals, so "a" goes out as Key_A with the text
        // "a". Return carries "\r", as it does from a real keyboard.
        if (character == '\n')
            pressKey(Qt::Key_Return, {}, "\r");
        else
            pressKey(Qt::Key(character.toUpper().unicode()), {}, character);
    }
    runMainQueue();
}

void UiDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease})
        Application::shared().sendKey(QKeyEvent(type, key, modifiers, text));
    runMainQueue();
}

std::vector<ViewPtr> UiDriver::shownViews()
{
    commitIfRequested();
    std::vector<ViewPtr> views;
    collectShown(Screen::main().rootLayer(), views);
    return views;
}

ViewPtr UiDriver::findText(const QString& text) const
{
    return find<Label>([&](Label& label) { return label.text() == text; });
}

QImage UiDriver::screenshot()
{
    commitIfRequested();
    Layer& root = Screen::main().rootLayer();
    updateDrawnTree(root);
    const float density = Device::pixelDensity();
    QImage image((Screen::main().bounds().size() * density).toQt().toSize(), QImage::Format_ARGB32_Premultiplied);
    // Wherever no layer draws, the screenshot stays black.
    image.fill(Qt::black);
    const QTransform toPixels = QTransform::fromScale(density, density);
    renderInSoftware(LayerPainter(density).paint(root, toPixels, image.rect(), image.rect()), image);
    return image;
}

QColor UiDriver::colorAt(Point point)
{
    const QImage image = screenshot();
    // Fractions are cut off: at a density of 2, the point (10.4, 5) reads the pixel (20, 10). Each
    // call takes a whole screenshot, so keep one image when checking many points.
    return image.pixelColor(int(point.x * Device::pixelDensity()), int(point.y * Device::pixelDensity()));
}

} // namespace lumora
