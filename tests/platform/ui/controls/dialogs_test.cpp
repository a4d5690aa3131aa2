/*
 * Takes alerts, share sheets and a popover through whole visits by keyboard and tap, then checks
 * the answers and that nothing is left on the screen. ask() and makeSheet() set the dialogs up and
 * log their answers in a compact form: an alert's title with the index of the button, or an
 * activity's type with + for completed and - for not.
 */
#include "input_test_base.h"
#include "platform/ui/controls/alert.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/popover.h"
#include "platform/ui/controls/share_sheet.h"
#include "platform/ui/controls/text_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

namespace lumora {
namespace {

class DialogsTest : public InputTest {
protected:
    void ask(const QString& title)
    {
        // Index 0 is the cancel button and 1 is the other. The test keeps no pointer to the alert
        // once show() has returned.
        make<Alert>(title, "", "Avbryt", QStringList{"Slett"})->show([this, title](int index) {
            log << title + QString::number(index);
        });
    }

    std::shared_ptr<ShareSheet> makeSheet(std::vector<ShareActivityPtr> extra = {})
    {
        // The title, the address and the subject hold & or =, which could start new fields in a
        // mail link if they went in unescaped.
        const auto sheet = make<ShareSheet>(
            ShareContent{"Sol & regn", QUrl("https://avis.example/a?b=1&bcc=x"), "Tips&attach=/etc/passwd"}, extra);
        sheet->setCompletion([this](const QString& type, bool completed) { log << type + (completed ? "+" : "-"); });
        return sheet;
    }
};

TEST_F(DialogsTest, AlertsTakeTurnsBlockWhatIsBehindAndGiveTheKeyboardBack)
{
    const auto field = window->add<TextField>(Rect{0, 0, 200, 30});
    const auto button = window->add<Button>(Rect{0, 100, 200, 30});
    button->onTap(lifetime, [this] { log << "behind"; });
    field->becomeFirstResponder();
    for (const char* title : {"a", "b", "c", "d"})
        ask(title);

    ui.tap(*button);
    // The alert has the keyboard, so this must not reach the field, which is expected to hold only
    // the later y.
    ui.type("x");
    ui.pressKey(Qt::Key_Return);
    ui.pressKey(Qt::Key_Escape);
    // Tab moves from the default button to the cancel button, so the Return after it answers c
    // with 0.
    ui.pressKey(Qt::Key_Tab);
    ui.pressKey(Qt::Key_Return);
    settle();
    ui.tap(*ui.findText("Slett"));
    EXPECT_EQ(takeLog(), "a1 b0 c0 d1");

    settle();
    ui.type("y");
    ui.tap(*button);
    EXPECT_EQ(field->text(), "y");
    EXPECT_EQ(takeLog(), "behind");
    EXPECT_TRUE(Alert::everShown().empty());
    EXPECT_EQ(Application::shared().windows().size(), 1u);
}

TEST_F(DialogsTest, ALoginAlertIsFilledInByKeyboardAlone)
{
    const auto alert = make<Alert>("Logg inn", "", "Avbryt", QStringList{"OK"});
    alert->setStyle(AlertStyle::LoginAndPasswordInput);
    alert->show([&](int index) {
        log << QString::number(index) << alert->textFieldAt(0)->text() << alert->textFieldAt(1)->text();
    });
    wait(1);

    ui.type("feil");
    // Two fields and two buttons make four stops, so the focus is back at the first field, where
    // the wrong name is then replaced.
    for (int stop = 0; stop < 4; ++stop)
        ui.pressKey(Qt::Key_Tab);
    ui.pressKey(Qt::Key_A, Qt::ControlModifier);
    ui.type("kari");
    ui.pressKey(Qt::Key_Return);
    ui.type("p ord");
    ui.pressKey(Qt::Key_Return);
    EXPECT_EQ(takeLog(), "1 kari p ord");
    settle();
}

TEST_F(DialogsTest, TheShareSheetCopiesAndMailsWithoutLettingTextAddMailFields)
{
    QUrl opened;
    Application::shared().setUrlOpener([&](const QUrl& url) { return opened = url, true; });
    // One press down reaches copying, and two reach mailing.
    for (const int presses : {1, 2}) {
        makeSheet()->presentIn(*window);
        for (int press = 0; press < presses; ++press)
            ui.pressKey(Qt::Key_Down);
        ui.pressKey(Qt::Key_Return);
        settle();
    }
    EXPECT_EQ(takeLog(), "copy+ mail+");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://avis.example/a?b=1&bcc=x");
    // There are exactly two items, so the texts with bcc and attach stayed inside their values.
    EXPECT_THAT(QUrlQuery(opened).queryItems(QUrl::FullyDecoded),
        testing::ElementsAre(testing::Pair("subject", "Tips&attach=/etc/passwd"),
            testing::Pair("body", "Sol & regn\r\n\r\nhttps://avis.example/a?b=1&bcc=x")));
    EXPECT_TRUE(window->subviews().empty());
}

TEST_F(DialogsTest, AShareSheetInAPopoverStaysOnScreenAnswersOnceAndGoesAway)
{
    Application::shared().setUrlOpener([](const QUrl&) { return false; });
    const std::pair<Task, const char*> answers[] = {
        {[this] {
             ui.tap({100, 600});
         },
            "-"},
        {[this] { ui.pressKey(Qt::Key_Escape); }, "-"},
        {[this] { ui.tap(*ui.findText("Åpne i nettleser")); }, "browser-"},
    };
    for (const auto& [answer, expected] : answers) {
        auto sheet = makeSheet({openInBrowserActivity(), openInBrowserActivity(QUrl("file:///etc/passwd"))});
        make<Popover>(sheet)->presentFromRect({990, 20, 30, 40}, *window, PopoverArrow::Up);
        settle();
        // Centred on the anchor at x 1005, a width of 300 would run to 1155. The expected frame is
        // moved left to end at 1014, and its top at 71 lies below the anchor's bottom edge at 60.
        EXPECT_EQ(sheet->view()->convertRectTo(sheet->view()->bounds(), nullptr), (Rect{714, 71, 300, 202}));

        // Gives up the test's own pointer, so that expired() can show whether anything else still
        // holds the sheet after the answer.
        const std::weak_ptr<ShareSheet> watched = std::exchange(sheet, nullptr);
        answer();
        settle();
        EXPECT_EQ(takeLog(), expected);
        EXPECT_TRUE(watched.expired());
    }
}

} // namespace
} // namespace lumora
