/*
 * Keeps the catalogue of exhibits and gives the chosen one its surroundings. Exhibits enter
 * themselves by name as they are constructed. A Stage then applies the stylesheet, puts a titled
 * screen with a scrolling canvas in a window and runs the set-up found under its name. That set-up
 * can fill the canvas with captioned cells, keep them moving through swing and every, or show
 * another screen instead. Timed work is bound to the stage's lifetime, and the server and the
 * app's services start only when the newsstand is first asked for.
 */
#include "showcase/stage.h"

#include "core/services/set_up_services.h"
#include "core/webservices/configuration/configuration_manager.h"
#include "core/webservices/endpoint_provider.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"
#include "platform/base/never_destroyed.h"
#include "platform/net/reachability.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/status_strip.h"
#include "platform/ui/scrolling/scroll_view.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/labels/label_extensions.h"
#include "ui/navigation/main_controller.h"

#include <QCoreApplication>

#include <numbers>

namespace lumora {

namespace {

constexpr float kGap = 19;
constexpr float kCaptionHeight = 24;

struct Catalogue : std::map<QString, Exhibit::SetUp> {};

} // namespace

// The catalogue is reached through a function, so exhibits in other files can register during
// static initialisation in any order. If a name is used twice, emplace keeps the first entry.
Exhibit::Exhibit(const char* name, SetUp setUp) { neverDestroyed<Catalogue>().emplace(name, std::move(setUp)); }

const std::map<QString, Exhibit::SetUp>& Exhibit::all() { return neverDestroyed<Catalogue>(); }

Stage::Stage(const QString& exhibitName)
    : m_nextCell{kGap, kGap}
{
    const auto styled = applyAppStylesheet();
    LUMORA_ASSERT(styled, "%@", styled.error());

    m_screen = make<QELViewController>();
    m_screen->setTitle(exhibitName);
    m_screen->view()->setBackgroundColor(Color::gray(0.933f));
    m_canvas = make<ScrollView>(m_screen->visibleRectWithoutTopBar());
    m_screen->view()->insertSubview(m_canvas, 0);

    m_statusStrip = make<StatusStrip>();
    m_window = make<Window>();
    m_window->setRootController(strong(&QELMainController::getInstance()));
    m_window->makeKeyAndVisible();
    show(m_screen);
    // This comes last because the set-up uses the screen, canvas and window made above. at()
    // throws for an unknown name, so the caller has to check it first, as main does.
    Exhibit::all().at(exhibitName)(*this);
}

Stage::~Stage()
{
    // Timers and frame callbacks end before the screen is taken away, so none of them draws into
    // views that are going.
    m_lifetime.end();
    show(nullptr);
}

void Stage::show(ScreenPtr screen) { QELMainController::getInstance().setRootController(std::move(screen)); }

View& Stage::cell(const QString& caption, Color background, Size size)
{
    // Starts a new row when the cell would pass the right edge, but not for the first cell of a
    // row, since one wider than the canvas would fit nowhere. The exchange moves down by the
    // finished row's height and sets it back to 0.
    if (m_nextCell.x > kGap && m_nextCell.x + size.width > m_canvas->bounds().width)
        m_nextCell = {kGap, m_nextCell.y + std::exchange(m_rowHeight, 0)};
    const Rect frame = Rect::at(m_nextCell, size);
    m_nextCell.x += size.width + kGap;
    // The tallest cell decides the row. A height of 260 gives 260 + 24 + 9.5 = 293.5, so a row
    // starting at 19 is followed by one at 312.5.
    m_rowHeight = std::max(m_rowHeight, size.height + kCaptionHeight + kGap / 2);
    static_cast<ScrollView&>(*m_canvas).setContentSize({0, m_nextCell.y + m_rowHeight});

    const auto label = labelWithFont(Font::system(12), Color::gray(0.4f), caption);
    label->setFrame({frame.x, frame.maxY(), frame.width, kCaptionHeight});
    m_canvas->addSubview(label);
    const auto tile = m_canvas->add<View>(frame);
    tile->setBackgroundColor(background);
    return *tile;
}

void Stage::swing(std::function<void(float)> draw, double period)
{
    // Draws the starting state at once, before the first frame comes.
    draw(0);
    m_lifetime.add(onEveryFrame([=, start = Clock::now()](double time) {
        // A cosine turned into a smooth run from 0 to 1 and back. With a period of 8 it gives 0 at
        // the start, 0.5 after 2 seconds, 1 after 4 and 0 again after 8.
        draw(float(0.5 - std::cos((time - start) / period * 2 * std::numbers::pi) / 2));
    }));
}

void Stage::every(double seconds, Task task)
{
    // The first run is immediate, and it has to come before the task is moved into the timer.
    task();
    m_lifetime.add(mainQueue().every(seconds, std::move(task)));
}

Newsstand& Stage::newsstand()
{
    if (m_newsstand)
        return *m_newsstand;
    // The order matters: the server has to be running before its configuration address is handed
    // to the endpoint provider. Later calls return above and repeat none of this.
    m_newsstand = std::make_unique<Newsstand>();
    LUMORA_ASSERT(m_newsstand->start(), "The newsstand did not start");
    setUpServices();
    QELEndpointProvider::setUpEndpointProviderWithConfigurationURL(m_newsstand->configurationUrl());
    Reachability::shared().startMonitoring();

    const auto manager = QELConfigurationManager::instance();
    // Handles events until the configuration is there or has failed to load, so that callers can
    // use the services straight away. An error only ends the wait, and the assertion below then
    // reports it.
    while (!manager->configuration() && !manager->loadError.get())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    LUMORA_ASSERT(manager->configuration(), "The newsstand gave no configuration");
    return *m_newsstand;
}

} // namespace lumora
