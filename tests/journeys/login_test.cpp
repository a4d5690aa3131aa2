// From the paywall to a paid article, over a relaunch without a network, and back to the paywall.
#include "journeys/reader_journey.h"

#include "keyring/private_keyring.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "screens/webcontent/paywall_controller.h"
#include "ui/components/tutorial/tutorial_helper.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <iostream>

namespace lumora {
namespace {

// A process launches the app once, so the journey's first day is played by a copy of this program. These tell the
// copy that it is one, and what it shares with the second day.
constexpr const char* kHomeVariable = "LUMORA_FIRST_DAY_HOME";
constexpr const char* kPortVariable = "LUMORA_FIRST_DAY_PORT";
constexpr const char* kBusVariable = "LUMORA_FIRST_DAY_BUS";
constexpr const char* kTokenLine = "Token: ";

// Also one of the secrets looked for in the home folder, since a refused password must not be
// stored either.
const QString kWrongPassword = "formiddagste";

// Plays two days that share a home folder, a port and a session bus. The first runs in a child
// process that logs in and reads; the second runs in the parent, without a server, on what the
// child left behind.
class LoginJourney : public ReaderJourney<JourneyOnDevice> {
protected:
    // In the parent the variable is unset and reads as 0. The copy gets the parent's port, so both
    // days use the same server address.
    LoginJourney()
        : ReaderJourney(NewsstandOptions{.port = qEnvironmentVariableIntValue(kPortVariable)})
    {
    }

    // Returns what it printed.
    QString playFirstDayInAnotherProcess()
    {
        // The filter names exactly the running test, device included, so the copy plays the first
        // day on the same kind of device.
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kHomeVariable, homeFolder());
        // The caller has stopped the newsstand by now, which frees the port for the copy; port()
        // must still give the number it had.
        environment.insert(kPortVariable, QString::number(newsstand.port()));
        // The bus address travels under a name of its own, and firstDay puts it back into the
        // usual variable.
        environment.insert(kBusVariable, qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));

        QProcess copy;
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(),
            {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
        // Waits without a time limit. A crash counts as a failure just as a non-zero exit code
        // does.
        const bool hasPassed
            = copy.waitForFinished(-1) && copy.exitStatus() == QProcess::NormalExit && !copy.exitCode();
        const QString console = copy.readAll();
        EXPECT_TRUE(hasPassed) << qPrintable(console);
        return console;
    }

    void firstDay()
    {
        // Folder and bus must be in place before the launch, or the login would be stored where
        // the second day does not look.
        setHomeFolder(qEnvironmentVariable(kHomeVariable));
        qputenv("DBUS_SESSION_BUS_ADDRESS", qgetenv(kBusVariable));
        launchToFirstScreen();
        openArticle(paid.id);
        const PageDriver form(ui(), *waitForPaywall()->webView());
        // Kept to show later that unlocking refreshes this same page and does not replace it with
        // another.
        const PagePtr pageUnderPaywall = reader()->currentPage();
        // A locked article has one subpage, whatever its full length.
        EXPECT_EQ(page().info().numberOfSubpagesInArticle, 1);

        fillIn(form, "username", sample::subscriber);
        fillIn(form, "password", kWrongPassword);
        form.tap("#submit");
        // An empty message counts as false in JavaScript, so this waits until the page shows some
        // text.
        ASSERT_TRUE(form.waitFor("document.getElementById('message').textContent"));
        screenshot("refused");
        EXPECT_EQ(form.evaluate("document.getElementById('username').value"), sample::subscriber);
        EXPECT_TRUE(page().info().needsPaywall);

        fillIn(form, "password", sample::subscriberPassword);
        ui().pressKey(Qt::Key_Return, {}, "\r");
        waitFor("the paywall to go", [&] { return !page().info().needsPaywall && !ui().find("paywall"); });
        EXPECT_EQ(reader()->currentPage(), pageUnderPaywall);
        EXPECT_EQ(reader()->isTopBarVisible(), !isTablet());
        readToTheEnd();

        // The parent cannot ask the copy's newsstand for its tokens, so they go to it over the
        // console, one to a line.
        for (const QString& token : newsstand.issuedTokens())
            std::cout << kTokenLine << qPrintable(token) << '\n';
        // The app saves what it has not yet written when it leaves the screen.
        event(SystemEvent::Background);
        settle();
    }

    std::shared_ptr<QELPaywallController> waitForPaywall()
    {
        expectPage(paid);
        const ViewPtr view = waitFor("the paywall", [&] { return ui().find("paywall"); });
        const auto paywall = strong(dynamic_cast<QELPaywallController*>(view->viewController()));
        // The presentation shows where the layer is drawn at the moment; an identity transform
        // means that the paywall has finished sliding in and can be tapped.
        waitFor("the paywall to arrive", [&] {
            return paywall->webView()->layer()->presentation().transform.isIdentity() && paywall->isPaywallShown();
        });
        screenshot("paywall");
        EXPECT_TRUE(reader()->isTopBarVisible()) << "There must be a way back";
        return paywall;
    }

    void fillIn(const PageDriver& form, const QString& field, const QString& text)
    {
        // Typed keys go to the focused element, so the focus is confirmed before typing.
        form.tap('#' + field);
        ASSERT_TRUE(form.waitFor(QString("document.activeElement.id == '%1'").arg(field)));
        ui().type(text);
        // Waits until all the keys have arrived. The whole value is counted, so old text left
        // beside the new would keep this from coming true.
        ASSERT_TRUE(form.waitFor(QString("document.activeElement.value.length == %1").arg(text.size())));
    }

    void readToTheEnd()
    {
        expectPage(paid);
        EXPECT_FALSE(page().info().needsPaywall);
        // Starts at 1 because the first subpage is already on the screen: an article of 3 pages
        // takes two turns of the wheel, to subpages 1 and 2.
        for (int subpage = 1; subpage < (isTablet() ? paid.tabletPages : paid.phonePages); ++subpage) {
            ui().wheel(Rect::ofSize(Device::screenSize()).center(), {0, 60});
            expectPage(paid, subpage);
        }
    }

    static void expectNowhereInHomeFolder(const QStringList& secrets)
    {
        int fileCount = 0;
        for (QDirIterator files(homeFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             files.hasNext(); ++fileCount) {
            const QByteArray bytes = readFile(files.next()).value_or(QByteArray());
            // The web engine keeps its texts in UTF-16.
            for (const QString& secret : secrets) {
                // Two bytes for each UTF-16 unit, so the 12 letters of the wrong password become a
                // pattern of 24 bytes.
                const QByteArray wide(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
                EXPECT_FALSE(bytes.contains(secret.toUtf8()) || bytes.contains(wide)) << qPrintable(files.filePath());
            }
        }
        // Guards against a search that passes because it looked in an empty or wrong folder.
        EXPECT_GT(fileCount, 10);
    }

    const QList<NewsstandArticle> articles = articlesOf();
    // Must stay below articles, as members are initialised in the order of their declaration. At
    // least one article has to be paid.
    const NewsstandArticle paid = *std::ranges::find(articles, true, &NewsstandArticle::isPaid);
};

LUMORA_RUN_ON_BOTH_DEVICES(LoginJourney);

TEST_P(LoginJourney, UnlocksAnArticleKeepsItOfflineAndLocksItAgain)
{
    // The copy runs this same test, and the variable sends it to the first day. Without this it
    // would start a copy of its own.
    if (qEnvironmentVariableIsSet(kHomeVariable))
        return firstDay();

    // Created before the copy starts and kept until the test ends, so that both days can reach the
    // same keyring.
    const PrivateKeyring keyring;
    // Never started again in this process, so everything the second day reads must come from the
    // home folder.
    newsstand.stop();
    const QString console = playFirstDayInAnotherProcess();
    ASSERT_TRUE(console.contains(kTokenLine));
    // Takes what stands between the first marker and the next, then cuts at the line's end:
    // "Token: a" followed by a line "Token: b" gives "a".
    const QString token = console.section(kTokenLine, 1, 1).section('\n', 0, 0);
    const QStringList secrets = {token, sample::subscriberPassword, kWrongPassword};
    // Searched before the second launch, so a hit here comes from the first day.
    expectNowhereInHomeFolder(secrets);

    // On a second launch, a tutorial would take the menu button's place.
    QELTutorialHelper::tutorialCompletedForKey(QELTutorialHelper::storeForFavoritingTutorial().tutorialKey);
    launchToFirstScreen();
    event(SystemEvent::Offline);
    openArticle(paid.id);
    readToTheEnd();

    showTopBar();
    // Leaves every pushed screen, since the menu button takes the place of the back button only at
    // the bottom of the stack.
    while (!root().pushStack().empty())
        tapLeftBarButton();
    chooseMenuItem("Abonnement");
    tapView("logout");
    waitFor("the login form", [&] { return ui().find("login"); });

    // The article is still stored, but after the logout it must be locked again.
    openArticle(paid.id);
    const PageDriver form(ui(), *waitForPaywall()->webView());
    EXPECT_TRUE(form.waitFor("!document.getElementById('login').hidden"));
    // Searched again because the relaunch and the logout have written to the folder since.
    expectNowhereInHomeFolder(secrets);
}

} // namespace
} // namespace lumora
