/*
 * Checks the parts of the program that meet a desktop: window sizes and scale factors, mouse,
 * wheel, keyboard and touch input, minimising, and a second screen. Input goes through the ui
 * driver at scene coordinates, and the results are read from views or from screenshots. One test
 * starts its own program again, as its setting is read only at the start of a process.
 */
#include "scene_fixture.h"

#include "platform/base/device.h"
#include "platform/base/frame_clock.h"
#include "platform/ui/controls/text_field.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/scrolling/table_view.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>

namespace lumora {

namespace {

using Desktop = SceneTest;

// Neighbouring rows differ by an eighth of red, and every eight rows the green changes. The
// colours repeat after 64 rows, so a probe can tell a row from those near it.
Color colorOfRow(int row) { return Color::rgb(float(row % 8) / 8, float(row / 8 % 8) / 8, 0.5f); }

struct ColoredRows final : TableViewDataSource {
    int numberOfRows(TableView&, int) override { return 500; }

    TableViewCellPtr cellForRow(TableView& table, IndexPath path) override
    {
        // A dequeued cell may have served another row before, so its colour is set every time.
        const auto cell = table.dequeueCell("row");
        cell->setBackgroundColor(colorOfRow(path.row));
        return cell;
    }
};

} // namespace

TEST_F(Desktop, AReaderFlingsPagesAndTypesInAnEnlargedWindow)
{
    ui.resizeWindow({1800, 1152});
    EXPECT_EQ(Device::pixelDensity(), 1.5f);
    // The height decides the scale: 1152 / 768 = 1.5. The scene is then 1536 wide, and half of the
    // remaining 264 lies on each side, which makes 132.
    EXPECT_EQ(ui.host().mapFromScreen({0, 0}), QPointF(132, 0));

    const auto rows = std::make_shared<ColoredRows>();
    const auto table = root->add<TableView>(Rect{0, 0, 300, 768});
    table->registerCell<TableViewCell>("row");
    table->setRowHeight(50);
    table->setDataSource(rows);
    const auto pager = root->add<ScrollView>(Rect{400, 0, 400, 300});
    pager->setPagingEnabled(true);
    pager->setContentSize({1200, 300});
    // The exchange hands out the old x and moves on by a page, so the boxes start at 0, 400 and
    // 800.
    for (float x = 0; const Color color : {kRed, kGreen, kBlue})
        addBox(*pager, {std::exchange(x, x + 400), 0, 400, 300}, color);
    const auto field = root->add<TextField>(Rect{400, 400, 300, 40});

    ui.fling({150, 600}, {150, 300});
    ASSERT_TRUE(table->isDecelerating());
    ASSERT_TRUE(ui.waitFor([&] { return !table->isDecelerating(); }));
    const float offset = table->contentOffset().y;
    // The finger moved by only 300, so an offset beyond 600 has to come from the fling running on.
    EXPECT_GT(offset, 600);
    // The third row after the topmost one has its middle between y 125 and 175 whatever the
    // offset, so the probe always lands inside the table.
    const int row = int(offset / 50) + 3;
    EXPECT_THAT(ui.colorAt({150, float(row) * 50 + 25 - offset}), LooksLike(colorOfRow(row)));

    // The drag covers 270 of a page's 400 points, more than half, so the pager has to settle on
    // the next page.
    ui.drag({750, 150}, {480, 150});
    ui.wait(1.5);
    EXPECT_EQ(pager->contentOffset(), (Point{400, 0}));
    EXPECT_THAT(ui.colorAt({401, 150}), LooksLike(kGreen));
    ui.wheel({600, 150}, {0, 90});
    ui.wait(1.5);
    EXPECT_EQ(pager->contentOffset(), (Point{800, 0}));
    EXPECT_THAT(ui.colorAt({799, 150}), LooksLike(kBlue));
    // One point to either side of x 800 shows that the last page ends exactly at the pager's edge.
    EXPECT_THAT(ui.colorAt({801, 150}), LooksLike(Color::white()));

    // The field's frame in pixels: 400 * 1.5 = 600 for both x and y, 450 wide and 60 high.
    const auto fieldPixels = [&] { return ui.screenshot().copy(600, 600, 450, 60); };
    ui.tap(*field);
    const QImage empty = fieldPixels();
    ui.type("blåbær");
    ui.pressKey(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "blåbæ");
    EXPECT_NE(fieldPixels(), empty);
}

// As web views do whenever their pages draw. Nothing holds the window back on a virtual display.
TEST_F(Desktop, DrawsNoFasterThanTheDisplayHoweverOftenItIsAsked)
{
    constexpr int kMilliseconds = 300;
    auto& window = static_cast<QQuickWindow&>(ui.host().window());
    const int before = ui.host().frameCount();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < kMilliseconds) {
        // An update is asked for on every pass, far more often than the display could show one.
        window.update();
        QCoreApplication::processEvents();
    }
    const int frames = ui.host().frameCount() - before;
    EXPECT_GT(frames, 0);
    // With 60 frames a second, 900 * kFrameDuration is 15 ms, a tenth less than a frame lasts.
    // That allows 300 / 15 = 20 frames, and one more for a frame at the edge of the measured time.
    EXPECT_LE(frames, int(kMilliseconds / (900 * kFrameDuration)) + 1);
}

TEST_F(Desktop, FollowsTheScaleFactorOfADenseDisplay)
{
    // Qt reads the factor as it starts, so the test runs again in a process that has it.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        QProcess again;
        // The second process finds the variable set and skips this branch, so it does not start a
        // third one.
        again.setEnvironment(QProcess::systemEnvironment() << "QT_SCALE_FACTOR=2");
        again.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=*.FollowsTheScaleFactorOfADenseDisplay"});
        ASSERT_TRUE(again.waitForFinished(-1));
        // The count is checked too: a filter that matched no test would also end without a
        // failure.
        EXPECT_THAT(again.readAllStandardOutput().toStdString(), testing::HasSubstr("[  PASSED  ] 1 test"));
        return;
    }
    EXPECT_EQ(Device::screenScale(), 2);
    // At a factor of 2 the left edge falls on 20.5, between two pixels, so the columns stay sharp
    // only if they are moved to a whole one.
    const auto columns = root->add<PixelColumns>(Rect{10.25f, 10, 200, 40});
    const QImage image = ui.screenshot();
    EXPECT_EQ(image.size(), QSize(2048, 1536));
    EXPECT_TRUE(isSharpAround(image, centerOnScreen(*columns)));
}

TEST_F(Desktop, PinchesOnATouchScreenAndWithControlDrag)
{
    const auto pinch = make<PinchGestureRecognizer>();
    float scale = 0;
    pinch->addAction(root->lifetime(), [&] { scale = pinch->scale(); });
    root->addGestureRecognizer(pinch);

    // The fingers go from 400 apart to 100, which is a scale of 0.25.
    ui.pinch({500, 400}, 400, 100);
    EXPECT_NEAR(scale, 0.25f, 0.05f);
    // With Control held, a drag with one pointer has to act as a pinch, and moving outwards
    // enlarges.
    ui.mouseModifiers = Qt::ControlModifier;
    ui.drag({500, 400}, {740, 400});
    EXPECT_NEAR(scale, 4, 0.8f);
}

TEST_F(Desktop, MinimisingSendsTheAppToTheBackground)
{
    ui.host().window().setWindowStates(Qt::WindowMinimized);
    EXPECT_EQ(applicationState().get(), ApplicationState::Background);
    // The box is added while the window is minimised, so it has to appear once the window is back.
    addBox(*root, {0, 0, 50, 50}, kRed);
    ui.wait(0.1);
    ui.host().raise();
    EXPECT_EQ(applicationState().get(), ApplicationState::Active);
    EXPECT_THAT(ui.colorAt({10, 10}), LooksLike(kRed));
}

TEST_F(Desktop, TheExternalScreenHasAWindowWhileItShowsSomething)
{
    const auto windowCount = [] { return QGuiApplication::topLevelWindows().size(); };
    // Other windows are open already, so only the difference from this count is checked.
    const auto before = windowCount();
    Screen::external().isConnected.set(true);
    auto monitor = make<Window>(Screen::external().bounds());
    monitor->setScreen(Screen::external());
    monitor->setBackgroundColor(kRed);
    monitor->setHidden(false);
    // The window for the other screen need not be there at once, so its coming and going are both
    // waited for.
    ASSERT_TRUE(waitUntil([&] { return windowCount() == before + 1; }));
    // The red background belongs to the external screen and must not show up in the main window.
    EXPECT_THAT(ui.colorAt({10, 10}), LooksLike(Color::white()));
    // Letting go of the last reference has to close the window, although the screen is still
    // connected.
    monitor.reset();
    EXPECT_TRUE(waitUntil([&] { return windowCount() == before; }));
}

} // namespace lumora
