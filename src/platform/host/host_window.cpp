#include "platform/host/host_window.h"

#include "platform/base/allocator.h"
#include "platform/base/app_info.h"
#include "platform/base/device.h"
#include "platform/base/frame_clock.h"
#include "platform/host/display_keeper.h"
#include "platform/host/input_translator.h"
#include "platform/host/item_surface.h"
#include "platform/host/screen_item.h"
#include "platform/reactive/app_events.h"
#include "platform/ui/layers/commit.h"
#include "platform/ui/rotation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace lumora {

namespace {

constexpr double kSmallestScale = 0.4;
// How often live items are copied where there is no OpenGL.
constexpr int kSoftwareCopyIntervalInMs = 80;
// The least time between the starts of two frames, a little under the display's period, so that frames that the clock
// asks for are never held back.
constexpr std::chrono::nanoseconds kShortestFrameInterval{std::int64_t(kFrameDuration * 0.9 * 1e9)};
// A clock that is running but does not come, as in tests that step it, holds no frame back for long.
constexpr std::chrono::nanoseconds kLongestHoldForClock{std::int64_t(kFrameDuration * 2 * 1e9)};

// The compositor reads the layers as it paints, so Qt has to paint on their thread. Frames are paced by our own clock.
void chooseRenderLoop()
{
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

void chooseRenderer()
{
    chooseRenderLoop();
    static const bool hasOpenGl = QGuiApplication::platformName() != "offscreen" && QOpenGLContext().create();
    QQuickWindow::setGraphicsApi(hasOpenGl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
}

} // namespace

class ScreenWindow final : public QQuickWindow {
public:
    explicit ScreenWindow(Screen& shown)
        : m_shown(shown)
        , m_item(new ScreenItem(shown, contentItem()))
    {
        setColor(Qt::black);
        setTitle(AppInfo::name());
        const QSizeF natural = shown.bounds().size().toQt();
        setMinimumSize((natural * kSmallestScale).toSize());
        const QSizeF room = natural.boundedTo(screen()->availableSize());
        if (isMain())
            Device::setPixelDensity(float(devicePixelRatio()));
        resize(natural.scaled(room, Qt::KeepAspectRatio).toSize());
        fit();

        connect(this, &QQuickWindow::afterAnimating, this, [this] { prepareFrame(); });
        connect(this, &QQuickWindow::frameSwapped, this, [this] {
            ++frameCount;
            frameWasPresented();
        });
        m_heldFrame.setSingleShot(true);
        m_heldFrame.setTimerType(Qt::PreciseTimer);
        connect(&m_heldFrame, &QTimer::timeout, this, [this] { requestUpdate(); });
        connect(this, &QWindow::screenChanged, this, [this] { fit(); });
        connect(this, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) { followState(state); });
        if (isMain())
            followApplication();
    }

    ~ScreenWindow() override
    {
        m_lifetime.end();
        disconnect(this, nullptr, this, nullptr);
        if (isMain())
            ItemSurface::setStage(nullptr, 1);
    }

    bool isMain() const { return &m_shown == &Screen::main(); }
    QPointF mapFromScreen(Point point) const { return m_item->position() + (point * m_scale).toQt(); }

    QImage grabScreen()
    {
        requestCommit();
        commitIfRequested();
        const QPoint origin = (m_item->position() * devicePixelRatio()).toPoint();
        QImage image = grabWindow().copy({origin, m_item->compositor().pixelSize()});
        image.setDevicePixelRatio(1);
        return image;
    }

    int frameCount = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Close && isMain())
            Application::shared().terminate();
        if (event->type() == QEvent::UpdateRequest && holdsFrameBack())
            return true;
        return (isMain() && m_input.handle(*event)) || QQuickWindow::event(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QQuickWindow::resizeEvent(event);
        fit();
    }

private:
    // Every web view asks for a frame whenever its page has drawn, and where nothing waits for the display, as on a
    // virtual one, the window would draw as often as it is asked: with pages being set, the main thread did little
    // else, and the engine, which needs it between frames, was starved. So while the clock runs, a frame that it has
    // not asked for waits for its next one, and otherwise comes no sooner than the display's rate allows.
    bool holdsFrameBack()
    {
        using namespace std::chrono;
        const int clockFrame = frameClockFrameCount();
        const nanoseconds longestHold = isFrameClockRunning() ? kLongestHoldForClock : kShortestFrameInterval;
        const nanoseconds sinceLast{m_sinceFrame.isValid() ? m_sinceFrame.nsecsElapsed() : longestHold.count()};
        if (clockFrame != m_lastClockFrame || sinceLast >= longestHold) {
            m_lastClockFrame = clockFrame;
            m_sinceFrame.start();
            m_heldFrame.stop();
            m_nextClockFrame.reset();
            m_waitsForClock = false;
            return false;
        }
        if (isFrameClockRunning() && !std::exchange(m_waitsForClock, true))
            m_nextClockFrame.add(afterEveryFrame([this] { requestUpdate(); }));
        if (!m_heldFrame.isActive())
            m_heldFrame.start(ceil<milliseconds>(longestHold - sinceLast));
        return true;
    }

    // The picture lies on whole pixels of the display, one to one.
    void fit()
    {
        const Size natural = m_shown.bounds().size();
        const double ratio = devicePixelRatio();
        m_scale = std::max(0.01f, std::min(float(width()) / natural.width, float(height()) / natural.height));
        const float density = m_scale * float(ratio);
        m_item->compositor().setDensity(density);

        const QSizeF pixels = m_item->compositor().pixelSize();
        const QSizeF margins = QSizeF(size()) * ratio - pixels;
        m_item->setPosition(QPointF(std::floor(margins.width() / 2), std::floor(margins.height() / 2)) / ratio);
        m_item->setSize(pixels / ratio);
        m_item->update();
        m_input.setPlacement(m_item->position(), m_scale);
        if (isMain()) {
            const bool isNewDensity = density != Device::pixelDensity();
            Device::setPixelDensity(density);
            ItemSurface::setStage(m_item, m_scale);
            if (isNewDensity)
                kPixelDensityDidChangeNotification.post();
        }
    }

    // The window keeps its scale if the desktop has room for that. One that fills the desktop keeps its size.
    void turn()
    {
        setMinimumSize(minimumSize().transposed());
        const QSize turned = size().transposed();
        if (windowStates() == Qt::WindowNoState)
            resize(turned.scaled(turned.boundedTo(screen()->availableSize()), Qt::KeepAspectRatio));
        fit();
        m_item->compositor().repaintAll();
    }

    void prepareFrame()
    {
        commitIfRequested();
        if (isMain())
            ItemSurface::placeAll();
    }

    void followState(Qt::WindowState state)
    {
        const bool isMinimised = state == Qt::WindowMinimized;
        if (std::exchange(m_isMinimised, isMinimised) == isMinimised)
            return;
        m_item->compositor().setPaused(isMinimised);
        if (isMain() && isMinimised)
            Application::shared().enterBackground();
        else if (isMain())
            Application::shared().enterForeground();
    }

    void followApplication()
    {
        Application& application = Application::shared();
        application.badgeNumber.signal() | subscribe(m_lifetime, [this](int number) {
            setTitle(number > 0 ? QString("(%1) %2").arg(number).arg(AppInfo::name()) : AppInfo::name());
        });

        kScreenDidTurnNotification.signal() | subscribe(m_lifetime, [this] { turn(); });

        const auto keepAwake
            = [this] { m_displayKeeper.setKeepsAwake(isActive() && Application::shared().idleTimerDisabled.get()); };
        application.idleTimerDisabled.signal() | subscribe(m_lifetime, keepAwake);
        connect(this, &QWindow::activeChanged, this, keepAwake);

        if (graphicsApi() == QSGRendererInterface::Software) {
            connect(&m_copyTimer, &QTimer::timeout, this, [this] {
                if (isExposed())
                    ItemSurface::requestCopies();
            });
            m_copyTimer.start(kSoftwareCopyIntervalInMs);
        }
    }

    Screen& m_shown;
    ScreenItem* const m_item;
    float m_scale = 1;
    bool m_isMinimised = false;
    InputTranslator m_input;
    DisplayKeeper m_displayKeeper;
    QTimer m_copyTimer;
    QElapsedTimer m_sinceFrame;
    int m_lastClockFrame = -1;
    QTimer m_heldFrame;
    bool m_waitsForClock = false;
    Lifetime m_nextClockFrame;
    Lifetime m_lifetime;
};

void HostWindow::prepareProcess()
{
    mapLargeBuffersApart();
    chooseRenderLoop();
    // The web engine draws in a context of its own.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

HostWindow::HostWindow(Screen& screen)
    : m_window((chooseRenderer(), std::make_unique<ScreenWindow>(screen)))
{
    if (m_window->isMain())
        followExternalScreen();
}

HostWindow::~HostWindow() = default;

void HostWindow::followExternalScreen()
{
    const auto countDisplays
        = [] { Screen::external().isConnected.setIfChanged(QGuiApplication::screens().size() > 1); };
    countDisplays();
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, m_window.get(), countDisplays);
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, m_window.get(), countDisplays, Qt::QueuedConnection);

    // A window is not opened or closed from inside another's frame, which is where a commit may come from.
    const auto isWanted = [] {
        const auto& windows = Screen::external().windows();
        return Screen::external().isConnected.get()
            && std::any_of(windows.begin(), windows.end(), [](const Window* window) { return !window->isHidden(); });
    };
    const auto openOrClose = [this, isWanted] {
        if (!isWanted())
            return m_externalHost.reset();
        if (m_externalHost)
            return;
        m_externalHost = std::make_unique<HostWindow>(Screen::external());
        m_externalHost->window().setPosition(QGuiApplication::screens().back()->availableGeometry().topLeft());
        m_externalHost->show();
    };
    const auto check = [this, isWanted, openOrClose] {
        if (isWanted() != bool(m_externalHost))
            QTimer::singleShot(0, m_window.get(), openOrClose);
    };
    kDidCommitNotification.signal() | subscribe(m_lifetime, check);
    Screen::external().isConnected.signal() | subscribe(m_lifetime, check);
}

void HostWindow::show()
{
    m_window->show();
    if (m_window->isMain())
        m_window->requestActivate();
}

void HostWindow::raise()
{
    m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    show();
    m_window->raise();
}

QWindow& HostWindow::window() const { return *m_window; }

QPointF HostWindow::mapFromScreen(Point point) const { return m_window->mapFromScreen(point); }

QImage HostWindow::grab() { return m_window->grabScreen(); }

int HostWindow::frameCount() const { return m_window->frameCount; }

} // namespace lumora
