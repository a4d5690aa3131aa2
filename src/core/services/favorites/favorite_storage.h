// The favourites database. It lies with the backed-up data, and so survives the deletion of all content.
#pragma once

#include "core/model/issue_summary.h"
#include "core/storage/database.h"

#include <mutex>
#include <optional>
#include <set>

namespace lumora {

struct QELFavorite {
    // When it was added.
    QDateTime date;
    QString publicationId;
    QString issueId;
    // Always empty: favourites are whole issues.
    QString articleId;
    // The issue's title when it was last seen, which stands in while there is no summary.
    QString title;
    // Not stored. Null when neither the publication nor the issue could be had.
    IssueSummaryPtr summary;
};

using FavoriteList = std::vector<QELFavorite>;

inline constexpr const char* kFavoriteStorageErrorDomain = "QELFavoriteStorage";
enum class FavoriteStorageError { NotAdded = 1, NotRemoved = 2 };

// Safe on any thread.
class QELFavoriteStorage final {
public:
    static QString databasePath();
    QELFavoriteStorage();

    // Fails for an issue that is a favourite already.
    Result<void> addFavorite(const QString& publicationId, const QString& issueId, const QString& title);
    Result<void> removeFavorite(const QString& publicationId, const QString& issueId);
    void updateTitle(const QString& publicationId, const QString& issueId, const QString& title);

    // Newest first.
    FavoriteList listFavoritesOrderedByDate();
    // Answers from memory after the first time.
    bool isFavorite(const QString& publicationId, const QString& issueId);

private:
    Result<void> change(FavoriteStorageError, std::string_view sql, const SqlValues&);

    DatabaseQueue m_dbQueue;
    std::mutex m_cacheMutex;
    std::optional<std::set<std::pair<QString, QString>>> m_cachedFavorites;
};

} // namespace lumora
