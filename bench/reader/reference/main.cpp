// The least that a Qt Quick program can do to page through articles: as many web views as the reader keeps alive, with
// the same renderer in them. The pages are handed to it, and slide without any effect. Its argument is the renderer.
#include "reader/measuring.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtWebEngineQuick>

#include <algorithm>

#include <unistd.h>

using namespace lumora;

namespace {

constexpr int kLivePages = 4;
constexpr QSize kPageSize{1024, 768};
// Beside the app's window, so that neither covers the other.
constexpr QPoint kWindowPosition{1100, 0};

constexpr const char* kWebView = R"(
import QtQuick
import QtWebEngine
WebEngineView {
    property string request
    property bool isLoaded
    property bool isReady
    function render() {
        isReady = false;
        if (isLoaded && request)
            runJavaScript(`app.send = console.log; app.event.trigger("renderPage", ${request})`);
    }
    settings.localContentCanAccessRemoteUrls: true
    settings.showScrollBars: false
    onRequestChanged: render()
    onLoadingChanged: (info) => {
        isLoaded = info.status === WebEngineView.LoadSucceededStatus;
        render();
    }
    onJavaScriptConsoleMessage: (level, message) => isReady = isReady || message === "ready"
})";

bool isBlank(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        if (std::any_of(line, line + pixels.width(), [first](QRgb pixel) { return pixel != first; }))
            return false;
    }
    return true;
}

class BareReader final {
public:
    explicit BareReader(const QUrl& renderer)
        : m_renderer(renderer)
    {
        m_window.setGeometry({kWindowPosition, kPageSize});
        m_window.show();
        await("the window", [&] { return m_window.isExposed(); });
    }

    // The first page is the one to show, and the others are its neighbours.
    double open(const QJsonArray& pages)
    {
        std::optional<double> readyTime;
        const auto start = [&] {
            while (m_views.size() < kLivePages)
                m_views.push_back(makeWebView());
            for (int index = 0; index < kLivePages; ++index)
                render(*m_views[index], pages[index].toObject());
            place();
        };
        const double seconds = secondsToShow(m_window, start, [&] {
            if (!readyTime && isReady(m_views.front()))
                readyTime = Clock::now();
            return readyTime && Clock::now() >= *readyTime + kFixedDisplayDelay;
        });
        await("the neighbours", [&] { return std::ranges::all_of(m_views, isReady); });
        // Not allGray(): a page of black text on white, with no picture or one that failed, is all grey.
        await("the page to be drawn", [&] { return !isBlank(m_window.grabWindow()); });
        return seconds;
    }

    // The view that was left takes the page that comes after the live ones.
    void turn(const QJsonObject& comingPage)
    {
        std::rotate(m_views.begin(), m_views.begin() + 1, m_views.end());
        render(*m_views.back(), comingPage);
        place();
        secondsToShow(
            m_window, [] {}, [&] { return isReady(m_views.front()); });
    }

    double frameRate(QPointF step)
    {
        return framesPerSecondOfTurn(m_window, [&](float progress) { place(step, progress); });
    }

private:
    static bool isReady(const QQuickItem* view) { return view->property("isReady").toBool(); }

    void render(QQuickItem& view, QJsonObject page)
    {
        page["onReadyForDisplay"] = "ready";
        page["serial"] = ++m_requestCount;
        view.setProperty("request", QString::fromUtf8(QJsonDocument(page).toJson()));
    }

    QQuickItem* makeWebView()
    {
        if (!m_component) {
            m_component = new QQmlComponent(new QQmlEngine(&m_window), &m_window);
            m_component->setData(kWebView, {});
        }
        auto* view = qobject_cast<QQuickItem*>(m_component->createWithInitialProperties({{"url", m_renderer}}));
        if (!view)
            qFatal("%s", qPrintable(m_component->errorString()));
        view->setSize(kPageSize);
        view->setParentItem(m_window.contentItem());
        return view;
    }

    void place(QPointF step = {1, 0}, float progress = 0)
    {
        for (int index = 0; index < kLivePages; ++index) {
            const float pages = float(index) - progress;
            m_views[index]->setPosition({step.x() * pages * kPageSize.width(), step.y() * pages * kPageSize.height()});
        }
    }

    const QUrl m_renderer;
    QQuickWindow m_window;
    QQmlComponent* m_component = nullptr;
    std::vector<QQuickItem*> m_views;
    int m_requestCount = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // Qt draws and the engine runs as they do for the app.
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", geteuid() == 0 ? "--log-level=3 --no-sandbox" : "--log-level=3");
    qputenv("QT_LOGGING_RULES", "qt.webenginecontext=false");
    QtWebEngineQuick::initialize();
    const QGuiApplication application(argc, argv);

    BareReader reader(QUrl(QGuiApplication::arguments().at(1)));
    serve({
        {"start", [](const QJsonObject&) { return true; }},
        {"open", [&](const QJsonObject& request) { return reader.open(request["pages"].toArray()); }},
        {"turn", [&](const QJsonObject& request) { return reader.turn(request["page"].toObject()), true; }},
        {"frameRate",
            [&](const QJsonObject& request) {
                return reader.frameRate(request["isDown"].toBool() ? QPointF(0, 1) : QPointF(1, 0));
            }},
    });
    std::_Exit(EXIT_SUCCESS);
}
