// The reader's favourite issues, and the switch that keeps them available offline.
#pragma once

#include "core/services/favorites/favorite_storage.h"
#include "platform/base/queue.h"
#include "platform/reactive/notification.h"
#include "platform/reactive/property.h"

namespace lumora {

inline constexpr Notification<> kFavoriteAddedNotification{"kFavoriteAddedNotification"};
inline constexpr Notification<> kFavoriteRemovedNotification{"kFavoriteRemovedNotification"};

// Safe on any thread.
class QELFavoriteService final {
public:
    static QELFavoriteService& instance();

    // While the offline switch is on, these also add the issue to offline reading and take it out again.
    void addFavorite(const QString& publicationId, const QString& issueId);
    void removeFavorite(const QString& publicationId, const QString& issueId);
    bool isFavorite(const QString& publicationId, const QString& issueId);

    // On by default.
    bool favoritesAvailableOffline();
    // Adds or removes every favourite, whatever the switch was before.
    void setFavoritesAvailableOffline(bool isOn);

    // Builds the list anew. That happens by itself after every change.
    void reload();

    // Newest first; nothing until the first list is ready. It is set on a background queue.
    Property<std::optional<FavoriteList>> favoriteSummariesSortedByDate;

private:
    QELFavoriteService();

    void updateFavoriteList();
    void fetchMissingSummaries(const FavoriteList&);
    void publish(FavoriteList);

    QELFavoriteStorage m_storage;
    const Queue m_listQueue = Queue::serial("no.qel.favorites.list");
    // The update that is under way, on that queue. A newer one replaces it, so a stale list is never published last.
    Lifetime m_update;
};

} // namespace lumora
