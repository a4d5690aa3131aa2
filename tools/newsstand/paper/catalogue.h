// What is on sale: the publications, their issues and the articles in them.
//
// An issue follows from the seed and its id, and is put together anew whenever it is asked for. The ids are
// "daily-20261226" for an issue, "daily-20261226x1" for an extra edition and "daily-20261226-3" for an article.
#pragma once

#include "newsstand/newsstand.h"
#include "newsstand/paper/stories.h"

#include <QColor>
#include <QDateTime>

#include <mutex>
#include <optional>

namespace lumora::newsstand {

struct Desk {
    QString id;
    QString title;
    QColor color;
};

struct Publication {
    struct Section {
        Desk desk;
        int articleCount = 0;
    };

    QString id;
    QString title;
    QString masthead;
    QColor color;
    int daysBetweenIssues = 1;
    QList<Section> sections;
};

struct IssueSummary {
    QString id;
    const Publication* publication = nullptr;
    QString title;
    QDateTime published;
    int extraEdition = 0;
    int articleCount = 0;

    QString articleId(int index) const { return id + '-' + QString::number(index + 1); }
};

struct Article {
    QString id;
    IssueSummary issue;
    int index = 0;
    Desk desk;
    bool opensSection = false;
    Story story;
    quint32 pictureSeed = 0;
    int revision = 0;
    bool isPaid = false;
    QString link; // "site", "video", "game", "article" or nothing.

    QDateTime updated() const { return issue.published.addSecs(60 * revision); }
};

QString longDate(QDate date); // "Lørdag 26. desember 2026"

class Catalogue final {
public:
    explicit Catalogue(const NewsstandOptions& options);

    static const QList<Publication>& publications();
    static const Publication* publication(const QString& id);

    // Newest first.
    QList<IssueSummary> issues(const QString& publicationId, int limit = std::numeric_limits<int>::max()) const;
    QString latestIssueId(const QString& publicationId) const;
    std::optional<IssueSummary> issue(const QString& id) const;

    QList<Article> articles(const IssueSummary& issue) const;
    Article article(const IssueSummary& issue, int index) const;
    std::optional<Article> article(const QString& id) const;
    QStringList extraAssetNames(const Article& article) const;

    QString publishIssue(const QString& publicationId);
    void withdrawIssue(const QString& id);
    void reviseArticle(const QString& id, const QString& title);

private:
    IssueSummary summary(const Publication& publication, QDate date, int extraEdition) const;
    QDate newestDate(const Publication& publication) const;

    const NewsstandOptions m_options;
    const QDate m_today;

    mutable std::mutex m_mutex;
    QHash<QString, int> m_extraEditions;
    QSet<QString> m_withdrawn;
    QHash<QString, QStringList> m_revisedTitles;
};

} // namespace lumora::newsstand
