// Uses the running app at random: taps, drags, wheel turns, addresses, pushes and system events. Nothing may crash or
// assert, and from wherever that leads, ordinary gestures must get back to the side menu.
//
//     LUMORA_RANDOM_ACTIONS=1000 LUMORA_RANDOM_SEED=7 random_use --gtest_filter='*/Phone'
//
// A process launches the app once, so name one device. Each action is printed before it is made.
#include "journeys/harness/journey.h"

#include "platform/ui/controls/alert.h"
#include "platform/ui/views/touch_router.h"
#include "screens/contents/edition/edition_toc.h"

#include <QRandomGenerator>

// The web engine keeps memory to the end, and deletes some of its own objects through a base of another size.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:new_delete_type_mismatch=0"; }

namespace lumora {
namespace {

constexpr int kActionsBetweenWaysOut = 60;
// At 0.35 seconds a step, the way out may take up to 42 seconds on the driver's clock.
constexpr int kStepsForWayOut = 120;

int numberFromEnvironment(const char* name, int fallback)
{
    // The fallback is for a variable that isn't set. One that is set but holds no number gives 0.
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

bool isTouchable(const ViewPtr& view)
{
    if (!view || !isShownOnScreen(*view))
        return false;
    // A view can be on screen and still lie under another one. The touch at its middle must reach
    // the view itself or something inside it.
    const View* hit = interactiveViewAt(centerOnScreen(*view));
    return hit && hit->isDescendantOf(view.get());
}

class RandomUse : public JourneyOnDevice {
protected:
    RandomUse()
        : JourneyOnDevice({.issueCount = 4, .articleCount = 8})
    {
    }

    void act()
    {
        // Out of 100 rolls, 30 tap any point, 25 tap a view, 20 drag, 8 turn the wheel, 3 make a
        // rare gesture, 6 open an address, 5 send a push and 3 send an event.
        const int roll = below(100);
        if (roll < 30)
            tap(anyPoint());
        else if (roll < 55)
            tap(centerOfAnyView());
        else if (roll < 75)
            drag();
        else if (roll < 83)
            turnWheel();
        else if (roll < 86)
            makeRareGesture();
        else if (roll < 92)
            openAddress();
        else if (roll < 97)
            sendPush();
        else
            sendEvent();
        // Most actions land in the middle of what the one before has started.
        ui().wait(oneOf({0.0, 0.0, 0.0, 0.02, 0.05, 0.3}));
    }

    bool findWayOut()
    {
        event(SystemEvent::Foreground);
        for (int step = 0; step < kStepsForWayOut; ++step) {
            // Looked at before each step, so a menu that is already open needs none. An alert or a
            // modal on top means that the menu, though visible, has not really been reached.
            if (!Alert::current() && root().isMenuVisible() && root().activeModals().empty())
                return true;
            stepBack(step);
            ui().wait(0.35);
        }
        return false;
    }

    // Taps alone seldom get far from the first row.
    void chooseAnyMenuItem() { tap({100, 60 + float(below(int(Device::screenSize().height) - 70))}); }

    // A member and not a loop variable of the test, because announce() prints it with the action.
    int actionNumber = 0;

private:
    // Gives 0 up to limit - 1, so the limit must be above 0 and a list passed to oneOf() must not
    // be empty.
    int below(int limit) { return m_random.bounded(limit); }

    template<typename T>
    T oneOf(std::initializer_list<T> choices)
    {
        // Repeating a choice makes it likelier: 0.0 stands three times among the six waits in
        // act(), so half the actions follow without a pause.
        return choices.begin()[below(int(choices.size()))];
    }
    QString oneOf(const QStringList& choices) { return choices[below(int(choices.size()))]; }

    void announce(const QString& action) const
    {
        const ScreenPtr screen = root().topVisibleController();
        const QELViewController* top = screen.get();
        std::printf("%d: %s on %s\n", actionNumber, qPrintable(action), top ? typeid(*top).name() : "nothing");
        // Without this, the line for the very action that crashed the app could be lost in the
        // buffer.
        std::fflush(stdout);
    }
    static QString textOf(Point point) { return QString("%1,%2").arg(point.x).arg(point.y); }

    Point anyPoint()
    {
        const Size size = Device::screenSize();
        return {float(below(int(size.width))), float(below(int(size.height)))};
    }

    // Small buttons get their share this way.
    Point centerOfAnyView()
    {
        // A view counts if its middle is on screen and a touch there reaches that very view. This
        // leaves out covered views and containers whose middle belongs to a child. With none left,
        // any point will do.
        const auto views = ui().findAll<View>([](View& view) {
            const Point center = centerOnScreen(view);
            const Size size = Device::screenSize();
            return center.x >= 0 && center.x < size.width && center.y >= 0 && center.y < size.height
                && interactiveViewAt(center) == &view;
        });
        return views.empty() ? anyPoint() : centerOnScreen(*views[below(int(views.size()))]);
    }

    void tap(Point point)
    {
        announce("tap " + textOf(point));
        ui().tap(point);
    }

    void drag()
    {
        const Point from = anyPoint();
        Point to = anyPoint();
        // A third of the drags go straight up or down, a third straight sideways, and the rest at
        // any slant, so that scrolling and paging both get clean gestures.
        if (const int axis = below(3); axis == 0)
            to.x = from.x;
        else if (axis == 1)
            to.y = from.y;
        announce("drag " + textOf(from) + " to " + textOf(to));
        ui().drag(from, to, 0.1, oneOf({Release::Moving, Release::Moving, Release::AtRest}));
    }

    void turnWheel()
    {
        const Point point = anyPoint();
        const Point delta = oneOf<Point>({{0, 120}, {0, 480}, {0, -120}, {120, 0}, {-120, 0}});
        announce("wheel " + textOf(delta) + " at " + textOf(point));
        ui().wheel(point, delta);
    }

    void makeRareGesture()
    {
        const Point point = centerOfAnyView();
        const int kind = below(4);
        // The order of the names must match the branches below: 2 closes the fingers from 200 to
        // 50, and 3 spreads them from 50 to 200.
        announce(QStringList{"long press", "double tap", "pinch in", "pinch out"}[kind] + " at " + textOf(point));
        if (kind == 0)
            ui().longPress(point, 0.7);
        else if (kind == 1)
            ui().doubleTap(point);
        else
            ui().pinch(point, kind == 2 ? 200 : 50, kind == 2 ? 50 : 200);
    }

    struct Ids {
        QString publication, issue, article;
    };

    Ids anyIds()
    {
        const QString publication = oneOf(newsstand.publicationIds());
        // "missing" joins the real issues as one more choice, so the app also meets issues that
        // the newsstand doesn't list.
        const QString issue = oneOf(newsstand.issueIds(publication) << "missing");
        QStringList articles{"missing"};
        // Articles are looked up for a listed issue; for the missing one, "missing" is the sole
        // article to choose.
        if (issue != "missing") {
            for (const NewsstandArticle& article : newsstand.articles(issue))
                articles << article.id;
        }
        // One time in twelve the publication is replaced after the issue was drawn, which can pair
        // a real issue with a publication that doesn't exist.
        return {below(12) ? publication : "missing", issue, oneOf(articles)};
    }

    QString anyAddress()
    {
        const auto [publication, issue, article] = anyIds();
        // The ids are drawn together, so most addresses lead to real content and go deep into the
        // app.
        const QString issuePath = "open/publication/" + publication + "/issue/" + issue;
        const QString page = oneOf(QStringList{newsstand.siteUrl(), newsstand.pdfUrl(), newsstand.baseUrl() + "/no"});
        // Issue paths, with or without an article, fill four of the eleven places. Addresses
        // passed as a parameter are escaped, so that their own punctuation can't break up the
        // outer one.
        return "lumora://"
            + oneOf(QStringList{issuePath, issuePath, issuePath + "/article/" + article,
                issuePath + "/article/" + article, "open/article/" + article,
                "open/site/url?url=" + percentEscaped(page), "open/game/url?url=" + percentEscaped(newsstand.gameUrl()),
                "open/video/url?url=" + percentEscaped(newsstand.videoUrl()), "provider/quor/logout", "cache/clear/all",
                "open/article/.."});
    }

    void openAddress()
    {
        const QString address = anyAddress();
        announce("open " + address);
        open(address);
    }

    void sendPush()
    {
        const Ids ids = anyIds();
        const QString issue = ids.publication + "|" + ids.issue;
        // Four pushes in five are about a publication or an issue. The fifth clears or resets
        // storage, or names an issue with both ids left empty.
        const QString command = below(5)
            ? oneOf(QStringList{"sync-pub:" + ids.publication, "add-issue:" + issue, "remove-issue:" + issue})
            : oneOf(QStringList{"clear-cache", "clear-all", "reset-storage-factory", "add-issue:|"});
        announce("push " + command);
        pushCommand(command);
    }

    void sendEvent()
    {
        // WiFi stands twice, so that the app gets back to a full connection more often than it
        // loses it.
        const SystemEvent chosen = oneOf({SystemEvent::MemoryWarning, SystemEvent::Background, SystemEvent::Offline,
            SystemEvent::BackgroundFetch, SystemEvent::Cellular, SystemEvent::WiFi, SystemEvent::WiFi});
        announce(QString("event %1").arg(int(chosen)));
        event(chosen);
        // The background is never left as it is: an address arrives by push while the app is
        // there, and the app then returns to the foreground, so later actions have a screen to
        // work on.
        if (chosen == SystemEvent::Background) {
            push({{"urlapi", anyAddress()}});
            event(SystemEvent::Foreground);
        }
    }

    // The horizontal contents have no bar: they close when they are pulled past their front page.
    void pullToTheRight()
    {
        const Size size = Device::screenSize();
        announce("pull to the right");
        ui().drag({size.width * 0.1f, size.height * 0.45f}, {size.width * 0.95f, size.height * 0.45f});
    }

    // What a reader would try next. A tap on the screen brings hidden bars back and closes what floats above it.
    void stepBack(int step)
    {
        const ScreenPtr screen = root().topVisibleController();
        const ViewPtr leftButton = screen ? screen->topBar()->leftItem() : nullptr;
        const ViewPtr doneButton = ui().findText("Ferdig");
        // The order matters: an alert is answered before anything else is tried, then a button
        // that says it is done, then the left button if a touch can reach it. Failing these, the
        // steps go round in fours: a tap near the top left corner, two taps anywhere, and a wheel
        // turn back. Return and Escape take turns, so an alert that ignores one gets the other.
        if (Alert::current())
            ui().pressKey(step % 2 ? Qt::Key_Escape : Qt::Key_Return);
        else if (doneButton)
            tap(centerOnScreen(*doneButton));
        else if (isTouchable(leftButton))
            tap(centerOnScreen(*leftButton));
        else if (std::dynamic_pointer_cast<QELSingleIssueHorizontalScreenshotTOC>(screen))
            pullToTheRight();
        else if (step % 4 == 3)
            ui().wheel(anyPoint(), {0, -480});
        else
            tap(step % 4 == 0 ? Point{25, 42} : anyPoint());
    }

    // The same seed gives the same draws, but the same actions follow only while the app shows the
    // same views, since centerOfAnyView() chooses among those on screen.
    QRandomGenerator m_random{quint32(numberFromEnvironment("LUMORA_RANDOM_SEED", 1))};
};
LUMORA_RUN_ON_BOTH_DEVICES(RandomUse);

TEST_P(RandomUse, NeverCrashesOrTrapsTheReader)
{
    const int count = numberFromEnvironment("LUMORA_RANDOM_ACTIONS", 200);
    launchToFirstScreen();
    for (actionNumber = 1; actionNumber <= count; ++actionNumber) {
        act();
        // An assertion logs its reason before it throws, so this sees even one that was caught.
        ASSERT_FALSE(warnings.text().contains("Reason: ")) << qPrintable(warnings.text().right(2000));
        // With the usual 200 actions, the way out is looked for after 60, 120, 180 and 200; the
        // last check makes sure that the run doesn't end in a trap.
        if (actionNumber % kActionsBetweenWaysOut != 0 && actionNumber != count)
            continue;
        if (!findWayOut()) {
            // The seed in the name tells which run to repeat, and the printed actions show how it
            // got there.
            screenshot(QString("trapped-%1").arg(numberFromEnvironment("LUMORA_RANDOM_SEED", 1)));
            FAIL() << "No way out of:\n" << qPrintable(dumpViews());
        }
        // The menu is open at this point, so any row in it gives the next round of actions another
        // place to begin.
        chooseAnyMenuItem();
    }
}

} // namespace
} // namespace lumora
