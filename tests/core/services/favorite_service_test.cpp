/*
 * Exercises the list of favourite issues: its order, the offline copies that follow it, and what
 * is left of it when content or server is gone. The tests change favourites through the shared
 * service, or directly in the storage, and then poll the published list until it shows the
 * expected ids. Summaries are fetched separately from the favourites themselves, so faults on the
 * newsstand decide which entries lack one. Favourites are downloaded by default, and tests that
 * want no downloads switch that off before adding anything.
 */
#include "core/services/favorites/favorite_service.h"
#include "core/services/issue_service.h"
#include "core/storage/storage_file_helper.h"
#include "services_fixture.h"
#include "support/log_capture.h"

namespace lumora {

class Favorites : public ServicesTest {
protected:
    static QELFavoriteService& service() { return QELFavoriteService::instance(); }

    // Waits for a list with these issues, each marked with "?" while it has no summary.
    [[nodiscard]] static bool waitForList(const QStringList& expected)
    {
        return waitUntil([&] {
            const auto list = service().favoriteSummariesSortedByDate.get();
            QStringList shown;
            for (const QELFavorite& favorite : list.value_or(FavoriteList()))
                shown << favorite.issueId + (favorite.summary ? "" : "?");
            // A list that has not been published yet is not the same as an empty one. Without the
            // first condition, waiting for {} would succeed at once.
            return list && shown == expected;
        });
    }
};

TEST_F(Favorites, AreListedNewestFirstAndKeptOfflineByDefault)
{
    const Recorder added(kFavoriteAddedNotification.signal());
    const LogCapture log;
    // The first, empty list has to be out before anything is added.
    ASSERT_TRUE(waitForList({}));
    for (const int index : {1, 3, 1, 0})
        service().addFavorite(sample::daily, issueId(index));

    // Issue 1 is added twice. The second attempt is refused and logged, sends no notification and
    // does not move the issue to the front, so it stays last as the oldest.
    EXPECT_TRUE(waitForList({issueId(0), issueId(3), issueId(1)}));
    EXPECT_EQ(added.values().size(), 3u);
    EXPECT_TRUE(log.contains("Could not add favorite to storage."));
    EXPECT_EQ(awaitDownload(issueId(3)), OfflineStatus::Downloaded);
    EXPECT_TRUE(service().isFavorite(sample::daily, issueId(3)));
    EXPECT_FALSE(service().isFavorite(sample::weekend, issueId(3)));

    // Removing a favourite takes its offline copy away as well, and leaves the order of the others
    // alone.
    service().removeFavorite(sample::daily, issueId(3));
    EXPECT_FALSE(service().isFavorite(sample::daily, issueId(3)));
    EXPECT_EQ(statusOf(issueId(3)), OfflineStatus::NotOffline);
    EXPECT_TRUE(waitForList({issueId(0), issueId(1)}));
}

TEST_F(Favorites, SurviveTheDeletionOfAllContentWithTheirTitles)
{
    service().setFavoritesAvailableOffline(false);
    service().addFavorite(sample::daily, issueId());
    ASSERT_TRUE(waitForList({issueId()}));

    // With the server stopped, a summary deleted from the device cannot be fetched again, which is
    // what turns the entry into one marked "?".
    newsstand.stop();
    const LogCapture quiet;
    QELStorageFileHelper::deleteAllContent();

    EXPECT_TRUE(waitForList({issueId() + "?"}));
    // The title is stored with the favourite itself, so it outlives the issue it was taken from.
    EXPECT_EQ(
        QELFavoriteStorage().listFavoritesOrderedByDate().at(0).title, newsstand.issue(issueId())["title"].toString());
}

TEST_F(Favorites, AreListedWithTheSummariesThatCanBeHadWhenAPublicationCannot)
{
    service().setFavoritesAvailableOffline(false);
    // Has no limit on the number of times, so no publication can be fetched during this test. The
    // known issue still gets its summary, and the unknown one is listed without.
    newsstand.addFault({.pattern = kPublications, .kind = Fault::ServerError});
    service().addFavorite(sample::daily, issueId());
    service().addFavorite(sample::daily, "unknown");
    EXPECT_TRUE(waitForList({"unknown?", issueId()}));
}

TEST_F(Favorites, TheOfflineSwitchWorksBeforeAnyListIsPublished)
{
    // Written straight to the storage before the service is first used here, as if left by an
    // earlier launch.
    ASSERT_TRUE(QELFavoriteStorage().addFavorite(sample::daily, issueId(), {}));
    // Holding the publications keeps the list from being published, which the last check confirms.
    // Downloads must start and stop with the switch alone, without waiting for that list.
    newsstand.addFault({.pattern = kPublications, .kind = Fault::Hold});

    EXPECT_TRUE(service().favoritesAvailableOffline());
    EXPECT_EQ(awaitDownload(issueId()), OfflineStatus::Downloaded);
    service().setFavoritesAvailableOffline(false);
    EXPECT_EQ(statusOf(issueId()), OfflineStatus::NotOffline);
    EXPECT_FALSE(service().favoriteSummariesSortedByDate.get());
}

} // namespace lumora
