// The frame rate of a grid of 150 cards that scrolls at the speed of a fling, as a multiple of that of a bare Qt Quick
// scene that scrolls as many pictures. The counter "ratio" should stay above 0.9. It needs a display.
#include "core/services/set_up_services.h"
#include "newsstand/newsstand.h"
#include "platform/base/clock.h"
#include "platform/base/folders.h"
#include "platform/base/frame_clock.h"
#include "platform/base/queue.h"
#include "platform/host/host_window.h"
#include "platform/ui/window.h"
#include "support/ratio.h"
#include "ui/cards/group/group_layout.h"
#include "ui/cards/group/group_view.h"
#include "ui/components/appearance_proxy.h"
#include "ui/navigation/top_bar_view.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace lumora {
namespace {

constexpr int cardCount = 150;
constexpr double pointsPerSecond = 3000;
constexpr double flingSeconds = 4;

constexpr const char* bareScene = R"(
import QtQuick
Window {
    property real offset
    property url picture
    width: 1024; height: 768; color: "#ededed"
    Grid {
        x: 22; y: -offset; columns: 3; spacing: 20
        Repeater { model: %1; Image { width: 313; height: 300; source: picture } }
    }
})";

// Both scenes are moved by the app's frame clock, so neither can draw more often than the other is allowed to.
double framesPerSecond(QWindow& window, const std::function<void(float offset)>& scrollTo)
{
    QEventLoop loop;
    // A frame that only shows a card that has arrived makes the scrolling no smoother, and does not count.
    int frames = 0;
    bool hasMoved = false;
    QObject::connect(static_cast<QQuickWindow*>(&window), &QQuickWindow::frameSwapped, &loop,
        [&] { frames += std::exchange(hasMoved, false); });
    window.show();

    const double start = Clock::now();
    Lifetime running;
    running.add(onEveryFrame([&](double time) {
        scrollTo(float((time - start) * pointsPerSecond));
        hasMoved = true;
        if (time - start >= flingSeconds)
            loop.quit();
    }));
    loop.exec();
    const double rate = frames / (Clock::now() - start);
    window.hide();
    return rate;
}

void flingCardGrid(benchmark::State& state)
{
    if (!applyAppStylesheet())
        return state.SkipWithError("No stylesheet");
    setUpServices();
    NewsstandOptions options;
    options.articleCount = cardCount;
    Newsstand newsstand(options);
    if (!newsstand.start())
        return state.SkipWithError("The newsstand did not start.");

    HostWindow host;
    const auto window = make<Window>();
    const auto grid = window->add<QELArticleCPGroupView>(window->bounds());
    const auto issue = JsonMapper::build<QELIssue>(newsstand.issue(newsstand.latestIssueId()));
    grid->setSectionsInfo(std::make_shared<CardSections>(QELArticleCPGroupViewLayoutHelper::groupSectionsForIssue(
        *issue, QELArticleCPGroupViewLayoutSimplePad, grid->bounds().width)));
    // As in a table of contents, the cards pass behind the frosted bar.
    window->add<QELTopBarView>("Nyheter");
    window->makeKeyAndVisible();
    const auto flingCards = [&] {
        return framesPerSecond(host.window(), [&](float y) { grid->scrollView()->setContentOffset({0, y}); });
    };

    QImage picture(313, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString picturePath = temporaryFolder() + "/picture.png";
    picture.save(picturePath);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QString(bareScene).arg(cardCount).toUtf8(), {});
    const std::unique_ptr<QObject> bare(
        component.createWithInitialProperties({{"picture", QUrl::fromLocalFile(picturePath)}}));
    if (!bare)
        return state.SkipWithError(qPrintable(component.errorString()));
    const auto flingBare = [&] {
        return framesPerSecond(static_cast<QWindow&>(*bare), [&](float y) { bare->setProperty("offset", y); });
    };

    // The first passes compile shaders and fetch the photographs.
    flingCards();
    flingBare();
    double cardsRate = 0;
    double bareRate = 0;
    for (auto _ : state) {
        cardsRate += flingCards();
        bareRate += flingBare();
    }
    state.counters["cards_fps"] = {cardsRate, benchmark::Counter::kAvgIterations};
    state.counters["bare_fps"] = {bareRate, benchmark::Counter::kAvgIterations};
    reportRatio(
        state, "Frame rate flinging 150 cards, against a bare Qt Quick scene", cardsRate / bareRate, atLeast(0.9));
}

BENCHMARK(flingCardGrid)->Iterations(2)->Unit(benchmark::kSecond);

} // namespace
} // namespace lumora
