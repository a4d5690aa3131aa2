// App facts, the keyboard's state, bundled files, the class factory and diagnostics.
#include "core/foundation/application_helper.h"
#include "core/foundation/bundle_files.h"
#include "core/foundation/class_factory.h"
#include "core/foundation/diagnostics.h"
#include "core/foundation/keyboard_info.h"
#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/user_defaults.h"
#include "support/log_capture.h"
#include "support/waiting.h"

namespace lumora {
namespace {

using testing::ElementsAre;

TEST(ApplicationHelper, TellsFirstLaunchesFromUpgrades)
{
    const struct {
        const char* version;
        const char* last;
        bool isFirst;
        bool isUpgrade;
    } launches[] = {
        {"3.1+400", "", true, false},
        {"3.1+400", "3.1+400", false, false},
        {"3.1+401", "3.1+400", false, true},
        {"3.0+1", "3.1+401", false, true},
    };
    // The rows are successive launches of one installation: record() keeps its versions in the
    // shared defaults, so each row after the first depends on the one before and the order must
    // stay.
    for (const auto& launch : launches) {
        const auto versions = LaunchVersions::record(UserDefaults::standard(), launch.version);
        // The first version is empty on the very first launch and stays 3.1+400 from then on,
        // whatever is installed later.
        EXPECT_EQ(versions.firstLaunch, launch.isFirst ? "" : "3.1+400");
        EXPECT_EQ(versions.lastLaunch, launch.last);
        EXPECT_EQ(versions.isFirstLaunch(), launch.isFirst);
        // A changed version counts as an upgrade even when it is lower, as with 3.0+1 after
        // 3.1+401.
        EXPECT_EQ(versions.isUpgrade(), launch.isUpgrade);
    }
}

TEST(ApplicationHelper, StoresTheIdentifierThatItMakes)
{
    const QString identifier = HXApplicationHelper::uniqueIdentifier();
    EXPECT_TRUE(identifier.contains(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")));
    // The identifier has to be in the defaults under this key for a later launch to find the same
    // one again.
    EXPECT_EQ(UserDefaults::standard().value("no.hx.applicationhelper.uniqueIdentifier"), identifier);
}

TEST(ApplicationHelper, MakesNamesFitForTheStoreLink)
{
    EXPECT_EQ(HXApplicationHelper::sanitizeAppStoreResourceSpecifier("News & Views 24/7"), "newsandviews247");
    // Both å and é decompose into a letter and an accent, but ø has no such decomposition in
    // Unicode, so stripping accents alone would not turn it into o.
    EXPECT_EQ(HXApplicationHelper::sanitizeAppStoreResourceSpecifier("Blå Øy-café"), "blaoycafe");
    EXPECT_EQ(HXApplicationHelper::appStoreURL().path(), "/app/lumora");
}

TEST(ApplicationHelper, TheActivityIndicatorIsOnUntilTheLastActivityEnds)
{
    HXApplicationHelper::increaseCountForNetworkActivityIndicatorVisible();
    HXApplicationHelper::increaseCountForNetworkActivityIndicatorVisible();
    // Two increases need two decreases: the first brings the count to 1 and leaves the indicator
    // on, the second brings it to 0.
    for (const bool isVisible : {true, false}) {
        HXApplicationHelper::decreaseCountForNetworkActivityIndicatorVisible();
        EXPECT_EQ(HXApplicationHelper::networkActivityIndicatorVisible().get(), isVisible);
    }
}

TEST(KeyboardInfo, KeepsTheStateAndPostsEachChangeOnce)
{
    HXKeyboardInfo::startObserving();
    // The second call must change nothing; another set of observers would double the entries in
    // posted.
    HXKeyboardInfo::startObserving();
    Lifetime lifetime;
    QStringList posted;
    HXKeyboardInfoValueChangedNofitication.signal() | subscribe(lifetime, [&] { posted += "value"; });
    HXKeyboardInfoValueFrameChangedNofitication.signal() | subscribe(lifetime, [&] { posted += "frame"; });
    HXKeyboardInfoValueVisibleStateChangedNofitication.signal() | subscribe(lifetime, [&] { posted += "visible"; });

    kKeyboardWillShowNotification.post({{0, 500, 1024, 268}, 0.25});
    // The keyboard's appearance changes both the frame and the visibility, so the general
    // notification comes twice around the two specific ones.
    EXPECT_THAT(posted, ElementsAre("value", "frame", "visible", "value"));
    EXPECT_TRUE(HXKeyboardInfo::values().visible);
    EXPECT_EQ(HXKeyboardInfo::values().frameEnd.y, 500);
    kKeyboardWillHideNotification.post();
    EXPECT_FALSE(HXKeyboardInfo::values().visible);
}

TEST(BundleFiles, MalformedFilesGiveNothingAndOnlyFontsAreRegistered)
{
    const QString bundle = temporaryFolder();
    const QByteArray font = *QELFileHelper::loadFileAsData("Inter-Thin.otf");
    const std::pair<QString, QByteArray> files[] = {{"good.json", "[1]"}, {"bad.json", "{\xff"}, {"a.otf", font},
        {"b.OTF", font}, {"nested/c.otf", font}, {"broken.ttf", "no font"}};
    for (const auto& [name, content] : files)
        ASSERT_TRUE(replaceFile(bundle + '/' + name, content));

    EXPECT_EQ(QELFileHelper::loadJSONFile("good.json", bundle)->array(), QJsonArray{1});
    EXPECT_FALSE(QELFileHelper::loadJSONFile("bad.json", bundle));
    EXPECT_FALSE(QELFileHelper::loadJSONFile("missing.json", bundle));
    // The byte 0xff never occurs in UTF-8, so the text is refused as a whole instead of coming
    // back with a replacement character.
    EXPECT_FALSE(QELFileHelper::loadFileAsString("bad.json", bundle));
    // Four files have a font's extension, but a.otf alone lies directly in the bundle, ends in
    // lower case and holds a real font.
    EXPECT_EQ(QELFontManager::loadAllFontsInBundle(bundle), 1);
}

struct Shape {
    int corners = 0;
};
struct Square final : Shape {};

TEST(ClassFactory, AnswersOnlyForTheRegisteredId)
{
    const LogCapture log;
    QELFactory factory;
    // The lambda receives the finished Square, so the 4 corners instead of 0 prove that it ran.
    factory.setClass<Shape, Square>("square", [](Square& square) { square.corners = 4; });
    EXPECT_EQ(factory.createInstanceFor<Shape>("square")->corners, 4);
    EXPECT_EQ(factory.classForProtocol<Shape>("square"), typeid(Square));
    // Without an id the factory looks for a default class, and registering one under an id does
    // not make it the default.
    EXPECT_THROW(factory.createInstanceFor<Shape>(), AssertionFailure);
    EXPECT_TRUE(log.contains("No class is set to be default to protocol Shape"));
}

TEST(Diagnostics, LogsEveryMarkWithItsTag)
{
    ManualClock clock;
    QStringList lines;
    HXExecutionTime::setLogger([&](const QString& line) { lines += line; });
    auto time = HXExecutionTime::start("Purge");
    for (const double seconds : {0.25, 0.5}) {
        clock.advance(seconds);
        time.mark();
    }
    // The end mark is put off until the main thread is ready, so settle() has to run before the
    // lines are read. The clock stands still meanwhile, which gives a last difference of 0.000 and
    // a total of 0.25 + 0.5 = 0.750.
    time.endWhenMainThreadIsReady([](const HXExecutionTime& ended) { ended.logAllMarks(); });
    settle();
    // The logger is shared and its lambda refers to the local lines, so it has to be taken off
    // before the test returns.
    HXExecutionTime::setLogger({});

    EXPECT_THAT(lines,
        ElementsAre("[TIME] Purge | Diff last 0.250s | Diff total 0.250s | 1 START",
            "[TIME] Purge | Diff last 0.500s | Diff total 0.750s | 2 MARK",
            "[TIME] Purge | Diff last 0.000s | Diff total 0.750s | 3 END - MAIN THREAD READY"));
}

TEST(Diagnostics, MemoryFiguresDoNotWrapAboveFourGibibytes)
{
    const QString statistics = temporaryFolder() + "/meminfo";
    // 16777216 kB are 2^34 bytes, which would wrap to 0 in 32 bits. Divided by 1024 the figures
    // are 16384 and 5120 MB, and used is their difference, 11264.
    ASSERT_TRUE(replaceFile(statistics, "MemTotal:       16777216 kB\nMemFree:         5242880 kB\n"));
    EXPECT_EQ(HXMemoryHelper::memoryInfoAsString(HXMemoryHelper::memoryInformation(statistics)),
        "Total: 16384.0 MB, Free: 5120.0 MB, Used: 11264.0 MB");
    EXPECT_GT(HXMemoryHelper::memoryInformation().total, 0u);
}

} // namespace
} // namespace lumora
