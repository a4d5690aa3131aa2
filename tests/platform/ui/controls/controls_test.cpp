/*
 * Drives the controls in a test window with simulated taps, drags and keys, and compares the
 * actions they log, their state and their measured sizes. The window, the log behind takeLog() and
 * the lifetime that the handlers are tied to come from InputTest. TextFieldTest adds a name field,
 * tapped before each test begins, and a password field below it.
 */
#include "input_test_base.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/controls/text_field.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/scrolling/scroll_view.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lumora {
namespace {

using ControlsTest = InputTest;

TEST_F(ControlsTest, AButtonActsOnlyWhenItIsEnabledAndLetGoInside)
{
    const auto tapAround = make<TapGestureRecognizer>();
    tapAround->addAction(lifetime, [this] { log << "around"; });
    window->addGestureRecognizer(tapAround);
    const auto button = window->add<Button>(Rect{100, 100, 100, 40});
    button->setTitle("Last ned");
    button->setTitle("Vent", ControlState::Disabled);
    button->onTap(lifetime, [this] { log << "button"; });

    // The tap also lies within the window, whose recognizer must stay silent when the button takes
    // it.
    ui.tap(*button);
    EXPECT_EQ(takeLog(), "button");
    drag({150, 120}, {0, 200});
    EXPECT_EQ(takeLog(), "");

    press({150, 120});
    // Disabled between press and release, so the release must do nothing, and neither may the
    // window's recognizer act.
    button->setEnabled(false);
    lift();
    ui.tap(*button);
    EXPECT_EQ(takeLog(), "");
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->titleLabel()->text(), "Vent");
}

TEST_F(ControlsTest, SlidersAndSwitchesKeepSidewaysDragsFromAPagerAndReportOnlyTheReadersChanges)
{
    const auto pager = window->add<ScrollView>(Rect{0, 0, 400, 400});
    pager->setContentSize({2000, 400});
    // Content x 100 now lies at the window's left edge, so the slider spans x 0 to 224 there. The
    // pager also has room to move either way if a drag should reach it.
    pager->setContentOffset({100, 0});
    const auto slider = pager->add<Slider>(Rect{100, 0, 224, 40});
    const auto toggle = pager->add<Switch>(Rect{100, 100, 0, 0});
    slider->setMaximumValue(10);
    slider->setContinuous(false);
    slider->addAction(ControlEvent::ValueChanged, lifetime, [&] { log << QString::number(slider->value()); });
    toggle->addAction(ControlEvent::ValueChanged, lifetime, [&] { log << (toggle->isOn() ? "on" : "off"); });

    // Set by code, so it must not show up in the log, unlike the drag and the tap below.
    slider->setValue(-3);
    drag({15, 20}, {100, 0});
    ui.tap({212, 20});
    ui.tap(*toggle);
    drag({40, 115}, {-30, 0});
    // The switch is already off after the first drag, so this one must log nothing.
    drag({40, 115}, {-30, 0});
    toggle->setOn(true);
    EXPECT_EQ(takeLog(), "5 10 on off");
    EXPECT_EQ(pager->contentOffset().x, 100);
}

TEST_F(ControlsTest, ALabelWrapsUpToItsLinesAndTakesTheStyleOfItsClasses)
{
    // Adds its class after those of Label, so that the label's font still holds while the
    // heading's own textColor wins.
    struct Heading final : Label {
        QStringList styleClasses() const override { return Label::styleClasses() << "Heading"; }
    };
    ASSERT_TRUE(applyStylesheet(R"({"constants": {"accent": "#ff000080"}, "classes": {
        "Label": {"textColor": "#00f", "font": {"font": "Inter-Bold", "size": 20}},
        "Heading": {"textColor": "$accent", "spacing": [0, 0.8]}}})"));
    EXPECT_EQ(Appearance::of("Heading").value<Size>("spacing"), (Size{0, 0.8f}));
    EXPECT_EQ(Appearance::of("Heading").value<Font>("font"), std::nullopt);

    const auto label = window->add<Heading>();
    EXPECT_EQ(label->textColor(), Color::fromHexString("ff000080"));
    EXPECT_EQ(label->font(), Font::named("Inter-Bold", 20));

    label->setText("Regjeringen legger fram statsbudsjettet for neste år i dag");
    const Size oneLine = label->sizeThatFits({100, 0});
    // A label of one line does not wrap at the offered width of 100 but reports its whole length.
    EXPECT_GT(oneLine.width, 400);
    label->setNumberOfLines(2);
    // More than 400 points of text need more than two lines at a width of 200, so the limit of two
    // decides the height.
    EXPECT_NEAR(label->sizeThatFits({200, 0}).height, 2 * oneLine.height, 1);
}

TEST_F(ControlsTest, AFaultyStylesheetIsRefusedWhole)
{
    // Each value spoils the entry after a good one, and the good one must not survive either. The
    // last value breaks the JSON itself.
    for (const char* value : {R"("#12")", R"("$missing")", "[1]", "null", "{"}) {
        EXPECT_FALSE(applyStylesheet(QByteArray(R"({"classes": {"A": {"good": 1, "other": )") + value + "}}}"))
            << value;
        EXPECT_TRUE(Appearance::of("A").values().isEmpty());
    }
}

TEST_F(ControlsTest, AnimatedControlsRestWhenTheyAreDoneOrOutOfSight)
{
    const auto square = [](float side) { return Image::draw({side, side}, [](QPainter&) {}); };
    const auto picture = window->add<ImageView>(square(1));
    picture->setAnimationImages({square(2), square(3)});
    picture->setAnimationDuration(1);
    picture->setAnimationRepeatCount(1);
    picture->startAnimating();
    // The side tells the pictures apart. Two pictures in 1 second get 0.5 each, so the checks at
    // about 0, 0.51 and 1.02 meet 2, 3 and then the resting picture, 1.
    for (const float side : {2, 3, 1}) {
        EXPECT_EQ(picture->layer()->contents().size().width, side);
        wait(0.51);
    }

    const auto spinner = make<Spinner>();
    const auto isTurning = [&] {
        wait(0.2);
        return !spinner->subviews().front()->layer()->presentation().transform.isIdentity();
    };
    spinner->startAnimating();
    EXPECT_FALSE(isTurning());
    window->addSubview(spinner);
    EXPECT_TRUE(isTurning());
    spinner->stopAnimating();
    EXPECT_FALSE(isTurning());
}

class TextFieldTest : public InputTest {
protected:
    TextFieldTest()
    {
        password->setSecureTextEntry(true);
        ui.tap(*name);
    }

    QClipboard& clipboard = *QGuiApplication::clipboard();
    std::shared_ptr<TextField> name = window->add<TextField>(Rect{0, 100, 300, 30});
    std::shared_ptr<TextField> password = window->add<TextField>(Rect{0, 140, 300, 30});
};

TEST_F(TextFieldTest, KeysEditSelectAndUndo)
{
    ui.type("Blåbær er godt");
    ui.pressKey(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    ui.pressKey(Qt::Key_X, Qt::ControlModifier);
    ui.pressKey(Qt::Key_Home);
    ui.pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "godtBlåbær er ");
    ui.pressKey(Qt::Key_Z, Qt::ControlModifier);
    // Two undos are needed, one for the paste and one for the cut.
    ui.pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "Blåbær er godt");

    name->setText("a\U0001F600");
    // The emoji takes two UTF-16 units, and one key press must remove both.
    ui.pressKey(Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "a");
}

TEST_F(TextFieldTest, TheMouseSelects)
{
    name->setText("første andre");
    // Keeps the drag apart from the tap in the constructor, so that the two do not pass for a
    // double tap.
    wait(1);
    drag({1, 115}, {280, 0});
    EXPECT_EQ(name->selectedRange(), (Range{0, 12}));
    wait(1);
    ui.tap({20, 115});
    ui.tap({20, 115});
    EXPECT_EQ(name->selectedRange(), (Range{0, 6}));
}

TEST_F(TextFieldTest, TabLeadsToAPasswordThatCanBePastedButNotCopied)
{
    password->addAction(ControlEvent::EditingDidEndOnExit, lifetime, [this] { log << password->text(); });
    // The line break must not end up in a field of one line, so the log shows the bare word.
    clipboard.setText("hemmelig\n");
    ui.pressKey(Qt::Key_Tab);
    ui.pressKey(Qt::Key_V, Qt::ControlModifier);
    ui.pressKey(Qt::Key_Return);
    EXPECT_EQ(takeLog(), "hemmelig");

    clipboard.setText("noe annet");
    ui.pressKey(Qt::Key_A, Qt::ControlModifier);
    ui.pressKey(Qt::Key_C, Qt::ControlModifier);
    // The clipboard still holds the other text, so copying from the secure field changed nothing.
    EXPECT_EQ(clipboard.text(), "noe annet");

    ui.pressKey(Qt::Key_Tab);
    EXPECT_TRUE(name->isEditing());
    ui.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(name->isEditing());
}

} // namespace
} // namespace lumora
