/*
 * Covers the description of the start page twice: as text turned into screens and entries, and as
 * a document that the service fetches, stores and renews. The service tests count what one
 * subscription delivers. One value means that the stored or the fetched copy was enough, two that
 * the stored copy came first and a changed one after it. resetInstance makes the service ask the
 * server again while the stored copy is still fresh.
 */
#include "core/storage/storage_factory.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "screens/home/description/home_screen_service.h"
#include "support/recorder.h"

namespace lumora {

TEST(HomeScreenDescription, ScreensKeepTheOrderAndTheNamesOfTheText)
{
    // QJsonObject sorts its keys, so the order has to come from the text itself. The quote, brace
    // and colon in the first name, the brace inside a value and the other alfa outside homeScreens
    // would mislead a simple search. The screen that is a number is left out and sets screenError.
    const auto description = QELHomeScreens::fromData(R"({
        "other": {"alfa": {}},
        "homeScreens": {
            "z\"{:\u00e5": {"screenName": "wrong", "views": [{"viewType": "pdfview", "viewParams": {"alfa": "}"}}, 7]},
            "broken": 3,
            "midt": {},
            "alfa": {}
        }})")
                                 .value();
    QStringList names;
    for (const auto& screen : description->homeScreens)
        names << screen->screenName;
    EXPECT_EQ(names, (QStringList{"z\"{:å", "midt", "alfa"}));
    EXPECT_TRUE(description->screenError);
    ASSERT_EQ(description->homeScreens[0]->views.size(), 1u);
    EXPECT_EQ(description->homeScreens[0]->views[0]->widthFor(kHomeLayoutTablet), 0);
}

TEST(HomeScreenDescription, AnEntryHasItsKindAndTheWidthForThisDevice)
{
    const QJsonObject layout{{"tablet", QJsonObject{{"width", 0.5}}}, {"mobile", QJsonObject{{"width", 1}}}};
    const auto entry = QELHomeScreenViewDO::createWithJSONData({{"viewType", "issueview"}, {"viewLayout", layout}});
    EXPECT_EQ(entry.viewType, HomeScreenViewType::Issue);
    EXPECT_EQ(entry.width(), 0.5f);
    // The width is looked up at the time of the call, so the same entry follows the device.
    Device::setKind(DeviceKind::Phone);
    EXPECT_EQ(entry.width(), 1);
    EXPECT_EQ(QELHomeScreenViewDO::typeForString("IssueView"), HomeScreenViewType::Unknown);
}

class HomeScreenService : public NewsstandTest {
protected:
    static constexpr const char* kPath = "/api/v1/homescreens";
    // The number of descriptions, and whether the signal failed.
    using Outcome = std::pair<size_t, bool>;

    static Outcome fetch()
    {
        settle();
        const Recorder recorder(QELHomeScreenService::instance()->homeScreens());
        EXPECT_TRUE(recorder.waitForEnd());
        return {recorder.values().size(), recorder.error().has_value()};
    }

    static auto storage() { return QELStorageFactory::instance()->homeScreenStorage<QELHomeScreenStorage>(); }
};

TEST_F(HomeScreenService, TheStoredCopyIsEnoughForFifteenMinutesAfterEachAnswer)
{
    ManualClock clock;
    EXPECT_EQ(fetch(), Outcome(1, false));
    // Fifteen minutes are 900 seconds: at 899 the stored copy still does, at 901 the server is
    // asked and answers 304, which starts a new period.
    clock.advance(899);
    EXPECT_EQ(fetch(), Outcome(1, false));
    EXPECT_EQ(newsstand.requestCount(kPath), 1);

    clock.advance(2);
    EXPECT_EQ(fetch(), Outcome(1, false));
    EXPECT_EQ(newsstand.requests(kPath).at(1).status, 304);
    EXPECT_TRUE(QELHomeScreenService::instance()->isLocalDataEnough());

    newsstand.publishIssue();
    QELHomeScreenService::resetInstance();
    EXPECT_EQ(fetch(), Outcome(2, false));
}

TEST_F(HomeScreenService, ABadAnswerIsAnErrorOnlyWithoutAStoredCopyAndNeverReplacesOne)
{
    for (const auto kind : {NewsstandFault::Kind::ServerError, NewsstandFault::Kind::Garbage}) {
        newsstand.addFault({.pattern = kPath, .kind = kind, .times = 1});
        EXPECT_EQ(fetch(), Outcome(0, true));
    }
    ASSERT_EQ(fetch(), Outcome(1, false));
    const QByteArray good = storage()->loadHomeScreen().value().data;

    for (const auto kind : {NewsstandFault::Kind::ServerError, NewsstandFault::Kind::Garbage}) {
        // Without a new instance the stored copy would still be fresh and the fault would never be
        // met.
        QELHomeScreenService::resetInstance();
        newsstand.addFault({.pattern = kPath, .kind = kind, .times = 1});
        EXPECT_EQ(fetch(), Outcome(1, false));
        EXPECT_EQ(storage()->loadHomeScreen().value().data, good);
    }
}

TEST_F(HomeScreenService, ADamagedCopyIsFetchedAnewWhateverItsEntityTag)
{
    ASSERT_EQ(fetch(), Outcome(1, false));
    const StorageMeta meta = storage()->loadHomeScreenMeta().value();
    ASSERT_TRUE(meta.contains("etag"));
    // The entity tag is kept while the data is cut short. Sent along, it would bring a 304 and
    // leave the damaged copy in place.
    ASSERT_TRUE(storage()->saveHomeScreen("{\"homeScr", meta));

    EXPECT_EQ(fetch(), Outcome(1, false));
    EXPECT_FALSE(newsstand.requests(kPath).at(1).headers.contains("if-none-match"));
}

} // namespace lumora
